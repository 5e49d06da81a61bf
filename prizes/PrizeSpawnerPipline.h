#pragma once
// Spawns a prize for the board: game look, position, shadows and physics on.

#include <string>

#include "platform/core/Math.h"
#include "platform/scene/Object.h"

class IMovableResult;
class MergeablePrize;
class MergeablePrizePool;
class MovableObject;
class MovablePrizePool;
class PrizePools;

class PrizeSpawnerPipline {
public:
    PrizeSpawnerPipline() = delete;

    // From the coin pool when it knows the name (it wins over the movable pool), else from the
    // movable pool; null (and nothing spawned) when neither knows it.
    static MovableObject* SpawnForGame(const std::string& prizeName, const platform::Vector3& position,
                                       const platform::Ref<IMovableResult>& movableResult, PrizePools& pools);
    // A coin of tier `index` at `position` (world), its number hidden.
    static MergeablePrize& SpawnForGameMergeable(int index, const platform::Vector3& position,
                                                 const platform::Ref<IMovableResult>& movableResult,
                                                 MergeablePrizePool& mergeablePrizePool);
    static MovableObject& SpawnForGameMovable(int index, const platform::Vector3& position,
                                              const platform::Ref<IMovableResult>& movableResult,
                                              MovablePrizePool& movablePrizePool);
};
