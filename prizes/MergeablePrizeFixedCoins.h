#pragma once
// The four coin classes with hard-coded looks: game look scale 10 lying flat (Euler 90, 0, 0); slot
// look scale 10 (Mini) or 7.5 (Silver), whatever the tray's slot scale, facing front or tilted (Set).
// Their transitions only record the mode, they request no payout and have no trail.

#include <optional>

#include "platform/core/Math.h"
#include "prizes/MergeablePrize.h"

// The shared behaviour of the fixed coin classes.
class MergeablePrizeFixedCoin : public MergeablePrize {
public:
    void ScaleForGame() override;
    void ScaleForSlot(float slotScale) override;
    void RotateForSlot() override;

protected:
    // slotScale: uniform local scale of the slot look; slotEuler: its rotation in degrees, or none
    // for the identity.
    MergeablePrizeFixedCoin(float slotScale, std::optional<platform::Vector3> slotEuler)
        : _slotScale(slotScale), _slotEuler(slotEuler) {}

private:
    float _slotScale;
    std::optional<platform::Vector3> _slotEuler;
};

class MergeablePrizeCoinMini : public MergeablePrizeFixedCoin {
public:
    MergeablePrizeCoinMini() : MergeablePrizeFixedCoin(10.0f, std::nullopt) {}
    PLATFORM_COPYABLE_COMPONENT(MergeablePrizeCoinMini)
};

class MergeablePrizeCoinMiniSet : public MergeablePrizeFixedCoin {
public:
    MergeablePrizeCoinMiniSet() : MergeablePrizeFixedCoin(10.0f, platform::Vector3(34.5f, 33.44f, 0.0f)) {}
    PLATFORM_COPYABLE_COMPONENT(MergeablePrizeCoinMiniSet)
};

class MergeablePrizeCoinSilver : public MergeablePrizeFixedCoin {
public:
    MergeablePrizeCoinSilver() : MergeablePrizeFixedCoin(7.5f, std::nullopt) {}
    PLATFORM_COPYABLE_COMPONENT(MergeablePrizeCoinSilver)
};

class MergeablePrizeCoinSilverSet : public MergeablePrizeFixedCoin {
public:
    MergeablePrizeCoinSilverSet() : MergeablePrizeFixedCoin(7.5f, platform::Vector3(34.5f, 33.44f, 0.0f)) {}
    PLATFORM_COPYABLE_COMPONENT(MergeablePrizeCoinSilverSet)
};
