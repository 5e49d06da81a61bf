/*
 * Flies prizes from where they lie to a point on the screen and checks the path, the order of the
 * finish events and what stays behind. Each test sets an aim or a duration, starts flights with
 * Play, steps the engine and compares positions with the path formula. The fixture collects each
 * prize whose finish event fires, so the tests can tell a reported ending from a silent one. With
 * the default duration of 0.5 s and frames of 0.125 s, a flight takes four steps.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../prizes/PrizeTestKit.h"
#include "content/effects/EffectAnimations.h"
#include "foundation/curves/HermitePoly.h"
#include "gameui/effects/GetCoinEffect.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/TrailRenderer.h"
#include "prizes/MergeablePrizeBasic.h"
#include "support/MathExpect.h"

using platform::Vector3;
using testing_support::ExpectNear;

namespace {

// Prizes from the authored pools on a physics world, a main camera looking along +z from z = -10,
// and the flight effect with the authored curves, stepped at 1/8 s.
struct FlightFixture : prize_test::PoolScene {
    // The base scene is constructed before these members, so its engine is ready when the world,
    // camera and effect are attached to it.
    platform::PhysicsWorld& world = platform::PhysicsWorld::Attach(engine);
    platform::Camera& camera = engine.CreateObject("Main Camera").AddComponent<platform::Camera>();
    GetCoinEffect& effect = engine.CreateObject("GetCoinEffect").AddComponent<GetCoinEffect>();
    std::vector<MovableObject*> finished;
    // Scoped connections disconnect when destroyed. Members are destroyed in reverse order, so the
    // handler is gone before the `finished` list it writes to.
    std::vector<platform::ScopedConnection> connections;

    FlightFixture() {
        engine.SetHeadlessFrameDelta(0.125f);
        camera.GetTransform().SetPosition(Vector3(0.0f, 0.0f, -10.0f));
        camera.SetMain(true);
        effect.movingCurve = content::FlightMovingCurve();
        effect.scalingCurve = content::FlightScalingCurve();
        connections.emplace_back(
            effect.OnFinishMove().Connect([this](MovableObject& prize) { finished.push_back(&prize); }));
    }
    MovableObject& Prize(const std::string& name, const Vector3& position) {
        MovableObject& prize = SpawnPrize(name);
        prize.transform().SetPosition(position);
        return prize;
    }
    MovableObject& Coin(int tier, const Vector3& position) {
        MovableObject& coin = Coins().Spawn(tier, sink.AsPayout());
        coin.transform().SetPosition(position);
        return coin;
    }
};

}  // namespace

TEST(GetCoinEffect, AFlightFollowsTheEasedHermitePathAndArrivesExactlyAtTheEndPoint) {
    FlightFixture f;
    // Flights start at game time 10.0, so a progress value that was not measured from the start of
    // the flight would jump straight to the end.
    f.engine.RunFrames(80);  // game time 10.0
    f.effect.ChangeEndScreenPos(platform::Vector2(360.0f, 1180.0f));
    // The third component is the distance from the camera: from z = -10, ten units reach the plane
    // z = 0 where the prizes lie.
    const Vector3 end = f.camera.ScreenToWorldPoint(Vector3(360.0f, 1180.0f, 10.0f));
    ExpectNear(f.effect.EndPos(), end);
    EXPECT_NEAR(f.effect.EndPos().z, 0.0f, 1e-4f) << "in the plane z = worldPosZ for a camera along +z";

    MovableObject& prize = f.Prize(content::kGoldBarName, Vector3(0.5f, -1.0f, 0.0f));
    const Vector3 start = prize.transform().Position();
    const Vector3 startScale = prize.transform().LocalScale();
    f.effect.Play(prize);
    EXPECT_TRUE(f.effect.IsPlaying());
    EXPECT_TRUE(prize.GetRigidbody()->IsKinematic()) << "physics off";

    f.engine.RunFrames(2);  // t = 0.25 / 0.5
    // The curve eases the time first, and its result is then the parameter on the Hermite path.
    // Two steps give 0.25 / 0.5 = 0.5 as the curve's input.
    const float e = f.effect.movingCurve.Evaluate(0.5f);
    ExpectNear(prize.transform().Position(), HermitePoly::GetPoint(start, end, f.effect.startPointDirection,
                                                                   f.effect.endPointDirection, e));
    ExpectNear(prize.transform().LocalScale(), startScale * f.effect.scalingCurve.Evaluate(0.5f));
    EXPECT_TRUE(f.finished.empty());

    f.engine.RunFrames(2);  // game time 10.5: arrives
    // An exact comparison, unlike the one halfway: arrival must land on the end point itself with
    // no rounding left over from the path formula.
    EXPECT_EQ(prize.transform().Position(), end);
    ExpectNear(prize.transform().LocalScale(), startScale * f.effect.scalingCurve.Evaluate(1.0f));
    EXPECT_EQ(f.finished, std::vector<MovableObject*>{&prize});
    EXPECT_FALSE(f.effect.IsPlaying());
    EXPECT_TRUE(prize.GetRigidbody()->IsKinematic()) << "the prize stays out of the physics after arrival";
}

TEST(GetCoinEffect, ACoinShowsItsTrailInFlight) {
    FlightFixture f;
    // The cast is unchecked and relies on the coin pool holding this prize type. The trail belongs
    // to the coin, and it must be off before the flight for the check to prove anything.
    auto& coin = static_cast<MergeablePrizeBasic&>(f.Coin(1, Vector3(0.0f)));
    EXPECT_FALSE(coin.trailRenderer->Emitting());
    f.effect.Play(coin);
    EXPECT_TRUE(coin.trailRenderer->Emitting());
}

TEST(GetCoinEffect, FlightsEndInTaskOrderAndThoseWhosePrizeIsBackInItsPoolEndAtTheNextStep) {
    FlightFixture f;
    MovableObject& first = f.Prize(content::kGoldBarName, Vector3(-1.0f, 0.0f, 0.0f));
    MovableObject& second = f.Prize(content::kDuckName, Vector3(1.0f, 0.0f, 0.0f));
    MovableObject& returned = f.Coin(0, Vector3(0.0f));
    MovableObject& destroyed = f.Coin(1, Vector3(0.0f));
    for (MovableObject* p : {&first, &second, &returned, &destroyed})
        f.effect.Play(*p);
    f.engine.Step();
    // Both prizes drop out after the first of four steps. The one back in its pool is still
    // reported at the next step, while the destroyed one has nothing left to report.
    returned.ReleaseToPool();
    f.engine.Destroy(destroyed.GetGameObject());
    f.engine.Step();
    EXPECT_EQ(f.finished, std::vector<MovableObject*>{&returned}) << "a destroyed prize leaves silently";
    EXPECT_EQ(f.effect.MoveTasks().size(), 2u);
    // Steps three and four complete the 0.5 s for the two remaining flights. They end in the same
    // frame and report in the order they were started.
    f.engine.RunFrames(2);
    EXPECT_EQ(f.finished, (std::vector<MovableObject*>{&returned, &first, &second}));
}

TEST(GetCoinEffect, ClearDropsEveryFlightSilentlyAndLeavesThePrizesWhereTheyAre) {
    FlightFixture f;
    MovableObject& prize = f.Prize(content::kGoldBarName, Vector3(0.0f, -2.0f, 0.0f));
    f.effect.Play(prize);
    // Starting the same prize again adds a flight instead of replacing the first, so Clear has to
    // remove both.
    f.effect.Play(prize);  // twice: two flights
    EXPECT_EQ(f.effect.MoveTasks().size(), 2u);
    f.engine.Step();
    const Vector3 where = prize.transform().Position();
    f.effect.Clear();
    EXPECT_FALSE(f.effect.IsPlaying());
    // Eight steps are 1.0 s, twice the length of a flight, so anything that survived Clear would
    // have arrived by now.
    f.engine.RunFrames(8);
    EXPECT_TRUE(f.finished.empty());
    EXPECT_EQ(prize.transform().Position(), where);
    EXPECT_TRUE(prize.GetRigidbody()->IsKinematic());
}

TEST(GetCoinEffect, StoppedGameTimeHoldsTheFlightAndANonPositiveDurationArrivesAtOnce) {
    {
        FlightFixture f;
        MovableObject& prize = f.Prize(content::kGoldBarName, Vector3(0.0f, -2.0f, 0.0f));
        f.effect.Play(prize);
        // Frames go on but game time does not, so progress stays at zero and the prize keeps its
        // starting place.
        f.engine.SetTimeScale(0.0f);
        f.engine.RunFrames(20);
        EXPECT_TRUE(f.finished.empty());
        ExpectNear(prize.transform().Position(), Vector3(0.0f, -2.0f, 0.0f));
    }
    // Dividing by a duration of zero gives NaN or infinity, and a negative one gives negative
    // progress. Both have to count as already finished, with a valid scale and the exact end
    // point.
    for (float duration : {0.0f, -1.0f}) {
        FlightFixture f;
        f.effect.moveDduration = duration;
        MovableObject& prize = f.Prize(content::kGoldBarName, Vector3(0.0f, -2.0f, 0.0f));
        f.effect.Play(prize);
        f.engine.Step();
        EXPECT_EQ(f.finished.size(), 1u);
        EXPECT_EQ(prize.transform().Position(), f.effect.EndPos());
        EXPECT_FALSE(std::isnan(prize.transform().LocalScale().x));
    }
}

TEST(GetCoinEffect, ReAimingBendsTheRestOfThePathTowardTheNewEndPoint) {
    FlightFixture f;
    f.effect.ChangeEndScreenPos(platform::Vector2(100.0f, 1000.0f));
    MovableObject& prize = f.Prize(content::kGoldBarName, Vector3(0.0f, -2.0f, 0.0f));
    const Vector3 start = prize.transform().Position();
    f.effect.Play(prize);
    f.engine.Step();
    // The aim changes at a quarter of the flight. The expected point below uses the original start
    // with the new end, so the path is not restarted from the prize's current position.
    f.effect.ChangeEndScreenPos(platform::Vector2(620.0f, 1000.0f));
    const Vector3 end = f.effect.EndPos();
    f.engine.Step();
    const float e = f.effect.movingCurve.Evaluate(0.5f);
    ExpectNear(prize.transform().Position(), HermitePoly::GetPoint(start, end, f.effect.startPointDirection,
                                                                   f.effect.endPointDirection, e));
    f.engine.RunFrames(2);
    EXPECT_EQ(prize.transform().Position(), end);
}

TEST(GetCoinEffect, HandlersMayStartAndClearFlightsWhileTheStepRuns) {
    FlightFixture f;
    MovableObject& a = f.Prize(content::kGoldBarName, Vector3(0.0f));
    MovableObject& b = f.Prize(content::kDuckName, Vector3(1.0f));
    MovableObject& late = f.Coin(0, Vector3(2.0f));
    // With no duration each flight ends in the step that first advances it, so everything in this
    // test happens inside one Step().
    f.effect.moveDduration = 0.0f;
    // This handler changes the task list while the effect is working through it. The step must not
    // rely on iterators or a count taken before the event.
    const platform::ScopedConnection finish = f.effect.OnFinishMove().Connect([&](MovableObject& prize) {
        if (&prize == &a) {
            f.effect.Clear();     // b's flight is dropped
            f.effect.Play(late);  // and this one is advanced in the same step
        }
    });
    f.effect.Play(a);
    f.effect.Play(b);
    f.engine.Step();
    // b is missing because it was cleared before its turn, and late is present because a flight
    // added during the step is still reached by it.
    EXPECT_EQ(f.finished, (std::vector<MovableObject*>{&a, &late}));
    EXPECT_FALSE(f.effect.IsPlaying());
}

TEST(GetCoinEffect, WithoutAMainCameraTheEndPointKeepsItsLastValue) {
    FlightFixture f;
    f.effect.ChangeEndScreenPos(platform::Vector2(360.0f, 640.0f));
    // The aim is stored before the camera is destroyed. The second target is a different screen
    // point, so any recalculation would show as a changed end position.
    const Vector3 aimed = f.effect.EndPos();
    f.engine.Destroy(f.camera.GetGameObject());
    f.effect.ChangeEndScreenPos(platform::Vector2(0.0f, 0.0f));
    EXPECT_EQ(f.effect.EndPos(), aimed);
}
