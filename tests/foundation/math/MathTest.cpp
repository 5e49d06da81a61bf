/*
 * Pins the range-mapping helpers and the step-by-step motion of SimplePhysics. The physics tests
 * give an object a Ref to a transform, set its fields, call Update with a time step and then
 * compare the velocity and the position with values worked out by hand. Update changes the
 * velocity first, through gravity, drag and the speed limit, and then moves the transform by the
 * result. The transforms belong to an Engine local to the test, which has to outlive their use.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/math/MathMapUtil.h"
#include "foundation/math/SimplePhysics.h"
#include "platform/scene/Engine.h"
#include "support/MathExpect.h"

using platform::Vector3;
using testing_support::ExpectNear;

TEST(MathMapUtil, MapsWithoutClampingAndEmptyRangesGiveTheStart) {
    struct Case {
        float got, expected;
    };
    // Map takes the value, the source range and then the target range. For 15 in 0 to 10 the
    // fraction is 1.5, giving 100 + 1.5 * 100 = 250. An empty source range such as 3 to 3 would
    // divide by zero, so the start of the target is returned. Standardization is the way back from
    // a fraction: -1 in 10 to 20 gives 10 - 10 = 0.
    const Case cases[] = {
        {MathMapUtil::Map(5, 0, 10, 100, 200), 150},
        {MathMapUtil::Map(15, 0, 10, 100, 200), 250},
        {MathMapUtil::Map(-5, 0, 10, 100, 200), 50},
        {MathMapUtil::Map(5, 10, 0, 100, 200), 150},  // a reversed source range
        {MathMapUtil::Map(7, 3, 3, 100, 200), 100},
        {MathMapUtil::Normalize(3, 3, 3), 0},
        {MathMapUtil::Normalize(15, 10, 20), 0.5f},
        {MathMapUtil::Normalize(25, 10, 20), 1.5f},
        {MathMapUtil::Standardization(0.5f, 10, 20), 15},
        {MathMapUtil::Standardization(-1, 10, 20), 0},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(c.got, c.expected);
}

TEST(SimplePhysics, FallsFromRestMovingByTheNewVelocity) {
    platform::Engine engine;
    platform::Transform& body = engine.CreateObject("body").GetTransform();
    body.SetPosition({1, 2, 3});
    Lib::SimplePhysics physics;
    physics.transform = platform::Ref<platform::Transform>(&body);
    physics.Update(0.1f);
    // One step of 0.1 under a gravity of 9.8 gives -0.98, and the move is -0.98 * 0.1 = -0.098.
    // Moving by the old velocity would have left the body at y = 2.
    ExpectNear(physics.velocity, {0, -0.98f, 0});
    ExpectNear(body.Position(), {1, 2 - 0.098f, 3});
    // The time scale scales the whole step, the move included.
    physics.Reset();
    // The scaled step is 2 * 0.05 = 0.1, so the fall repeats the first one exactly. Reset has put
    // the velocity back to zero but keeps the transform, so the second move adds to the first.
    physics.timeScale = 2;
    physics.Update(0.05f);
    ExpectNear(physics.velocity, {0, -0.98f, 0});
    ExpectNear(body.Position(), {1, 2 - 2 * 0.098f, 3});
}

TEST(SimplePhysics, MovesTheLocalOrTheWorldPosition) {
    platform::Engine engine;
    platform::Transform& parent = engine.CreateObject("parent").GetTransform();
    parent.SetLocalScale({2, 2, 2});
    parent.SetPosition({10, 0, 0});
    platform::Transform& body = engine.CreateObject("body", &parent).GetTransform();
    for (bool local : {false, true}) {
        // Both rounds share one body, so it goes back to the parent's origin, which is {10, 0, 0}
        // in the world.
        body.SetLocalPosition({0, 0, 0});
        Lib::SimplePhysics physics;
        physics.gravity = 0;
        physics.velocity = {1, 0, 0};
        physics.updateOnLocal = local;
        physics.transform = platform::Ref<platform::Transform>(&body);
        physics.Update(1);
        // One unit locally is two in the world under the scaled parent.
        if (local) {
            ExpectNear(body.LocalPosition(), {1, 0, 0});
        } else {
            // A world move of 1 ends at x = 11. Applied locally, the same move would end at x = 12
            // because of the parent's scale.
            ExpectNear(body.Position(), {11, 0, 0});
        }
    }
}

TEST(SimplePhysics, DragIsClampedAndAFullStopDoesNotMove) {
    struct Case {
        float drag, dt, factor;
    };
    // The factor is 1 - drag * dt, with the drag held to 0..1 first and the result kept at 0 or
    // above. A drag of 0.5 over 0.5 leaves 0.75; a drag of 1 over 3 would give -2 and becomes 0.
    const Case cases[] = {
        {0.5f, 0.5f, 0.75f}, {2.0f, 0.5f, 0.5f},  // above 1 acts as 1
        {-1.0f, 0.5f, 1.0f},                      // below 0 acts as 0
        {1.0f, 1.0f, 0.0f},  {1.0f, 3.0f, 0.0f},  // the factor stops at 0, never reverses
    };
    platform::Engine engine;
    platform::Transform& body = engine.CreateObject("body").GetTransform();
    for (const Case& c : cases) {
        body.SetPosition({0, 0, 0});
        Lib::SimplePhysics physics;
        physics.gravity = 0;
        physics.drag = c.drag;
        physics.velocity = {4, 0, 0};
        physics.transform = platform::Ref<platform::Transform>(&body);
        physics.Update(c.dt);
        ExpectNear(physics.velocity, {4 * c.factor, 0, 0});
        // The move uses the velocity after drag: for the first case 0.5 * 4 * 0.75 = 1.5.
        ExpectNear(body.Position(), {c.dt * 4 * c.factor, 0, 0});
    }
}

TEST(SimplePhysics, SpeedLimitKeepsTheDirection) {
    struct Case {
        Vector3 velocity;
        float limit;
        Vector3 expected;
    };
    // {12, 16, 0} has length 20, so a limit of 10 halves both components. With a limit of 0 or
    // less the result is a plain zero vector.
    const Case cases[] = {
        {{12, 16, 0}, 10, {6, 8, 0}},
        {{6, 8, 0}, 10, {6, 8, 0}},  // exactly at the limit: left alone
        {{0, 0, 3}, 0, {0, 0, 0}},
        {{3, 4, 0}, -5, {0, 0, 0}},  // a negative limit stops, it never turns the mass round
    };
    for (const Case& c : cases) {
        Lib::SimplePhysics physics;  // no transform: the velocity is still integrated
        physics.gravity = 0;
        physics.limitSpeed = c.limit;
        physics.velocity = c.velocity;
        physics.Update(0.1f);
        ExpectNear(physics.velocity, c.expected);
    }
}

TEST(SimplePhysics, FrameUpdateUsesTheFrameDeltaAndADestroyedTransformIsLeftAlone) {
    platform::Engine engine;
    engine.SetHeadlessFrameDelta(0.1f);
    // One frame is run first so that the engine has a frame delta of 0.1 for Update(engine) to
    // read.
    engine.Step();
    platform::GameObject& object = engine.CreateObject("body");
    Lib::SimplePhysics physics;
    physics.transform = platform::Ref<platform::Transform>(&object.GetTransform());
    physics.Update(engine);
    ExpectNear(physics.velocity, {0, -0.98f, 0});
    ExpectNear(object.GetTransform().Position(), {0, -0.098f, 0});
    engine.Destroy(object);
    // The Ref now names a destroyed transform. The velocity still gains another -0.98, but nothing
    // is moved; the object reference must not be used from here on.
    physics.Update(0.1f);
    ExpectNear(physics.velocity, {0, -1.96f, 0});
}
