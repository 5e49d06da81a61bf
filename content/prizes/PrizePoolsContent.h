#pragma once
// The two pool components of the scene, filled with the authored templates.

#include "content/prizes/PrizeTemplates.h"
#include "platform/core/Math.h"
#include "platform/scene/Object.h"

class MergeablePrizePool;
class MovablePrizePool;

namespace content {

// Where the pools stand: copies are made here and moved by whoever spawns them, so it is well clear
// of the machine.
inline const platform::Vector3 kPoolPosition{0.0f, 4.0f, -4.0f};

struct PrizePoolObjects {
    platform::Ref<MergeablePrizePool> coinPool;
    platform::Ref<MovablePrizePool> prizePool;
};

// The objects "MergeablePrizePool" and "MovablePrizePool" under `parent`, set up with the templates'
// coins and prizes (set-up runs as they are activated here).
PrizePoolObjects BuildPrizePools(platform::Engine& engine, const PrizeTemplates& templates,
                                 platform::Transform* parent = nullptr,
                                 const platform::Vector3& position = kPoolPosition);

}  // namespace content
