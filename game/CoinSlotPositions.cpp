/*
 * Answers which slot anchor lies nearest to a point and where an anchor stands, and checks once
 * per frame whether the tray has moved. Searches skip anchors that no longer exist.
 */
#include "game/CoinSlotPositions.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "platform/scene/Transform.h"

namespace {

// Clearing the flag while reading it makes one movement count once.
bool TakeChanged(platform::Transform& transform) {
    const bool changed = transform.HasChanged();
    transform.SetHasChanged(false);
    return changed;
}

}  // namespace

int CoinSlotPositions::SearchNearestIndex(const platform::Vector3& worldPosition, float distance) const {
    float best = std::numeric_limits<float>::max();
    int index = -1;
    for (int i = 0; i < Length(); ++i) {
        const platform::Transform* anchor = positions[static_cast<std::size_t>(i)].Get();
        if (anchor == nullptr)
            continue;
        const platform::Vector3 d = worldPosition - anchor->Position();
        const float squared = d.x * d.x + d.y * d.y + d.z * d.z;
        if (squared < best) {
            best = squared;
            index = i;
        }
    }
    if (distance < 0.0f)
        return index;
    // Compared squared and inclusive: with a distance of 0.5, an anchor 0.4 away passes as 0.16 <=
    // 0.25.
    return best <= distance * distance ? index : -1;
}

platform::Vector3 CoinSlotPositions::GetWorldPosition(int index) const {
    if (index < 0 || index >= Length())
        throw std::out_of_range("CoinSlotPositions index out of range:" + std::to_string(index));
    return positions[static_cast<std::size_t>(index)]->Position();
}

void CoinSlotPositions::LateUpdate() {
    bool changed = TakeChanged(GetTransform());
    // TakeChanged stands left of the || so that each anchor's flag is cleared even after a change
    // was found; otherwise the leftovers would raise the event again in later frames.
    for (auto& anchor : positions)
        if (platform::Transform* t = anchor.Get())
            changed = TakeChanged(*t) || changed;
    if (changed)
        _onUpdateTransform.Raise();
}
