// The bonus coins and the coin shower on the authored machine with the opening bed of coins, on real
// physics: the chest's hundred coins drop one a second without overflowing the board, and about a
// tenth of what the shower drops in a minute reaches the front edge.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "PayoutTestKit.h"
#include "content/scene/GameScene.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Random.h"
#include "prizes/MergeablePrize.h"

using payout_test::PayoutScene;
using platform::Vector3;
using Status = MovableObject::eGetStatus;

namespace {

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
            prize.OnDecisionResult().Connect(
                [this](Status s) { (s == Status::Get ? collected : lost) += 1; });
        });
        content::LayOpeningCoins(prizePools, payout);
        Run(1.0f);
        bedLaid = true;
        collected = lost = 0;
    }
    bool bedLaid = false;
    // Every prize in use stands between the side walls, on the board (at most hanging over its front
    // edge), falling past that edge below the board's top, or in flight.
    bool AllInsideTheMachine() const {
        auto inside = [](const MovableObject& p) {
            const Vector3 at = p.transform().Position();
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

}  // namespace

TEST(BonusCoinMachine, AChestsHundredCoinsDropOneASecondAfterItsSignalAndStayInTheMachine) {
    BedScene s;
    int finished = 0;
    s.effects.bonusCoinSpawner->OnFinishSpawnBonusCoin().Connect([&] { ++finished; });
    MovableObject& chest =
        s.Drop(content::kChestName, Vector3(0.0f, 0.15f, content::machine::kBoardFrontZ + 0.02f));
    ASSERT_TRUE(s.RunUntil(2.0f, [&] { return chest.GetStatus() == Status::Get; }));
    ASSERT_TRUE(s.RunUntil(3.0f, [&] { return s.effects.bonusCoinSpawner->IsSpawning(); }));
    const double signal = s.engine.Time().time;
    ASSERT_TRUE(s.RunUntil(105.0f, [&] { return finished > 0; }));

    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(s.effects.bonusCoinSpawner->IsSpawnedAll());
    ASSERT_EQ(s.dropTimes.size(), 100u);
    EXPECT_NEAR(s.dropTimes.front() - signal, 1.0, 1.0 / 60.0 + 1e-6)
        << "the first a second after the signal";
    for (std::size_t i = 1; i < s.dropTimes.size(); ++i)
        EXPECT_NEAR(s.dropTimes[i] - s.dropTimes[i - 1], 1.0, 1.0 / 60.0 + 1e-6) << "coin " << i;
    s.Run(5.0f);
    EXPECT_EQ(s.lost, 0) << "nothing fell off the sides";
    EXPECT_TRUE(s.AllInsideTheMachine());
    RecordProperty("CollectedWhileTheChestPaidOut", s.collected);
    std::printf("collected %d while the chest's 100 coins dropped\n", s.collected);
}

// The same with the board full: the shower first (60 s unless PUSHEL_SOAK_SECONDS says otherwise),
// then the chest. Long: scripts/payout-soak.sh runs it.
TEST(BonusCoinMachine, DISABLED_AChestsHundredCoinsDoNotOverflowAFullBoard) {
    BedScene s;
    const char* length = std::getenv("PUSHEL_SOAK_SECONDS");
    const float seconds = length != nullptr ? std::strtof(length, nullptr) : 60.0f;
    bool held = true;
    s.effects.coinShower->SpawnRatePerSecond = 5.0f;
    s.effects.coinShower->SetCanSpawnBonusCoin([&] { return held; });
    s.Run(seconds);
    held = false;
    const std::size_t onBoard = s.PrizesInUse();
    int finished = 0;
    s.effects.bonusCoinSpawner->OnFinishSpawnBonusCoin().Connect([&] { ++finished; });
    MovableObject& chest =
        s.Drop(content::kChestName, Vector3(0.0f, 0.3f, content::machine::kBoardFrontZ + 0.05f));
    ASSERT_TRUE(s.RunUntil(2.0f, [&] { return chest.GetStatus() == Status::Get; }));
    ASSERT_TRUE(s.RunUntil(105.0f, [&] { return finished > 0; }));
    s.Run(5.0f);
    EXPECT_EQ(s.lost, 0) << "nothing fell off the sides";
    EXPECT_TRUE(s.AllInsideTheMachine());
    std::printf("full board: %zu prizes, %d collected over the chest's payout, %zu in use after\n", onBoard,
                s.collected, s.PrizesInUse());
}

// With the sides open over the gutters by the front edge, the pile spreads more and about a tenth of
// the shower reaches the edge (about a sixth between walls that reach the edge).
TEST(BonusCoinMachine, AboutATenthOfAMinutesShowerReachesTheFrontEdge) {
    BedScene s;
    bool held = true;
    s.effects.coinShower->SpawnRatePerSecond = 5.0f;
    s.effects.coinShower->SetCanSpawnBonusCoin([&] { return held; });
    s.Run(60.0f);
    held = false;
    EXPECT_EQ(s.dropTimes.size(), 300u);
    EXPECT_GE(s.collected, 24);
    EXPECT_LE(s.collected, 70);
    // A few may go off the open sides by the front edge (0 to 3 of 300 over the engine's seeds).
    EXPECT_LE(s.lost, 3);
    RecordProperty("CollectedOf300", s.collected);
    std::printf("collected %d of %zu dropped in 60 s\n", s.collected, s.dropTimes.size());
}
