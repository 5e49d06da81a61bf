#pragma once
// The anchors of the slot tray, one per slot in slot order. After a frame in which the component's
// object or any anchor moved it announces OnUpdateTransform; enabling and disabling it announce
// OnUpdateEnable.

#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
class Transform;
}

class CoinSlotPositions : public platform::Component {
public:
    CoinSlotPositions() = default;

    // One anchor per slot, in slot order; at most ten (the saved tray has ten records).
    std::vector<platform::Ref<platform::Transform>> positions;
    // Scale factor of prizes in the slots.
    float coinScaling = 1.0f;

    int Length() const { return static_cast<int>(positions.size()); }
    // The anchor nearest to `worldPosition` (the lower index on a tie), or -1. A negative
    // `distance` sets no limit; otherwise the anchor must lie within `distance`.
    int SearchNearestIndex(const platform::Vector3& worldPosition, float distance) const;
    // Throws std::out_of_range outside 0..Length-1.
    platform::Vector3 GetWorldPosition(int index) const;

    platform::Sink<> OnUpdateTransform() { return _onUpdateTransform; }
    platform::Sink<bool> OnUpdateEnable() { return _onUpdateEnable; }

protected:
    void OnEnable() override { _onUpdateEnable.Raise(true); }
    void OnDisable() override { _onUpdateEnable.Raise(false); }
    // Tests and clears the changed flag of this transform and of every anchor.
    void LateUpdate() override;

private:
    platform::Event<> _onUpdateTransform;
    platform::Event<bool> _onUpdateEnable;
};
