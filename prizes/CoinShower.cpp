/*
 * Each permitted frame converts the inherited clock's whole intervals into pooled coins, with no
 * upper limit, and gives each one its board look, physics, position and spin.
 */
#include "prizes/CoinShower.h"

#include <limits>

#include "platform/scene/Transform.h"
#include "prizes/MergeablePrize.h"
#include "prizes/MergeablePrizePool.h"

void CoinShower::Update() {
    if (!Permitted())
        return;
    SpawnCoins(TakeDueCoins(std::numeric_limits<int>::max()));
}

void CoinShower::SpawnCoins(int count) {
    MergeablePrizePool* coins = CoinPool();
    // The time for these coins has already been taken off the clock, so without a pool they are
    // skipped, not saved up.
    if (coins == nullptr || count < 1)
        return;
    for (int i = 0; i < count; ++i) {
        MergeablePrize& coin = coins->Spawn(kCoinTier, MovableResult());
        coin.ScaleForGame();
        coin.RotateForGame();
        coin.HideNumber();
        coin.SetActiveShadows(true);
        coin.SetActivePhysics(true);
        coin.GetTransform().SetPosition(RandomPointInSpawnArea());
        AddRandomSpin(coin);
    }
}
