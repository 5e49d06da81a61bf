#pragma once
// A prize that pays a fixed number of coins when it is collected.

#include "prizes/MovableObject.h"

class MovableBasicGiveCoins : public MovableObject {
public:
    MovableBasicGiveCoins() = default;
    PLATFORM_COPYABLE_COMPONENT(MovableBasicGiveCoins)

    // The decision first, then GetCoin(getCoin) on the payout sink.
    void OnGet() override;

    // Coins paid when collected.
    int getCoin = 20;
};
