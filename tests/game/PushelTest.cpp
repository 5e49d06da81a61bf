#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/pushel/Pushel.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "support/MathExpect.h"

using platform::Engine;
using platform::GameObject;
using platform::Vector3;

namespace {

// A pusher object placed and turned in the world, with its floor as a direct child.
struct PusherScene {
    Engine engine;
    GameObject& pushelObject = engine.CreateObject("Pushel");
    GameObject& floorObject = engine.CreateObject("PushelFloor", &pushelObject.GetTransform());
    Pushel* pushel = nullptr;
    const Vector3 start{0.1f, 0.05f, 0.3f};

    PusherScene(float moveDistance, float speed) {
        platform::PhysicsWorld::Attach(engine);
        pushelObject.GetTransform().SetPosition(Vector3(1.0f, 0.5f, 2.0f));
        pushelObject.GetTransform().SetLocalEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
        floorObject.GetTransform().SetLocalPosition(start);
        auto& body = floorObject.AddComponent<platform::Rigidbody>();
        body.SetIsKinematic(true);
        floorObject.AddComponent<platform::BoxCollider>().SetSize(Vector3(1.96f, 0.1f, 1.0f));
        pushel = &pushelObject.AddComponent<Pushel>();
        pushel->floor = platform::MakeRef(&body);
        pushel->moveDistance = moveDistance;
        pushel->speed = speed;
    }
};

}  // namespace

TEST(Pushel, TheFloorFollowsTheSineStrokeAlongThePushersOwnLocalZ) {
    struct Case {
        float moveDistance, speed;
    };
    // The defaults (0.4, 1): the offset at physics time t is 0.2 + 0.2 sin t.
    for (const Case c : {Case{Pushel().moveDistance, Pushel().speed}, Case{1.0f, 2.5f}}) {
        SCOPED_TRACE(c.moveDistance);
        PusherScene s(c.moveDistance, c.speed);
        for (int frames : {2, 30, 100, 400}) {  // the first frame of 1/60 s takes no physics step
            s.engine.RunFrames(frames);
            const float t = s.pushel->ElapsedTime();
            EXPECT_NEAR(t, static_cast<float>(s.engine.Time().fixedTime), 1e-4f);
            const float offset = c.moveDistance * (0.5f + 0.5f * std::sin(t * c.speed));
            const Vector3 local = s.floorObject.GetTransform().LocalPosition();
            EXPECT_NEAR(local.z, s.start.z - offset, 1e-4f) << "at physics time " << t;
            EXPECT_NEAR(local.x, s.start.x, 1e-4f);
            EXPECT_NEAR(local.y, s.start.y, 1e-4f);
        }
    }
}

// A level built mid-stroke lays what rides on the floor by the floor's displacement: it must be
// where the floor stands, in world space, on a turned pusher too, and nothing before the first step.
TEST(Pushel, TheFloorsDisplacementIsFromItsStartToWhereItStands) {
    PusherScene s(Pushel().moveDistance, Pushel().speed);
    const Vector3 startWorld = s.pushelObject.GetTransform().TransformPoint(s.start);
    for (int frames : {0, 1, 2, 30, 100, 400}) {
        s.engine.RunFrames(frames);
        SCOPED_TRACE(s.pushel->ElapsedTime());
        const Vector3 expected = s.floorObject.GetTransform().Position() - startWorld;
        const Vector3 displacement = s.pushel->FloorDisplacement();
        EXPECT_NEAR(displacement.x, expected.x, 1e-4f);
        EXPECT_NEAR(displacement.y, expected.y, 1e-4f);
        EXPECT_NEAR(displacement.z, expected.z, 1e-4f);
    }
    EXPECT_GT(std::abs(s.pushel->FloorDisplacement().x), 0.1f) << "the turned pusher strokes along world x";
}

// The floor's velocity is how fast it goes between steps, over the stroke's points of rest and speed.
TEST(Pushel, TheFloorsVelocityIsHowFastItMoves) {
    PusherScene s(Pushel().moveDistance, Pushel().speed);
    EXPECT_EQ(s.pushel->FloorVelocity(), Vector3(0.0f)) << "before the first step it stands";
    const float dt = static_cast<float>(s.engine.Time().fixedDeltaTime);
    s.engine.RunFrames(3);  // the first step jumps the floor from its start to the middle of the stroke
    ASSERT_GT(s.pushel->ElapsedTime(), 0.0f);
    float fastest = 0.0f;
    for (int step = 0; step < 400; ++step) {
        const Vector3 before = s.floorObject.GetTransform().Position();
        s.engine.RunFrames(1);
        const Vector3 after = s.floorObject.GetTransform().Position();
        if (after == before)
            continue;  // a frame without a physics step
        // The velocity is the one at the end of the step; the step's mean speed lies within a
        // step's change of it (the floor's acceleration is at most 0.2 units/s^2).
        const Vector3 mean = (after - before) / dt;
        SCOPED_TRACE(s.pushel->ElapsedTime());
        testing_support::ExpectNear(s.pushel->FloorVelocity(), mean, 0.01f);
        fastest = std::max(fastest, std::abs(mean.x));
    }
    EXPECT_GT(fastest, 0.15f) << "the steps reach the middle of the stroke";
}
