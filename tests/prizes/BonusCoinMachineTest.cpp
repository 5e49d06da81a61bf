// The bonus coins and the coin shower on the authored machine with the opening bed of coins, on real
// physics: the chest's hundred coins drop one a second without overflowing the board, and about a
// tenth of what the shower drops in a minute reaches the front edge (on a full board:
// BonusCoinMachineSoakTest.cpp).

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "BedScene.h"
#include "PayoutTestKit.h"
#include "content/scene/GameScene.h"

using payout_test::BedScene;
using platform::Vector3;
using Status = MovableObject::eGetStatus;

TEST(BonusCoinMachine, AChestsHundredCoinsDropOneASecondAfterItsSignalAndStayInTheMachine) {
    BedScene s;
    int finished = 0;
    const platform::ScopedConnection finish =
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
    // Nothing leaves the machine; the open sides by the front edge may take one or two, as in play
    // (none to one of the chest's coins and the bed's over the generator's seeds).
    EXPECT_THAT(s.escapes, testing::IsEmpty());
    EXPECT_EQ(s.lost, s.lostOffTheOpenSides) << "lost only off the open sides";
    EXPECT_LE(s.lost, 2);
    EXPECT_TRUE(s.AllInsideTheMachine());
    RecordProperty("CollectedWhileTheChestPaidOut", s.collected);
    std::printf("collected %d while the chest's 100 coins dropped\n", s.collected);
}

// With the sides open over the gutters by the front edge, the pile spreads more and about a tenth of
// the shower reaches the edge (about a sixth between walls that reach the edge). A run's share goes
// with the generator's seed (17 to 34 of 300 over eight seeds), so the tenth is asked of the mean.
TEST(BonusCoinMachine, AboutATenthOfAMinutesShowerReachesTheFrontEdge) {
    int collected = 0, lost = 0;
    const unsigned seeds[] = {20270101u, 1u, 2u, 3u, 4u, 5u};
    for (unsigned seed : seeds) {
        SCOPED_TRACE(seed);
        BedScene s(seed);
        bool held = true;
        s.effects.coinShower->SpawnRatePerSecond = 5.0f;
        s.effects.coinShower->SetCanSpawnBonusCoin([&] { return held; });
        s.Run(60.0f);
        held = false;
        EXPECT_EQ(s.dropTimes.size(), 300u);
        EXPECT_GE(s.collected, 12);
        EXPECT_LE(s.collected, 70);
        // A few may go off the open sides by the front edge (0 to 4 of 300 over the engine's seeds).
        EXPECT_LE(s.lost, 5);
        collected += s.collected;
        lost += s.lost;
        std::printf("seed %u: collected %d of %zu dropped in 60 s, %d lost\n", seed, s.collected,
                    s.dropTimes.size(), s.lost);
    }
    const double mean = double(collected) / double(std::size(seeds));
    EXPECT_GE(mean, 21.0) << "about a tenth of 300";
    EXPECT_LE(double(lost) / double(std::size(seeds)), 3.0) << "a few off the open sides";
    RecordProperty("MeanCollectedOf300", std::to_string(mean));
}
