// The chest's hundred coins on the authored machine with a full board, on real physics: nothing leaves
// the machine while they drop but over the front edge or off the open sides into the gutters.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "BedScene.h"

using payout_test::BedScene;
using platform::Vector3;
using Status = MovableObject::eGetStatus;

// The chest's hundred bonus coins on a full board: the shower first, for PUSHEL_SOAK_SECONDS of game
// time, then the chest. Long: scripts/payout-soak.sh runs it (60 s unless told otherwise).
TEST(BonusCoinMachine, AChestsHundredCoinsDoNotOverflowAFullBoard) {
    const char* length = std::getenv("PUSHEL_SOAK_SECONDS");
    if (length == nullptr)
        GTEST_SKIP() << "a soak: PUSHEL_SOAK_SECONDS gives its length (scripts/payout-soak.sh)";
    const float seconds = std::strtof(length, nullptr);
    BedScene s;
    bool held = true;
    s.effects.coinShower->SpawnRatePerSecond = 5.0f;
    s.effects.coinShower->SetCanSpawnBonusCoin([&] { return held; });
    s.Run(seconds);
    held = false;
    const std::size_t onBoard = s.PrizesInUse();
    const int collectedByTheShower = s.collected, lostToTheShower = s.lostOffTheOpenSides;
    int finished = 0;
    const platform::ScopedConnection finish =
        s.effects.bonusCoinSpawner->OnFinishSpawnBonusCoin().Connect([&] { ++finished; });
    MovableObject& chest =
        s.Drop(content::kChestName, Vector3(0.0f, 0.3f, content::machine::kBoardFrontZ + 0.05f));
    ASSERT_TRUE(s.RunUntil(2.0f, [&] { return chest.GetStatus() == Status::Get; }));
    ASSERT_TRUE(s.RunUntil(105.0f, [&] { return finished > 0; }));
    s.Run(5.0f);
    EXPECT_EQ(s.lost, s.lostOffTheOpenSides) << "lost only off the open sides";
    EXPECT_THAT(s.escapes, testing::IsEmpty());
    std::printf(
        "full board: %zu prizes after %.0f s, %d off the open sides by then; over the chest's payout %d "
        "collected, %d off the open sides; %zu in use after\n",
        onBoard, seconds, lostToTheShower, s.collected - collectedByTheShower,
        s.lostOffTheOpenSides - lostToTheShower, s.PrizesInUse());
}
