/*
 * Turns a requested batch of coins into drops: a permitted Update takes the coins due from the
 * inherited clock, spawns them at random points with a spin, and closes the batch once the counts
 * meet.
 */
#include "prizes/BonusCoinSpawner.h"

#include "prizes/MergeablePrize.h"
#include "prizes/PrizeSpawnerPipline.h"

void BonusCoinSpawner::ResetCount() {
    _targetSpawnCount = 0;
    _spawnCount = 0;
}

void BonusCoinSpawner::Update() {
    if (!Permitted())
        return;
    const int pending = _targetSpawnCount - _spawnCount;
    if (pending < 1)
        return;
    const int k = TakeDueCoins(pending);
    SpawnCoins(k);
    _spawnCount += k;
    if (_spawnCount >= _targetSpawnCount) {
        // The counts are cleared before the event, so a handler that calls Spawn starts a new
        // batch instead of losing its request.
        ResetCount();
        _onFinishSpawnBonusCoin.Raise();
    }
}

void BonusCoinSpawner::SpawnCoins(int count) {
    MergeablePrizePool* coins = CoinPool();
    if (coins == nullptr || count < 1)
        return;
    for (int i = 0; i < count; ++i) {
        const platform::Vector3 position = RandomPointInSpawnArea();
        MergeablePrize& coin =
            PrizeSpawnerPipline::SpawnForGameMergeable(kCoinTier, position, MovableResult(), *coins);
        AddRandomSpin(coin);
    }
}
