// Building a level from its records on the authored scene.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "GameTestKit.h"
#include "gameui/GameUI.h"
#include "gameui/PushelTarget.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/TextLabel.h"
#include "prizes/MergeablePrize.h"
#include "prizes/MergeablePrizePool.h"
#include "prizes/MovablePrizePool.h"
#include "support/MathExpect.h"

using game_test::GameWorld;
using game_test::TestLevel;
using platform::Vector3;

namespace {

const std::vector<TestLevel> kLevels{
    {{{"Coin_03", {0.3f, 0.2f, 0.4f}},
      {"Duck", {-0.3f, 0.2f, 0.2f}},
      {"Renamed", {0.0f, 0.2f, 0.0f}},
      {"Chest", {0.0f, 0.2f, -0.2f}}},
     4,
     false,
     0,
     0},
};

}  // namespace

TEST(LevelBuild, OpeningPrizesStandAtTheirOffsetsFromTheGameAndTheBadOneIsSkippedByName) {
    GameWorld w(kLevels);
    // The game's own rotation does not turn the layout; its position moves it.
    w.Game().GetTransform().SetPosition({0.0f, 0.0f, 0.1f});
    w.Game().GetTransform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    w.records.coin = 345;
    w.Start(0);
    const auto& coins = w.scene->prizes.pools.coinPool->Workings();
    const auto& prizes = w.scene->prizes.pools.prizePool->Workings();
    ASSERT_EQ(coins.size(), 1u);
    ASSERT_EQ(prizes.size(), 2u) << "the duck and the chest; the placement naming no template is skipped";
    EXPECT_TRUE(w.log.Contains("\"Renamed\""));
    auto& coin = dynamic_cast<MergeablePrize&>(*coins[0]);
    testing_support::ExpectNear(coin.GetTransform().Position(), {0.3f, 0.2f, 0.5f}, 0.02f);
    EXPECT_FALSE(coin.mergeNumberObj->ActiveSelf()) << "number hidden on the board";
    EXPECT_TRUE(coin.meshRenderer[0]->CastShadows());
    EXPECT_FALSE(coin.GetRigidbody()->IsKinematic());
    testing_support::ExpectNear(prizes[0]->GetTransform().Position(), {-0.3f, 0.2f, 0.3f}, 0.02f);

    EXPECT_EQ(w.Game().GetGameUI()->coinValueText->Text(), "345") << "the saved coins at once";
    EXPECT_EQ(w.scene->ui.target->countText->Text(), "x 4");
    EXPECT_TRUE(w.scene->ui.target->countText->GetGameObject().ActiveSelf());
    EXPECT_EQ(w.Game().UIMode(), PushelGameUIControlMode::Game);
}

TEST(LevelBuild, SavedSlotsThatCannotBeSpawnedAreSkippedAndTheRestIsRestored) {
    GameWorld w(kLevels);
    w.records.slots[0] = SlotData{2, "ignored for a coin"};
    w.records.slots[1] = SlotData{99, ""};
    w.records.slots[2] = SlotData{-1, "NoSuchPrize"};
    w.records.slots[3] = SlotData{-1, content::kChestName};
    w.Start(0);
    EXPECT_EQ(w.Slot(0)->PoolIndex(), 2);
    EXPECT_EQ(w.Slot(1), nullptr);
    EXPECT_EQ(w.Slot(2), nullptr);
    EXPECT_EQ(w.Slot(3)->PrizeName, content::kChestName);
    EXPECT_TRUE(w.Slot(3)->GetRigidbody()->IsKinematic());

    // The export writes what the tray holds: the records that could not be spawned are gone.
    w.Game().ExportSlotData(w.records);
    EXPECT_EQ(w.records.slots[0], (SlotData{2, ""}));
    EXPECT_EQ(w.records.slots[1], SlotData{});
    EXPECT_EQ(w.records.slots[2], SlotData{});
    EXPECT_EQ(w.records.slots[3], (SlotData{-1, content::kChestName}));
}

TEST(LevelBuild, OverrideCoinAcceptsAnyCountAndTheCounterCountsTowardIt) {
    GameWorld w(kLevels);
    w.records.coin = 200;
    w.Start(0);
    w.Game().OverrideCoin(5200);
    w.Run(1.8f);
    const int halfway = w.Game().GetCoinVM().Coin();
    EXPECT_GT(halfway, 2000);
    EXPECT_LT(halfway, 4000);
    w.Run(2.0f);
    EXPECT_EQ(w.Game().GetGameUI()->coinValueText->Text(), "5200");
    w.Game().OverrideCoin(-5);
    w.Run(4.0f);
    EXPECT_EQ(w.Game().GetGameUI()->coinValueText->Text(), "-5");
    w.Game().ExportCoinData(w.records);
    EXPECT_EQ(w.records.coin, -5) << "what the game holds; the user record floors it itself";
}

// The pools and their prizes are scene objects of their own: a game destroyed before them takes the
// handlers it gave their copies with it, those of copies already back in a pool included.
TEST(LevelBuild, AGameDestroyedBeforeItsPoolsLeavesNoHandlerOnTheirPrizes) {
    GameWorld w(kLevels);
    w.Start(0);
    std::vector<platform::Ref<MovableObject>> copies;
    for (const auto& coin : w.scene->prizes.pools.coinPool->Workings())
        copies.push_back(platform::MakeRef<MovableObject>(coin.Get()));
    for (const auto& prize : w.scene->prizes.pools.prizePool->Workings())
        copies.push_back(prize);
    ASSERT_EQ(copies.size(), 3u);
    copies.back()->ReleaseToPool();
    for (const auto& copy : copies)
        ASSERT_EQ(copy->OnDecisionResult().Count(), 1u) << "the game listens to every life it spawned";

    w.engine.Destroy(&w.Game());
    w.engine.Step();  // the game's memory is freed at the end of the frame
    for (const auto& copy : copies) {
        ASSERT_TRUE(copy.Alive());
        EXPECT_EQ(copy->OnDecisionResult().Count(), 0u) << copy->GetGameObject().Name();
        copy->OnGet();  // reaches nothing of the game
    }
}

// The pusher runs on from one level to the next: a bed is laid wherever it stands, and what rides
// on its floor is laid where the floor is, what lies on the board where it was authored.
TEST(LevelBuild, WhatRidesOnThePusherIsLaidWhereThePusherStands) {
    const Vector3 riding{0.3f, 0.2f, -0.3f}, lying{-0.3f, 0.05f, 1.2f};
    const std::vector<TestLevel> levels{{{{"Coin_00", riding, true}, {"Coin_00", lying}}}};
    constexpr int kPoints = 6;
    float nearest = 1.0f, farthest = -1.0f;  // the floor's displacements over the points, along z
    for (int point = 0; point < kPoints; ++point) {
        const float phase = game_test::StrokePoint(point, kPoints);
        SCOPED_TRACE(phase);
        GameWorld w(levels);
        ASSERT_TRUE(w.RunUntil(game_test::kFullStroke + 1.0f,
                               [&] { return game_test::StrokePhase(*w.scene) >= phase; }));
        const Pushel& pushel = *w.scene->prizes.pushel;
        const Vector3 floorStart = pushel.GetTransform().TransformPoint(pushel.StartPosition());
        const Vector3 origin = w.Game().GetTransform().Position();
        w.Game().Clear();
        w.Game().CreateLevel(0, w.records, w.records);
        const Vector3 carried = w.scene->machine.pushelFloor->GetTransform().Position() - floorStart;
        const auto& coins = w.scene->prizes.pools.coinPool->Workings();
        ASSERT_EQ(coins.size(), 2u);
        // x and z: the coins drop onto what they rest on.
        const Vector3 ridingAt = coins[0]->GetTransform().Position(),
                      lyingAt = coins[1]->GetTransform().Position();
        EXPECT_NEAR(ridingAt.x, origin.x + riding.x + carried.x, 1e-4f);
        EXPECT_NEAR(ridingAt.z, origin.z + riding.z + carried.z, 1e-4f);
        EXPECT_NEAR(lyingAt.x, origin.x + lying.x, 1e-4f);
        EXPECT_NEAR(lyingAt.z, origin.z + lying.z, 1e-4f);
        // Laid moving with the floor, so that it does not slip on it; what lies on the board lies still.
        testing_support::ExpectNear(coins[0]->GetRigidbody()->Velocity(), pushel.FloorVelocity(), 1e-4f);
        testing_support::ExpectNear(coins[1]->GetRigidbody()->Velocity(), Vector3(0.0f), 1e-4f);
        nearest = std::min(nearest, carried.z);
        farthest = std::max(farthest, carried.z);
    }
    EXPECT_GT(farthest - nearest, 0.3f) << "the points cover the stroke";
}
