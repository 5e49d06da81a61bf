#pragma once
// Holds the movable-prize pool and the coin pool and merges their spawn notifications into one.

#include "platform/core/Event.h"
#include "platform/scene/Object.h"
#include "prizes/MergeablePrizePool.h"
#include "prizes/MovablePrizePool.h"

class PrizePools {
public:
    PrizePools() = default;
    PrizePools(const PrizePools&) = delete;
    PrizePools& operator=(const PrizePools&) = delete;

    // Keeps both pools and forwards their spawns (movable pool first, then the coin pool).
    void Init(::MovablePrizePool& movablePrizePool, ::MergeablePrizePool& mergeablePrizePool);
    // The movable prizes back first, then the coins.
    void Clear();

    ::MovablePrizePool* MovablePrizePool() const { return _movablePrizePool.Get(); }
    ::MergeablePrizePool* MergeablePrizePool() const { return _mergeablePrizePool.Get(); }

    // Raised for every prize that either pool spawns.
    platform::Sink<MovableObject&> OnSpawnPrize() { return _onSpawnPrize; }

private:
    platform::Ref<::MovablePrizePool> _movablePrizePool;
    platform::Ref<::MergeablePrizePool> _mergeablePrizePool;
    platform::Event<MovableObject&> _onSpawnPrize;
    platform::ScopedConnection _movableConnection;
    platform::ScopedConnection _mergeableConnection;
};
