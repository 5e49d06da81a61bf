#pragma once
// The payout scene of PayoutTestKit.h with the authored opening bed of coins laid and settled.

#include <cmath>
#include <vector>

#include "PayoutTestKit.h"
#include "content/scene/GameScene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Random.h"
#include "prizes/MergeablePrize.h"

namespace payout_test {

// The payout scene with the opening bed; every decision and every coin the spawners drop is noted.
struct BedScene : PayoutScene {
    int collected = 0;
    int lost = 0;
    std::vector<double> dropTimes;  // game time of each tier-0 coin spawned after the bed was laid
    // Counted over every coin and prize, the bed's included.

    BedScene() {
        // The drops' points and spins come from the engine's generator: the same run every time.
        platform::Random::Shared().InitState(20270101);
        prizePools.OnSpawnPrize().Connect([this](MovableObject& prize) {
            if (bedLaid && prize.PoolIndex() == 0 && dynamic_cast<MergeablePrize*>(&prize) != nullptr)
                dropTimes.push_back(engine.Time().time);
            prize.OnDecisionResult().Connect([this](MovableObject::eGetStatus s) {
                (s == MovableObject::eGetStatus::Get ? collected : lost) += 1;
            });
        });
        content::LayOpeningCoins(prizePools, PayoutSink());
        Run(1.0f);
        bedLaid = true;
        collected = lost = 0;
    }
    bool bedLaid = false;
    // Every prize in use stands between the side walls, on the board (at most hanging over its front
    // edge), falling past that edge below the board's top, or in flight.
    bool AllInsideTheMachine() const {
        auto inside = [](const MovableObject& p) {
            const platform::Vector3 at = p.transform().Position();
            const float overhang = 0.2f;
            return std::abs(at.x) < content::machine::kBoardWidth * 0.5f &&
                   (at.z < content::machine::kBoardFrontZ + overhang || at.y < 0.0f ||
                    p.GetRigidbody()->IsKinematic());
        };
        for (const auto& coin : prizes.pools.coinPool->Workings())
            if (!inside(*coin))
                return false;
        for (const auto& prize : prizes.pools.prizePool->Workings())
            if (!inside(*prize))
                return false;
        return true;
    }
};

}  // namespace payout_test
