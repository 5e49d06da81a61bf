/*
 * Tests the life of a prize from its spawn to its decision: collected, or lost by falling too low.
 * Collection sets the status, announces the decision and then asks the payout sink for coins or a
 * bonus, while a fall below the lost level decides failure and returns the prize to its pool.
 * Decisions and payout calls are written to one journal where their order matters. The remaining
 * tests cover missing sinks, destroyed parts and destroyed prizes.
 */
#include <gtest/gtest.h>

#include "PrizeTestKit.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Transform.h"
#include "prizes/MergeablePrizeFixedCoins.h"
#include "prizes/MovableBasicGiveCoins.h"
#include "prizes/OutOfAreaChecker.h"
#include "support/LogCapture.h"

using platform::LogLevel;
using platform::Vector3;
using prize_test::PoolScene;
using prize_test::RecordingSink;
using Status = MovableObject::eGetStatus;
using Lines = std::vector<std::string>;

TEST(MovableObject, CollectionAnnouncesTheDecisionAndThenRequestsThePayoutOfItsKind) {
    struct Case {
        std::string prize;
        Lines expected;
    };
    // In the journal 1 stands for a collected prize. The coin amounts are read from the content
    // table, but those of the duck, the gold bar and the chest are written out, so a change to
    // their content has to be made here too.
    const std::vector<Case> cases = {
        {"Coin_00", {"decision 1", "GetCoin " + std::to_string(content::CoinTiers()[0].rewardCoin)}},
        {"Coin_07", {"decision 1", "GetCoin " + std::to_string(content::CoinTiers()[7].rewardCoin)}},
        {content::kDuckName, {"decision 1", "GetCoin 20"}},
        {content::kGoldBarName, {"decision 1", "GetCoin 50"}},
        {content::kChestName, {"decision 1", "BonusCoins 100"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prize);
        PoolScene s;
        Lines journal;
        // The sink and the decision callback write to the same list, which is what makes their
        // order relative to each other visible.
        s.sink.journal = &journal;
        MovableObject& prize = s.SpawnCoinOrPrize(c.prize);
        const platform::ScopedConnection decision = prize.OnDecisionResult().Connect(
            [&](Status st) { journal.push_back("decision " + std::to_string(static_cast<int>(st))); });
        // Capturing starts after the spawn, so the exact comparison of texts below sees only what
        // the collection logs.
        testing_support::LogCapture log;
        prize.OnGet();
        EXPECT_EQ(journal, c.expected);
        EXPECT_EQ(prize.GetStatus(), Status::Get);
        EXPECT_EQ(log.Texts(), Lines{"OnGet"});
        ASSERT_EQ(s.sink.calls.size(), 1u);
        EXPECT_EQ(s.sink.calls[0].prize, &prize);
        EXPECT_TRUE(prize.IsWorking()) << "collection alone does not return a prize";
    }
}

TEST(MovableObject, APrizePayingNothingStillRequestsItsPayoutAndWithoutASinkIsStillDecided) {
    PoolScene s;
    auto& duck = dynamic_cast<MovableBasicGiveCoins&>(s.SpawnPrize(content::kDuckName));
    // An amount of zero is not a reason to skip the request: the sink still has to learn which
    // prize was collected.
    duck.getCoin = 0;
    duck.OnGet();
    ASSERT_EQ(s.sink.calls.size(), 1u);
    EXPECT_EQ(s.sink.calls[0], (RecordingSink::Call{"GetCoin", 0, &duck}));

    // Spawned with no sink at all. The decision must not depend on the payout, so it is still
    // announced, with one warning in place of the request.
    MovableObject& bar = s.Prizes().Spawn(content::kGoldBarName, nullptr);
    int decisions = 0;
    const platform::ScopedConnection decision = bar.OnDecisionResult().Connect([&](Status) { ++decisions; });
    testing_support::LogCapture log;
    bar.OnGet();
    EXPECT_EQ(decisions, 1);
    EXPECT_EQ(bar.GetStatus(), Status::Get);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST(MovableObject, APrizeWhosePayoutIsGoneIsDecidedAndPaysNothing) {
    for (const std::string name : {"Coin_03", content::kDuckName, content::kChestName}) {
        SCOPED_TRACE(name);
        PoolScene s;
        Lines journal;  // outlives the sink
        s.sink.journal = &journal;
        MovableObject& prize = s.SpawnCoinOrPrize(name);
        const platform::ScopedConnection decision = prize.OnDecisionResult().Connect(
            [&](Status st) { journal.push_back("decision " + std::to_string(static_cast<int>(st))); });
        // Unlike a null sink, this one existed at the spawn and goes away afterwards. The prize
        // has to notice that what it refers to is dead before it calls it.
        s.engine.Destroy(s.sink.GetGameObject());
        s.engine.RunFrames(1);  // the sink's memory is freed
        testing_support::LogCapture log;
        prize.OnGet();
        // The decision is the only entry: it is announced as usual, and no payout line follows it.
        EXPECT_EQ(journal, Lines{"decision 1"});
        EXPECT_EQ(prize.GetStatus(), Status::Get);
        EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
        EXPECT_TRUE(log.Contains("No payout sink for a collected prize"));
    }
}

TEST(MovableObject, FallingBelowTheLostLevelDecidesFailedOnceAndReturnsThePrize) {
    PoolScene s;
    MovableObject& duck = s.SpawnPrize(content::kDuckName);
    Lines journal;
    const platform::ScopedConnection decision = duck.OnDecisionResult().Connect(
        [&](Status st) { journal.push_back(std::to_string(static_cast<int>(st))); });
    auto& checker = *duck.GetGameObject().GetComponent<OutOfAreaChecker>();
    ASSERT_FLOAT_EQ(checker.outOfAreaY, -10.0f);

    // Tests the limit itself: a prize is lost only when strictly below the level, so -10 stays and
    // -10.001 below does not.
    duck.GetTransform().SetPosition(Vector3(0.0f, -10.0f, 0.0f));
    duck.SetActivePhysics(false);  // no world here, but keep it where it is put
    s.engine.RunFrames(3);
    EXPECT_TRUE(duck.IsWorking()) << "exactly at the lost level is still in the machine";

    testing_support::LogCapture log;
    duck.GetTransform().SetPosition(Vector3(0.0f, -10.001f, 0.0f));
    // Several frames run so that a second decision or a second release would have time to appear;
    // the journal must hold a single 2, the failed status.
    s.engine.RunFrames(3);
    EXPECT_EQ(journal, Lines{"2"});
    EXPECT_EQ(duck.GetStatus(), Status::Failed);
    EXPECT_FALSE(duck.IsWorking());
    EXPECT_FALSE(duck.GetGameObject().ActiveSelf());
    EXPECT_TRUE(s.Prizes().Workings().empty());
    EXPECT_TRUE(log.Contains("FailedToGet"));
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << "released once only";
    EXPECT_TRUE(s.sink.calls.empty());
}

TEST(MovableObject, ACollectedPrizeThatFallsIsReturnedWithoutASecondDecision) {
    PoolScene s;
    MovableObject& chest = s.SpawnPrize(content::kChestName);
    int decisions = 0;
    const platform::ScopedConnection decision =
        chest.OnDecisionResult().Connect([&](Status) { ++decisions; });
    // The decision is made here, so the later fall may only return the chest. It must neither
    // announce again nor turn the status into a failure.
    chest.OnGet();
    chest.SetActivePhysics(false);
    chest.GetTransform().SetPosition(Vector3(0.0f, -11.0f, 0.0f));
    testing_support::LogCapture log;
    s.engine.RunFrames(2);
    EXPECT_EQ(decisions, 1);
    EXPECT_EQ(chest.GetStatus(), Status::Get);
    EXPECT_FALSE(chest.IsWorking());
    EXPECT_FALSE(log.Contains("FailedToGet"));
}

TEST(MovableObject, AFirstActivationWithoutCollidersIsReported) {
    platform::Engine engine;
    platform::GameObject& object = engine.CreateObject("Bare");
    // Inactive while the component is added, so that the first activation, which looks for the
    // colliders, happens while the log is being captured.
    object.SetActive(false);
    object.AddComponent<MovableObject>();
    testing_support::LogCapture log;
    object.SetActive(true);
    EXPECT_EQ(log.Texts(), Lines{"Colliders is not cached. ObjectName: Bare"});
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(MovableObject, SwitchesSkipDestroyedRenderersAndTheBaseLooksLeaveTheTransformAlone) {
    PoolScene s;
    MovableObject& duck = s.SpawnPrize(content::kDuckName);
    // The first renderer is destroyed next, so at least one more is needed for the switch to be
    // seen working.
    ASSERT_GE(duck.meshRenderer.size(), 2u) << "a look of several parts";
    // The destroyed renderer keeps its place in the list, so the switch has to step over it and
    // still reach the ones behind it; the check loop therefore starts at 1.
    s.engine.Destroy(duck.meshRenderer[0].Get());
    for (bool on : {false, true}) {
        duck.SetActiveShadows(on);
        for (std::size_t i = 1; i < duck.meshRenderer.size(); ++i)
            EXPECT_EQ(duck.meshRenderer[i]->CastShadows(), on) << i;
    }

    duck.SetActiveColliders(false);
    for (auto& c : duck.colliders)
        EXPECT_FALSE(c->Enabled());

    const auto& t = duck.GetTransform();
    const Vector3 scale = t.LocalScale();
    const auto rotation = t.LocalRotation();
    // The base class only records which look is asked for. The transform can be compared exactly
    // because nothing should write to it.
    duck.ScaleForSlot(0.5f);
    duck.RotateForSlot();
    EXPECT_FALSE(duck.IsScaleModeGame());
    EXPECT_FALSE(duck.IsRotateModeGame());
    // The mode changes at once even through the transition calls, and no transition is left
    // running afterwards.
    duck.TransitionScaleForGame();
    duck.TransitionRotateForGame();
    EXPECT_TRUE(duck.IsScaleModeGame());
    EXPECT_TRUE(duck.IsRotateModeGame());
    EXPECT_EQ(t.LocalScale(), scale);
    EXPECT_EQ(t.LocalRotation(), rotation);
    EXPECT_FALSE(duck.ScaleTransitionWorking());
}

TEST(MovableObject, IsValidUntilDestroyedAndAPoolClearSkipsADestroyedPrize) {
    PoolScene s;
    MovableObject& bar = s.SpawnPrize(content::kGoldBarName);
    MovableObject& duck = s.SpawnPrize(content::kDuckName);
    EXPECT_TRUE(bar.IsValid());
    // Destroying only marks the object at first, so validity has to end at the mark and not when
    // the memory goes.
    s.engine.Destroy(bar.GetGameObject());
    EXPECT_FALSE(bar.IsValid());  // same frame: the memory is freed at its end
    // After this step the pool's list refers to freed memory. Clearing must pass over that entry
    // and still return the duck.
    s.engine.Step();
    s.Prizes().Clear();
    EXPECT_TRUE(s.Prizes().Workings().empty());
    EXPECT_FALSE(duck.IsWorking());
}
