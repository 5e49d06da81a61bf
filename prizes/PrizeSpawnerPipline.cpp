/*
 * Lends a prize from a pool, then gives it the board's scale, rotation, position, shadows and
 * physics. A spawn by name looks the name up in the coin pool, then in the movable pool, and hands
 * the index found to the matching typed spawn.
 */
#include "prizes/PrizeSpawnerPipline.h"

#include "platform/scene/Transform.h"
#include "prizes/PrizePools.h"

namespace {

// The board look and pose shared by every spawn for the game.
void PlaceForGame(MovableObject& prize, const platform::Vector3& position) {
    prize.transform().SetPosition(position);
    prize.SetActiveShadows(true);
    // The position is set before this, so physics is switched on with the prize already in its
    // place.
    prize.SetActivePhysics(true);
}

}  // namespace

MergeablePrize& PrizeSpawnerPipline::SpawnForGameMergeable(int index, const platform::Vector3& position,
                                                           const platform::Ref<IMovableResult>& movableResult,
                                                           MergeablePrizePool& mergeablePrizePool) {
    // An index outside the pool throws here, before any look or position is applied.
    MergeablePrize& coin = mergeablePrizePool.Spawn(index, movableResult);
    coin.ScaleForGame();
    coin.RotateForGame();
    coin.HideNumber();
    PlaceForGame(coin, position);
    return coin;
}

MovableObject& PrizeSpawnerPipline::SpawnForGameMovable(int index, const platform::Vector3& position,
                                                        const platform::Ref<IMovableResult>& movableResult,
                                                        MovablePrizePool& movablePrizePool) {
    MovableObject& prize = movablePrizePool.Spawn(index, movableResult);
    prize.ScaleForGame();
    prize.RotateForGame();
    PlaceForGame(prize, position);
    return prize;
}

MovableObject* PrizeSpawnerPipline::SpawnForGame(const std::string& prizeName,
                                                 const platform::Vector3& position,
                                                 const platform::Ref<IMovableResult>& movableResult,
                                                 PrizePools& pools) {
    if (auto* coins = pools.MergeablePrizePool()) {
        const int i = coins->IndexOfPrize(prizeName);
        // Index 0 is a valid hit, so only -1 falls through. A name found at coin index 2 and
        // movable index 0 gives coin 2.
        if (i >= 0)
            return &SpawnForGameMergeable(i, position, movableResult, *coins);
    }
    if (auto* prizes = pools.MovablePrizePool()) {
        const int j = prizes->IndexOfPrize(prizeName);
        if (j >= 0)
            return &SpawnForGameMovable(j, position, movableResult, *prizes);
    }
    // Also the result when both pool references are empty.
    return nullptr;
}
