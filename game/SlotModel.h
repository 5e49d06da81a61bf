#pragma once
// The live slots of the tray: the prize in each slot, or none. A slot whose prize has been destroyed
// counts as empty. An index outside 0..SlotCount-1 throws std::out_of_range.

#include <optional>
#include <string>
#include <vector>

#include "data/user/SlotDataConverter.h"
#include "platform/scene/Object.h"

class MovableObject;

class SlotModel : public ISlotPrizeSource {
public:
    // Sizes the tray once: `slotCount` empty slots.
    void Initialize(int slotCount);

    int SlotCount() const override { return static_cast<int>(_slots.size()); }
    const std::vector<platform::Ref<MovableObject>>& Slots() const { return _slots; }

    // A destroyed or null prize is ignored.
    void Attach(MovableObject* prize, int index);
    void Detach(int index);
    // Every slot that holds `prize` becomes empty.
    void Detach(const MovableObject& prize);
    // The first slot that holds `prize`, or -1.
    int IndexOf(const MovableObject& prize) const;
    // The prize in the slot; null when empty or destroyed.
    MovableObject* Get(int index) const;
    bool IsPositionEmpty(int index) const { return Get(index) == nullptr; }
    // Every slot holds a live prize (true for a tray of no slots).
    bool IsFull() const;
    // Empties every slot; the prizes are not touched.
    void Clear();

    std::optional<std::string> SlotPrizeName(int slotIndex) const override;

private:
    std::size_t Checked(int index) const;

    std::vector<platform::Ref<MovableObject>> _slots;
};
