/*
 * Joins the two pools' spawn events into one and clears both, skipping a pool whose reference is
 * empty.
 */
#include "prizes/PrizePools.h"

void PrizePools::Init(::MovablePrizePool& movablePrizePool, ::MergeablePrizePool& mergeablePrizePool) {
    _movablePrizePool = platform::Ref<::MovablePrizePool>(&movablePrizePool);
    _mergeablePrizePool = platform::Ref<::MergeablePrizePool>(&mergeablePrizePool);
    // The lambdas hold `this`; the connections are members declared after the event, so they are
    // destroyed before it.
    _movableConnection =
        movablePrizePool.OnSpawn().Connect([this](MovableObject& prize) { _onSpawnPrize.Raise(prize); });
    _mergeableConnection =
        mergeablePrizePool.OnSpawn().Connect([this](MergeablePrize& coin) { _onSpawnPrize.Raise(coin); });
}

void PrizePools::Clear() {
    if (auto* movable = _movablePrizePool.Get())
        movable->Clear();
    if (auto* mergeable = _mergeablePrizePool.Get())
        mergeable->Clear();
}
