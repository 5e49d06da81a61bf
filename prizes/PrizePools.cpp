#include "prizes/PrizePools.h"

PrizePools::~PrizePools() {
    Unsubscribe();
}

void PrizePools::Init(::MovablePrizePool& movablePrizePool, ::MergeablePrizePool& mergeablePrizePool) {
    Unsubscribe();
    _movablePrizePool = &movablePrizePool;
    _mergeablePrizePool = &mergeablePrizePool;
    _movableToken =
        movablePrizePool.OnSpawn.Subscribe([this](MovableObject& prize) { OnSpawnPrize.Raise(prize); });
    _mergeableToken =
        mergeablePrizePool.OnSpawn.Subscribe([this](MergeablePrize& coin) { OnSpawnPrize.Raise(coin); });
}

void PrizePools::Clear() {
    if (auto* movable = _movablePrizePool.Get())
        movable->Clear();
    if (auto* mergeable = _mergeablePrizePool.Get())
        mergeable->Clear();
}

void PrizePools::Unsubscribe() {
    if (auto* movable = _movablePrizePool.Get())
        movable->OnSpawn.Unsubscribe(_movableToken);
    if (auto* mergeable = _mergeablePrizePool.Get())
        mergeable->OnSpawn.Unsubscribe(_mergeableToken);
}
