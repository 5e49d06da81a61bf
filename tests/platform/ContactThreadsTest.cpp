// The contact pass's tests on worker threads: the pool runs every index of a job once, and a world
// stepped with its pairs tested on workers ends bit for bit where the same world ends tested on the
// calling thread, in a spread scene (pusher, triggers, sleepers) and in a heap crowded past the
// storage the pairs tested ahead are given.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "platform/physics/WorkerPool.h"
#include "support/BitDigest.h"

using namespace physics_test;

namespace {

void CountIndices(void* data, int begin, int end) {
    auto& counts = *static_cast<std::vector<std::atomic<int>>*>(data);
    for (int i = begin; i < end; ++i)
        counts[std::size_t(i)].fetch_add(1);
}

// Pushes a kinematic body back and forth along z.
class Shuttle : public Component {
public:
    explicit Shuttle(Rigidbody* body) : _body(body) {}

protected:
    void FixedUpdate() override {
        _time += GetEngine().Time().fixedDeltaTime;
        const float speed = std::fmod(_time, 2.0f) < 1.0f ? 0.3f : -0.3f;
        const Vector3 p = _body->GetTransform().Position();
        _body->MovePosition(p + Vector3(0.0f, 0.0f, speed * GetEngine().Time().fixedDeltaTime));
    }

private:
    Ref<Rigidbody> _body;
    float _time = 0.0f;
};

enum class Layout { Spread, Heap };

// The digest of every body's pose and velocities after `seconds` of a seeded scene.
std::uint64_t RunDigest(Layout layout, int contactThreads, float seconds) {
    Engine engine;
    engine.SetHeadlessFrameDelta(kStep);
    PhysicsWorld& world = PhysicsWorld::Attach(engine);
    world.SetContactThreads(contactThreads);
    GameObject& floor = engine.CreateObject("Floor");
    floor.GetTransform().SetPosition(Vector3(0.0f, -0.25f, 0.0f));
    floor.AddComponent<BoxCollider>().SetSize(Vector3(4.0f, 0.5f, 4.0f));
    std::mt19937 random(20270104);
    auto uniform = [&random](float from, float to) {
        return std::uniform_real_distribution<float>(from, to)(random);
    };
    if (layout == Layout::Spread) {
        GameObject& pusher = engine.CreateObject("Pusher");
        pusher.GetTransform().SetPosition(Vector3(0.0f, 0.06f, -1.2f));
        pusher.AddComponent<BoxCollider>().SetSize(Vector3(3.0f, 0.12f, 1.0f));
        auto& body = pusher.AddComponent<Rigidbody>();
        body.SetIsKinematic(true);
        pusher.AddComponent<Shuttle>(&body);
        GameObject& sensor = engine.CreateObject("Sensor");
        sensor.GetTransform().SetPosition(Vector3(0.0f, 0.05f, 1.0f));
        auto& trigger = sensor.AddComponent<BoxCollider>();
        trigger.SetSize(Vector3(3.0f, 0.1f, 0.4f));
        trigger.SetIsTrigger(true);
    } else {
        // A narrow tube: its walls and every coin in one heap of overlapping bounds.
        for (int side = 0; side < 4; ++side) {
            GameObject& wall = engine.CreateObject("Wall");
            const float x = side == 0 ? -0.25f : side == 1 ? 0.25f : 0.0f;
            const float z = side == 2 ? -0.25f : side == 3 ? 0.25f : 0.0f;
            wall.GetTransform().SetPosition(Vector3(x, 0.5f, z));
            wall.AddComponent<BoxCollider>().SetSize(side < 2 ? Vector3(0.05f, 1.0f, 0.55f)
                                                              : Vector3(0.55f, 1.0f, 0.05f));
        }
    }
    std::vector<Rigidbody*> bodies;
    const int count = layout == Layout::Spread ? 300 : 150;
    for (int i = 0; i < count; ++i) {
        const Vector3 at = layout == Layout::Spread
                               ? Vector3(uniform(-1.5f, 1.5f), uniform(0.05f, 0.8f), uniform(-1.5f, 1.5f))
                               : Vector3(uniform(-0.1f, 0.1f), uniform(0.05f, 0.9f), uniform(-0.1f, 0.1f));
        GameObject& coin = engine.CreateObject("Coin" + std::to_string(i));
        coin.GetTransform().SetPosition(at);
        coin.GetTransform().SetRotation(AngleAxis(uniform(0.0f, 360.0f), Vector3(1.0f, 0.0f, 0.0f)));
        bodies.push_back(&coin.AddComponent<Rigidbody>());
        auto& shape = coin.AddComponent<CylinderCollider>();
        shape.SetRadius(layout == Layout::Spread ? kCoinRadius : 0.08f);
        shape.SetHeight(kCoinHeight);
    }
    engine.Step();
    // Some asleep from the start, to be woken by what falls on them.
    for (std::size_t i = 0; i < bodies.size(); i += 4)
        bodies[i]->Sleep();
    engine.RunFrames(static_cast<int>(seconds / kStep + 0.5f));
    BitDigest h;
    for (Rigidbody* body : bodies) {
        const Transform& t = body->GetTransform();
        const Vector3 p = t.Position();
        const Quaternion q = t.Rotation();
        const Vector3 v = body->Velocity();
        const Vector3 w = body->AngularVelocity();
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w, v.x, v.y, v.z, w.x, w.y, w.z})
            h.Add(f);
    }
    return h.value;
}

}  // namespace

TEST(ContactWorkerPool, RunsEveryIndexOfEachJobOnceWithAnyCountOfThreads) {
    // Its workers take part in ODE's per-thread data: inside a world, as the world's own.
    Engine engine;
    PhysicsWorld::Attach(engine);
    platform::physics_detail::WorkerPool pool;
    for (int threads : {0, 1, 3, 2}) {
        SCOPED_TRACE(threads);
        pool.Start(threads);
        EXPECT_EQ(pool.Threads(), threads);
        for (int count : {0, 1, 15, 16, 17, 64, 1000, 3}) {
            std::vector<std::atomic<int>> counts(static_cast<std::size_t>(count));
            pool.Run(count, 16, &CountIndices, &counts);
            for (int i = 0; i < count; ++i)
                ASSERT_EQ(counts[std::size_t(i)].load(), 1) << "index " << i << " of " << count;
        }
    }
}

TEST(ContactThreads, AWorldEndsTheSameBitForBitWithItsPairsTestedOnWorkers) {
    struct Case {
        Layout layout;
        const char* name;
    };
    for (const Case& c : {Case{Layout::Spread, "spread, with a pusher, a trigger and sleepers"},
                          Case{Layout::Heap, "a heap crowded past the storage for its pairs"}}) {
        SCOPED_TRACE(c.name);
        const std::uint64_t alone = RunDigest(c.layout, 0, 3.0f);
        EXPECT_EQ(RunDigest(c.layout, 3, 3.0f), alone);
        EXPECT_EQ(RunDigest(c.layout, 1, 3.0f), alone);
    }
}
