/*
 * Keeps the tray as a row of references that do not own their prizes. Every access by index passes
 * through Checked, and a destroyed prize reads as an empty slot without any cleanup.
 */
#include "game/SlotModel.h"

#include <algorithm>
#include <stdexcept>

#include "prizes/MovableObject.h"

// Calling it again discards the earlier slots; a negative count gives an empty tray.
void SlotModel::Initialize(int slotCount) {
    _slots.assign(static_cast<std::size_t>(std::max(slotCount, 0)), nullptr);
}

std::size_t SlotModel::Checked(int index) const {
    if (index < 0 || index >= SlotCount())
        throw std::out_of_range("SlotModel index out of range:" + std::to_string(index));
    return static_cast<std::size_t>(index);
}

void SlotModel::Attach(MovableObject* prize, int index) {
    // The index is checked first, so a bad one throws even when the prize would be ignored. A
    // prize already in the slot is replaced without being told.
    const std::size_t i = Checked(index);
    if (prize == nullptr || !prize->IsAlive())
        return;
    _slots[i] = platform::MakeRef(prize);
}

void SlotModel::Detach(int index) {
    _slots[Checked(index)].Reset();
}

void SlotModel::Detach(const MovableObject& prize) {
    for (auto& slot : _slots)
        if (slot.Is(&prize))
            slot.Reset();
}

int SlotModel::IndexOf(const MovableObject& prize) const {
    for (int i = 0; i < SlotCount(); ++i)
        if (_slots[static_cast<std::size_t>(i)].Is(&prize))
            return i;
    return -1;
}

MovableObject* SlotModel::Get(int index) const {
    return _slots[Checked(index)].Get();
}

bool SlotModel::IsFull() const {
    return std::all_of(_slots.begin(), _slots.end(), [](const auto& slot) { return slot.Alive(); });
}

void SlotModel::Clear() {
    for (auto& slot : _slots)
        slot.Reset();
}

// An empty slot gives nullopt, which keeps it distinct from a prize whose name is empty.
std::optional<std::string> SlotModel::SlotPrizeName(int slotIndex) const {
    const MovableObject* prize = Get(slotIndex);
    if (prize == nullptr)
        return std::nullopt;
    return prize->PrizeName;
}
