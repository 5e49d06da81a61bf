#pragma once
// Drops free tier-0 coins into the machine for as long as its permission answers true (the held
// bonus-coin button), at a steady rate and without any count; a long frame drops several at once.

#include "prizes/CoinDropSpawner.h"

class CoinShower : public CoinDropSpawner {
public:
    CoinShower() = default;
    CoinShower(const CoinShower& other) = default;
    PLATFORM_COPYABLE_COMPONENT(CoinShower)

protected:
    void Update() override;

private:
    void SpawnCoins(int count);
};
