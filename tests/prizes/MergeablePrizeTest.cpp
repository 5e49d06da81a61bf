/*
 * Tests the looks of mergeable coins: the scale and rotation for a slot and for the game, set at
 * once or reached through timed transitions. It also covers what spawning, merging, dragging and
 * releasing do to those looks, the trail, the number and the highlight. Tests of the looks alone
 * build a bare coin in an engine, while the others take coins from a pool scene, because the
 * pool's spawn and release do part of the resetting under test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "PrizeTestKit.h"
#include "gameui/effects/MergePopAnimation.h"
#include "gameui/effects/MergeableEffect.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"
#include "prizes/MergeablePrizeBasic.h"
#include "prizes/MergeablePrizeFixedCoins.h"
#include "support/LogCapture.h"

using platform::Euler;
using platform::GameObject;
using platform::Quaternion;
using platform::Vector3;
using prize_test::PoolScene;

namespace {

// Compares by component with a tolerance, since interpolated scales carry float rounding.
void ExpectVecNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

// Same rotation (either sign of the quaternion).
void ExpectRotation(const Quaternion& a, const Quaternion& b) {
    // For unit quaternions the dot product is 1 or -1 when they describe the same rotation, so its
    // absolute value is compared.
    EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f);
}

template <class TCoin>
TCoin& BareCoin(platform::Engine& engine) {
    return engine.CreateObject("coin").AddComponent<TCoin>();
}

}  // namespace

TEST(MergeablePrize, LooksOfTheConfigurableAndTheFixedCoinClasses) {
    struct Case {
        const char* name;
        // Lambdas without captures convert to plain function pointers, which lets one table hold a
        // factory for each coin class.
        MergeablePrize& (*make)(platform::Engine&);
        Vector3 gameScale;
        Vector3 slotScaleAtHalf;  // ScaleForSlot(0.5)
        Vector3 slotEuler;
    };
    // Only the two set classes lie tilted in a slot; the other three are unturned there.
    const Vector3 tilted(34.5f, 33.44f, 0.0f);
    const std::vector<Case> cases = {
        {"Basic", [](platform::Engine& e) -> MergeablePrize& { return BareCoin<MergeablePrizeBasic>(e); },
         Vector3(10.0f), Vector3(5.0f), Vector3(0.0f)},
        {"Mini", [](platform::Engine& e) -> MergeablePrize& { return BareCoin<MergeablePrizeCoinMini>(e); },
         Vector3(10.0f), Vector3(10.0f), Vector3(0.0f)},
        {"MiniSet",
         [](platform::Engine& e) -> MergeablePrize& { return BareCoin<MergeablePrizeCoinMiniSet>(e); },
         Vector3(10.0f), Vector3(10.0f), tilted},
        {"Silver",
         [](platform::Engine& e) -> MergeablePrize& { return BareCoin<MergeablePrizeCoinSilver>(e); },
         Vector3(10.0f), Vector3(7.5f), Vector3(0.0f)},
        {"SilverSet",
         [](platform::Engine& e) -> MergeablePrize& { return BareCoin<MergeablePrizeCoinSilverSet>(e); },
         Vector3(10.0f), Vector3(7.5f), tilted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::Engine engine;
        testing_support::LogCapture quiet;  // no colliders on a bare coin
        MergeablePrize& coin = c.make(engine);
        const auto& t = coin.GetTransform();
        // The slot look comes first so that the game look has to replace a different scale and
        // rotation, and would fail if it merely left the transform alone.
        coin.ScaleForSlot(0.5f);
        coin.RotateForSlot();
        ExpectVecNear(t.LocalScale(), c.slotScaleAtHalf);
        ExpectRotation(t.LocalRotation(), Euler(c.slotEuler));
        EXPECT_FALSE(coin.IsScaleModeGame());
        EXPECT_FALSE(coin.IsRotateModeGame());
        coin.ScaleForGame();
        coin.RotateForGame();
        ExpectVecNear(t.LocalScale(), c.gameScale);
        ExpectRotation(t.LocalRotation(), Euler(90.0f, 0.0f, 0.0f));
        EXPECT_TRUE(coin.IsScaleModeGame());
        EXPECT_TRUE(coin.IsRotateModeGame());
    }
}

TEST(MergeablePrize, FixedCoinTransitionsOnlyRecordTheModeAndTheyPayNothing) {
    platform::Engine engine;
    testing_support::LogCapture quiet;
    auto& coin = BareCoin<MergeablePrizeCoinSilver>(engine);
    // 3 is neither the game nor the slot scale of this class, so a transition that touched the
    // transform would show.
    coin.GetTransform().SetLocalScale(Vector3(3.0f));
    coin.TransitionScaleForSlot(0.5f);
    coin.TransitionRotateForSlot();
    engine.RunFrames(10);
    EXPECT_EQ(coin.GetTransform().LocalScale(), Vector3(3.0f));
    EXPECT_FALSE(coin.IsScaleModeGame());
    prize_test::RecordingSink& sink = prize_test::AddRecordingSink(engine);
    // A working sink is handed over, so an empty call list proves that the coin asked for nothing,
    // not that it had nobody to ask.
    coin.OnSpawn(sink.AsPayout());
    coin.OnGet();
    EXPECT_TRUE(sink.calls.empty());
}

TEST(MergeablePrizeBasic, OppositeTransitionsWithinATenthOfASecondChainFromTheFirstTarget) {
    platform::Engine engine;
    testing_support::LogCapture quiet;
    auto& coin = BareCoin<MergeablePrizeBasic>(engine);
    // The scales are set far apart so that each stage has its own value: 4 in the slot at factor
    // 1, 10 in the game, and 2 in the slot at factor 0.5.
    coin.scaleForGame = Vector3(10.0f);
    coin.scaleForSlot = Vector3(4.0f);
    coin.ScaleForSlot(1.0f);
    coin.RotateForSlot();

    coin.TransitionScaleForGame();
    coin.TransitionRotateForGame();
    EXPECT_TRUE(coin.ScaleTransitionWorking());
    EXPECT_TRUE(coin.RotateTransitionWorking());
    // 0.05 s is half of the tenth of a second a transition takes, so the scale stands midway
    // between 4 and 10 and the turn midway to 90 degrees.
    engine.Frame(0.05f);
    ExpectVecNear(coin.GetTransform().LocalScale(), Vector3(7.0f));
    ExpectRotation(coin.GetTransform().LocalRotation(),
                   platform::Lerp(Euler(0.0f, 0.0f, 0.0f), Euler(90.0f, 0.0f, 0.0f), 0.5f));

    // Only the scale is reversed here; the rotation keeps running towards the game look.
    coin.TransitionScaleForSlot(0.5f);  // the game look is reached at once; the slot look starts there
    ExpectVecNear(coin.GetTransform().LocalScale(), Vector3(10.0f));
    engine.Frame(0.05f);
    ExpectVecNear(coin.GetTransform().LocalScale(), Vector3(6.0f));  // halfway from 10 to 4 x 0.5
    engine.Frame(0.05f);
    ExpectVecNear(coin.GetTransform().LocalScale(), Vector3(2.0f));
    EXPECT_FALSE(coin.ScaleTransitionWorking());
    // The rotation was never sent back, so it ended on its first target when its own tenth of a
    // second was over.
    ExpectRotation(coin.GetTransform().LocalRotation(), Euler(90.0f, 0.0f, 0.0f));
    EXPECT_FALSE(coin.RotateTransitionWorking());
}

TEST(MergeablePrizeBasic, ATransitionOfNoDurationReachesItsTargetAtItsFirstUpdate) {
    platform::Engine engine;
    GameObject& object = engine.CreateObject("t");
    // The transitions are used on their own, without a coin to drive them, so the test points them
    // at a transform and calls their updates itself.
    MergeablePrizeBasic::ScaleTransition scale;
    scale.cntorlTransform = platform::MakeRef(&object.GetTransform());
    scale.targetScale = Vector3(3.0f);
    // One duration is zero and the other negative: dividing elapsed time by either gives no usable
    // progress, so both must count as already finished.
    scale.duration = 0.0f;
    MergeablePrizeBasic::RotateTransition rotate;
    rotate.cntorlTransform = platform::MakeRef(&object.GetTransform());
    rotate.targetRotateEuler = Vector3(0.0f, 90.0f, 0.0f);
    rotate.duration = -1.0f;
    scale.Play();
    rotate.Play();
    // No time passes at all, which shows that the target does not depend on a positive frame
    // length.
    engine.Frame(0.0f);
    scale.Update(0.0f);
    rotate.Update(0.0f);
    EXPECT_EQ(object.GetTransform().LocalScale(), Vector3(3.0f));
    ExpectRotation(object.GetTransform().LocalRotation(), Euler(0.0f, 90.0f, 0.0f));
    EXPECT_FALSE(scale.isTransition);
    EXPECT_FALSE(rotate.isTransition);
}

TEST(MergeablePrizeBasic, ASpawnFinishesRunningTransitionsAndSwitchesTheTrailOff) {
    PoolScene s;
    auto& coin = dynamic_cast<MergeablePrizeBasic&>(s.Coins().Spawn(1, s.sink.AsPayout()));
    // The trail and both transitions are deliberately left running at release, so that the next
    // spawn has something to reset.
    coin.SetActiveTrail(true);
    EXPECT_TRUE(coin.trailRenderer->Emitting());
    coin.TransitionScaleForSlot(2.0f);
    coin.TransitionRotateForSlot();
    coin.ReleaseToPool();
    MergeablePrize& again = s.Coins().Spawn(1, s.sink.AsPayout());
    // The pool must hand back the same coin. With a fresh one the checks below would pass without
    // any reset.
    ASSERT_EQ(&again, &coin);
    EXPECT_FALSE(coin.ScaleTransitionWorking());
    EXPECT_FALSE(coin.RotateTransitionWorking());
    // Finishing means jumping to the target, here the slot scale times the factor 2, and not
    // stopping wherever the transition stood.
    ExpectVecNear(coin.GetTransform().LocalScale(), coin.scaleForSlot * 2.0f);
    EXPECT_FALSE(coin.trailRenderer->Emitting());
}

TEST(MergeablePrizeBasic, ACoinWithoutATrailWarnsAtEverySwitchIncludingTheSpawn) {
    PoolScene s;
    // The template is changed before the pool is asked for its first coin of this kind, so the
    // coin made from it has no trail either.
    auto& tmpl = dynamic_cast<MergeablePrizeBasic&>(*s.templates.coins[0]);
    tmpl.trailRenderer.Reset();
    testing_support::LogCapture log;
    auto& coin = dynamic_cast<MergeablePrizeBasic&>(s.Coins().Spawn(0, s.sink.AsPayout()));
    coin.SetActiveTrail(true);
    // The first warning comes from the spawn switching the trail off, the second from the explicit
    // call above.
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"trailRenderer is null objectName:Coin_00",
                                                     "trailRenderer is null objectName:Coin_00"}));
}

TEST(MergeablePrizeBasic, CentreOfMassIsSetAtCreationOnlyWhenOverridden) {
    PoolScene s;
    auto& tmpl = dynamic_cast<MergeablePrizeBasic&>(*s.templates.coins[2]);
    // Only this template gets the override; the coin of the next kind keeps the default and serves
    // as the comparison.
    tmpl.overrideCenterOfMass = true;
    tmpl.centerOfMass = Vector3(0.0f, -0.01f, 0.0f);
    MergeablePrize& overridden = s.Coins().Spawn(2, s.sink.AsPayout());
    ExpectVecNear(overridden.GetRigidbody()->CenterOfMass(), Vector3(0.0f, -0.01f, 0.0f));
    MergeablePrize& plain = s.Coins().Spawn(3, s.sink.AsPayout());
    ExpectVecNear(plain.GetRigidbody()->CenterOfMass(), Vector3(0.0f));
}

TEST(MergeablePrize, AMergedCoinStaysAtZeroUntilThePopGrowsItAndTheGameLookCancelsThePop) {
    PoolScene s;
    MergeablePrize& coin = s.Coins().Spawn(0, s.sink.AsPayout());
    coin.SetActivePhysics(false);
    // Hidden first, so that the visible number after the merge can only come from the merge
    // itself.
    coin.HideNumber();
    auto& pop = *coin.GetGameObject().GetComponent<MergePopAnimation>();
    int cancels = 0;
    const platform::ScopedConnection cancel = pop.OnCancel().Connect([&] { ++cancels; });

    // The factor is that of the slot the merged coin sits in, yet the scale starts at zero because
    // the pop does the growing.
    coin.OnMerge(0.8f);
    EXPECT_EQ(coin.GetTransform().LocalScale(), Vector3(0.0f));
    EXPECT_TRUE(coin.mergeNumberObj->ActiveSelf());
    EXPECT_TRUE(pop.IsPlaying());
    s.engine.Frame(0.1f);
    const Vector3 growing = coin.GetTransform().LocalScale();
    EXPECT_GT(growing.x, 0.0f);

    // Interrupts the pop halfway. If it kept running it would overwrite the game scale in later
    // frames, which is why thirty more frames run before the scale is compared.
    coin.ScaleForGame();
    EXPECT_FALSE(pop.IsPlaying());
    EXPECT_EQ(cancels, 1);
    s.engine.RunFrames(30);
    ExpectVecNear(coin.GetTransform().LocalScale(), dynamic_cast<MergeablePrizeBasic&>(coin).scaleForGame);
}

TEST(MergeablePrize, TheHighlightFollowsTheDragAndIsKilledAtSpawnAndTheNumberHiddenAtRelease) {
    PoolScene s;
    MergeablePrize& coin = s.Coins().Spawn(5, s.sink.AsPayout());
    auto& effect = *coin.GetGameObject().GetComponent<MergeableEffect>();
    // The factor 0.5 is set before the drag starts, and the highlight's end scale below is
    // expected to be multiplied by it.
    coin.ScaleForSlot(0.5f);
    coin.OnStartDragMergeable();
    EXPECT_TRUE(effect.IsPlaying());
    s.engine.Frame(0.2f);
    ExpectVecNear(effect.scalingBody->LocalScale(), effect.endScale * 0.5f);
    coin.OnEndDragMergeable();
    EXPECT_FALSE(effect.IsPlaying());

    // Highlight and number are both left on at release. The release has to hide the number, and
    // the next spawn has to stop the highlight.
    coin.OnStartDragMergeable();
    coin.ShowNumber();
    coin.ReleaseToPool();
    EXPECT_FALSE(coin.mergeNumberObj->ActiveSelf());
    // The result is not needed: the checks read the first coin's effect and rely on the pool
    // giving out that same coin again.
    s.Coins().Spawn(5, s.sink.AsPayout());
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_FALSE(effect.scalingBody->GetGameObject().ActiveSelf());
}
