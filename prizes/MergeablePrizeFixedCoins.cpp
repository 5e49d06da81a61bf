/*
 * Lets the base class apply its own look first and then overwrites scale and, where given,
 * rotation with fixed values.
 */
#include "prizes/MergeablePrizeFixedCoins.h"

#include "platform/scene/Transform.h"

namespace {
constexpr float kGameScale = 10.0f;
}

void MergeablePrizeFixedCoin::ScaleForGame() {
    MergeablePrize::ScaleForGame();
    GetTransform().SetLocalScale(platform::Vector3(kGameScale));
}

void MergeablePrizeFixedCoin::ScaleForSlot(float slotScale) {
    MergeablePrize::ScaleForSlot(slotScale);
    // The tray's value reaches the base call alone: a Silver coin given 5 still ends at 7.5.
    GetTransform().SetLocalScale(platform::Vector3(_slotScale));
}

void MergeablePrizeFixedCoin::RotateForSlot() {
    MergeablePrize::RotateForSlot();
    if (_slotEuler)
        GetTransform().SetLocalRotation(platform::Euler(*_slotEuler));
}
