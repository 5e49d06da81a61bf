#pragma once
// The chest: when collected it asks for a shower of bonus coins and stays in the machine.

#include "prizes/MovableObject.h"

class MovableChest : public MovableObject {
public:
    // Bonus coins asked for by every collected chest.
    static constexpr int kBonusCoins = 100;

    MovableChest() = default;
    PLATFORM_COPYABLE_COMPONENT(MovableChest)

    // The decision first, then BonusCoins(100) on the payout sink.
    void OnGet() override;
};
