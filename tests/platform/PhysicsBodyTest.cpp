// Rigid bodies on real ODE: resting and sleeping, kinematic pushing, forces, centre of mass, and
// taking bodies in and out of the simulation.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <vector>

#include "PhysicsTestScene.h"

using namespace physics_test;

namespace {

// Moves a kinematic body along z at a constant speed during a window of physics time.
class Sweeper : public Component {
public:
    Sweeper(Rigidbody* body, float speed, float from, float until)
        : _body(body), _speed(speed), _from(from), _until(until) {}

protected:
    void FixedUpdate() override {
        _time += GetEngine().Time().fixedDeltaTime;
        if (_time <= _from || _time > _until)
            return;
        const Vector3 p = _body->GetTransform().Position();
        _body->MovePosition(p + Vector3(0.0f, 0.0f, _speed * GetEngine().Time().fixedDeltaTime));
    }

private:
    Ref<Rigidbody> _body;
    float _speed;
    float _from;
    float _until;
    float _time = 0.0f;
};

float Tilt(const Transform& t) {
    return std::acos(std::clamp(glm::dot(t.Up(), Vector3(0, 1, 0)), -1.0f, 1.0f));
}

}  // namespace

class PhysicsBody : public PhysicsScene {};

TEST_F(PhysicsBody, DroppedCoinSettlesFlatOnTheFloorAndFallsAsleep) {
    struct Case {
        const char* name;
        Vector3 position;
        Vector3 euler;
    };
    const Case cases[] = {
        {"flat from the drop line", {0.0f, 0.98f, 0.0f}, {0.0f, 0.0f, 0.0f}},
        {"tilted", {0.3f, 0.6f, -0.2f}, {35.0f, 10.0f, 20.0f}},
        {"leaning on its edge", {-0.4f, 0.3f, 0.4f}, {80.0f, 0.0f, 0.0f}},
    };
    Floor();
    std::vector<Ref<Rigidbody>> coins;
    for (const Case& c : cases) {
        GameObject& coin = Coin(c.position, c.name);
        coin.GetTransform().SetRotation(Euler(c.euler));
        coins.emplace_back(coin.GetComponent<Rigidbody>());
    }
    ASSERT_TRUE(RunUntil(8.0f, [&] { return world.AwakeBodyCount() == 0; }))
        << world.AwakeBodyCount() << " bodies still awake";
    for (std::size_t i = 0; i < coins.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const Transform& t = coins[i]->GetTransform();
        EXPECT_TRUE(coins[i]->IsSleeping());
        EXPECT_NEAR(t.Position().y, kCoinHeight * 0.5f, 0.002f);
        EXPECT_LT(Tilt(t), 0.05f);
    }
    // Asleep it stays put.
    const Vector3 before = coins[0]->GetTransform().Position();
    RunSeconds(1.0f);
    EXPECT_EQ(coins[0]->GetTransform().Position(), before);
}

TEST_F(PhysicsBody, FastThinBodiesStopAtWhatTheyHitInsteadOfSinkingInOrPassingThrough) {
    // A thin wall 2 cm thick and a coin thrown at it edge first at 20 units per second (40 cm per
    // step: from clear before the wall to clear past it in one step), and a coin dropped flat from the
    // drop line onto the board. Without the sweep the thrown coin passes the wall and the dropped one
    // is found deep in the board before it pops out.
    struct Case {
        bool continuous;
        bool wallHolds;
        bool staysOutOfTheBoard;
    };
    for (const Case& c : {Case{true, true, true}, Case{false, false, false}}) {
        SCOPED_TRACE(c.continuous ? "continuous" : "discrete");
        world.SetContinuousCollision(c.continuous);
        GameObject& floor = Floor();
        GameObject& wall = engine.CreateObject("Wall");
        wall.GetTransform().SetPosition(Vector3(2.0f, 0.5f, 0.0f));
        wall.AddComponent<BoxCollider>().SetSize(Vector3(0.02f, 1.0f, 2.0f));
        GameObject& thrown = Coin(Vector3(1.45f, 0.5f, 0.0f), "Thrown");
        thrown.GetTransform().SetRotation(Euler(90.0f, 0.0f, 0.0f));  // standing, its face toward z
        auto& body = *thrown.GetComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetVelocity(Vector3(20.0f, 0.0f, 0.0f));
        GameObject& dropped = Coin(Vector3(-1.0f, 0.98f, 0.0f), "Dropped");
        float lowest = 1.0f;
        for (int i = 0; i < 60; ++i) {
            engine.Step();
            lowest = std::min(lowest, dropped.GetTransform().Position().y);
        }
        EXPECT_EQ(thrown.GetTransform().Position().x < 2.0f, c.wallHolds)
            << thrown.GetTransform().Position().x;
        EXPECT_EQ(lowest > kCoinHeight * 0.5f - 0.01f, c.staysOutOfTheBoard) << lowest;
        EXPECT_NEAR(dropped.GetTransform().Position().y, kCoinHeight * 0.5f, 0.002f)
            << "either way it ends on top";
        for (GameObject* o : {&floor, &wall, &thrown, &dropped})
            engine.Destroy(*o);
        engine.Step();
    }
}

TEST_F(PhysicsBody, MovingKinematicPusherWakesAndShovesARowOfSleepingCoins) {
    Floor();
    GameObject& pusher = engine.CreateObject("Pusher");
    pusher.GetTransform().SetPosition(Vector3(0.0f, 0.1f, -0.5f));
    auto& pusherBody = pusher.AddComponent<Rigidbody>();
    pusherBody.SetIsKinematic(true);
    pusher.AddComponent<BoxCollider>().SetSize(Vector3(1.5f, 0.2f, 0.2f));
    std::vector<Ref<Rigidbody>> row;
    for (int i = 0; i < 5; ++i)
        row.emplace_back(
            Coin(Vector3(-0.5f + 0.25f * i, kCoinHeight * 0.5f + 0.002f, -0.25f)).GetComponent<Rigidbody>());
    ASSERT_TRUE(RunUntil(5.0f, [&] { return world.AwakeBodyCount() == 0; }));
    std::vector<float> startZ;
    for (auto& coin : row)
        startZ.push_back(coin->GetTransform().Position().z);

    // 0.5 units forward over one second: the face starts 0.05 behind the coins' back edges.
    pusher.AddComponent<Sweeper>(&pusherBody, 0.5f, 0.0f, 1.0f);
    RunSeconds(1.0f);
    EXPECT_NEAR(pusher.GetTransform().Position().z, 0.0f, 1e-3f);
    for (std::size_t i = 0; i < row.size(); ++i) {
        SCOPED_TRACE(i);
        const Transform& t = row[i]->GetTransform();
        // Pushed ahead of the face (face at z 0.1, coin centre a radius beyond), not run over.
        EXPECT_GT(t.Position().z - startZ[i], 0.3f);
        EXPECT_GE(t.Position().z, 0.1f + kCoinRadius - 0.02f);
        EXPECT_LT(t.Position().y, 0.05f);
    }
}

TEST_F(PhysicsBody, KinematicMoveReachesTheTargetAtTheStepAndIgnoresGravityAndBlows) {
    GameObject& box = engine.CreateObject("Kinematic");
    auto& body = box.AddComponent<Rigidbody>();
    box.AddComponent<BoxCollider>();
    body.SetIsKinematic(true);
    const Vector3 target(1.0f, 2.0f, 3.0f);
    const Quaternion turn = Euler(0.0f, 30.0f, 0.0f);
    body.MovePosition(target);
    body.MoveRotation(turn);
    EXPECT_EQ(box.GetTransform().Position(), Vector3(0.0f)) << "a move waits for the step";
    engine.Step();
    EXPECT_EQ(box.GetTransform().Position(), target);
    EXPECT_NEAR(glm::dot(box.GetTransform().Rotation(), turn), 1.0f, 1e-6f);
    body.AddForce(Vector3(0.0f, 1000.0f, 0.0f));
    RunSeconds(1.0f);
    EXPECT_EQ(box.GetTransform().Position(), target);
    EXPECT_EQ(body.Velocity(), Vector3(0.0f));

    // A falling dynamic coin lands on it and rests there; the kinematic box does not give way.
    GameObject& coin = Coin(target + Vector3(0.0f, 0.8f, 0.0f));
    ASSERT_TRUE(RunUntil(5.0f, [&] { return coin.GetComponent<Rigidbody>()->IsSleeping(); }));
    EXPECT_NEAR(coin.GetTransform().Position().y, target.y + 0.5f + kCoinHeight * 0.5f, 0.005f);
    EXPECT_EQ(box.GetTransform().Position(), target);
}

TEST_F(PhysicsBody, ForceAndTorqueActOverTheComingStepOnly) {
    world.SetGravity(Vector3(0.0f));
    GameObject& ball = engine.CreateObject("Ball");
    auto& body = ball.AddComponent<Rigidbody>();
    body.SetMass(2.0f);
    body.SetAngularDrag(0.0f);
    ball.AddComponent<SphereCollider>().SetRadius(0.5f);
    body.AddForce(Vector3(10.0f, 0.0f, 0.0f));
    body.AddTorque(Vector3(0.0f, 1.0f, 0.0f));
    engine.Step();
    // dv = F / m × dt; dw = T / I × dt with I = 2/5 m r² for the sphere.
    EXPECT_NEAR(body.Velocity().x, 10.0f / 2.0f * kStep, 1e-5f);
    EXPECT_NEAR(body.AngularVelocity().y, 1.0f / (0.4f * 2.0f * 0.25f) * kStep, 1e-4f);
    const Vector3 v = body.Velocity();
    RunSeconds(0.2f);
    EXPECT_NEAR(body.Velocity().x, v.x, 1e-6f) << "the force was not applied again";
}

TEST_F(PhysicsBody, SleepingBodyWakesOnVelocityForceAndWakeUp) {
    Floor();
    GameObject& coin = Coin(Vector3(0.0f, 0.2f, 0.0f));
    auto& body = *coin.GetComponent<Rigidbody>();
    ASSERT_TRUE(RunUntil(5.0f, [&] { return body.IsSleeping(); }));
    body.SetVelocity(Vector3(0.5f, 0.0f, 0.0f));
    EXPECT_FALSE(body.IsSleeping());
    engine.Step();
    EXPECT_GT(coin.GetTransform().Position().x, 0.0f);
    ASSERT_TRUE(RunUntil(5.0f, [&] { return body.IsSleeping(); }));
    body.AddForce(Vector3(0.0f, 30.0f, 0.0f));
    EXPECT_FALSE(body.IsSleeping());
    engine.Step();
    EXPECT_GT(coin.GetTransform().Position().y, kCoinHeight * 0.5f + 0.001f);
    ASSERT_TRUE(RunUntil(5.0f, [&] { return body.IsSleeping(); }));
    body.WakeUp();
    EXPECT_FALSE(body.IsSleeping());
    body.Sleep();
    EXPECT_TRUE(body.IsSleeping());
}

TEST_F(PhysicsBody, CentreOfMassFollowsTheCollidersUntilSetAndDecidesWhichWayABoardTips) {
    // A board balanced on a narrow ridge: with its centre of mass moved to one end it tips that way.
    GameObject& ridge = engine.CreateObject("Ridge");
    ridge.GetTransform().SetPosition(Vector3(0.0f, 0.25f, 0.0f));
    ridge.AddComponent<BoxCollider>().SetSize(Vector3(0.02f, 0.5f, 1.0f));
    Floor();
    for (float side : {-1.0f, 1.0f}) {
        SCOPED_TRACE(side);
        GameObject& board = engine.CreateObject("Board");
        board.GetTransform().SetPosition(Vector3(0.0f, 0.5f + 0.025f, 0.0f));
        auto& body = board.AddComponent<Rigidbody>();
        board.AddComponent<BoxCollider>().SetSize(Vector3(1.0f, 0.05f, 0.3f));
        EXPECT_NEAR(glm::length(body.CenterOfMass()), 0.0f, 1e-6f);
        body.SetCenterOfMass(Vector3(0.3f * side, 0.0f, 0.0f));
        EXPECT_EQ(board.GetTransform().Position(), Vector3(0.0f, 0.525f, 0.0f)) << "setting it moves nothing";
        RunSeconds(1.5f);
        const Vector3 end = board.GetTransform().TransformPoint(Vector3(0.5f * side, 0.0f, 0.0f));
        EXPECT_LT(end.y, 0.2f) << "the heavy end went down";
        engine.Destroy(board);
        engine.Step();
    }

    // Two spheres on child objects: the centre is their volume-weighted middle, and the body rests on
    // both of them.
    GameObject& pair = engine.CreateObject("Pair");
    pair.GetTransform().SetPosition(Vector3(0.0f, 1.0f, 1.0f));
    auto& body = pair.AddComponent<Rigidbody>();
    GameObject& big = engine.CreateObject("Big", &pair.GetTransform());
    big.GetTransform().SetLocalPosition(Vector3(-0.3f, 0.0f, 0.0f));
    big.AddComponent<SphereCollider>().SetRadius(0.2f);
    GameObject& small = engine.CreateObject("Small", &pair.GetTransform());
    small.GetTransform().SetLocalPosition(Vector3(0.3f, 0.1f, 0.0f));
    small.AddComponent<SphereCollider>().SetRadius(0.1f);
    const float wBig = 8.0f, wSmall = 1.0f;  // volumes go with r³
    EXPECT_NEAR(body.CenterOfMass().x, (-0.3f * wBig + 0.3f * wSmall) / (wBig + wSmall), 1e-4f);
    EXPECT_NEAR(body.CenterOfMass().y, 0.1f * wSmall / (wBig + wSmall), 1e-4f);
    ASSERT_TRUE(RunUntil(6.0f, [&] { return body.IsSleeping(); }));
    EXPECT_NEAR(big.GetTransform().Position().y, 0.2f, 0.01f);
    EXPECT_NEAR(small.GetTransform().Position().y, 0.1f, 0.01f);
}

TEST_F(PhysicsBody, DisabledOrInactiveBodyLeavesTheSimulationAndReturnsAtItsTransform) {
    Floor();
    GameObject& coin = Coin(Vector3(0.0f, 0.5f, 0.0f));
    auto& body = *coin.GetComponent<Rigidbody>();
    EXPECT_EQ(world.BodyCount(), 1);
    struct Case {
        const char* name;
        void (*off)(GameObject&, Rigidbody&);
        void (*on)(GameObject&, Rigidbody&);
    };
    const Case cases[] = {
        {"component", [](GameObject&, Rigidbody& b) { b.SetEnabled(false); },
         [](GameObject&, Rigidbody& b) { b.SetEnabled(true); }},
        {"object", [](GameObject& o, Rigidbody&) { o.SetActive(false); },
         [](GameObject& o, Rigidbody&) { o.SetActive(true); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        coin.GetTransform().SetPosition(Vector3(0.0f, 0.5f, 0.0f));
        body.SetVelocity(Vector3(0.0f));
        c.off(coin, body);
        EXPECT_EQ(world.BodyCount(), 0);
        RunSeconds(0.5f);
        EXPECT_EQ(coin.GetTransform().Position(), Vector3(0.0f, 0.5f, 0.0f)) << "not simulated";
        coin.GetTransform().SetPosition(Vector3(0.5f, 0.3f, 0.0f));
        c.on(coin, body);
        EXPECT_EQ(world.BodyCount(), 1);
        EXPECT_FALSE(body.IsSleeping());
        ASSERT_TRUE(RunUntil(5.0f, [&] { return body.IsSleeping(); }));
        EXPECT_NEAR(coin.GetTransform().Position().x, 0.5f, 0.02f);
        EXPECT_NEAR(coin.GetTransform().Position().y, kCoinHeight * 0.5f, 0.002f);
    }
}

TEST_F(PhysicsBody, MovedTransformTeleportsTheBodyAndWakesIt) {
    Floor();
    GameObject& coin = Coin(Vector3(0.0f, 0.1f, 0.0f));
    auto& body = *coin.GetComponent<Rigidbody>();
    ASSERT_TRUE(RunUntil(5.0f, [&] { return body.IsSleeping(); }));
    coin.GetTransform().SetPosition(Vector3(1.0f, 0.5f, 1.0f));
    engine.Step();
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_NEAR(coin.GetTransform().Position().x, 1.0f, 1e-4f);
    EXPECT_LT(coin.GetTransform().Position().y, 0.5f) << "falls from the new place";
}

TEST_F(PhysicsBody, CopiedCoinTemplateSimulatesWithItsSettings) {
    Floor();
    GameObject& original = Coin(Vector3(0.0f, 0.5f, 0.0f), "Template");
    original.GetComponent<Rigidbody>()->SetMass(3.0f);
    original.GetComponent<CylinderCollider>()->SetFriction(0.7f);
    original.SetActive(false);
    GameObject& copy = engine.Instantiate(original);
    EXPECT_EQ(world.BodyCount(), 0);
    copy.SetActive(true);
    EXPECT_EQ(world.BodyCount(), 1);
    EXPECT_EQ(copy.GetComponent<Rigidbody>()->Mass(), 3.0f);
    EXPECT_EQ(copy.GetComponent<CylinderCollider>()->Friction(), 0.7f);
    EXPECT_EQ(copy.GetComponent<CylinderCollider>()->AttachedRigidbody(), copy.GetComponent<Rigidbody>());
    ASSERT_TRUE(RunUntil(5.0f, [&] { return copy.GetComponent<Rigidbody>()->IsSleeping(); }));
    EXPECT_NEAR(copy.GetTransform().Position().y, kCoinHeight * 0.5f, 0.002f);
    EXPECT_EQ(original.GetTransform().Position().y, 0.5f);
}

TEST_F(PhysicsBody, DestroyingBodiesAndCollidersMidRunIsSafe) {
    Floor();
    std::vector<GameObject*> coins;
    for (int i = 0; i < 6; ++i)
        coins.push_back(&Coin(Vector3(0.0f, 0.05f + 0.04f * i, 0.0f)));
    RunSeconds(0.2f);
    engine.Destroy(*coins[0]->GetComponent<Rigidbody>());  // its collider stays, now static
    engine.Destroy(*coins[1]->GetComponent<CylinderCollider>());
    engine.Destroy(*coins[2]);
    RunSeconds(1.0f);
    EXPECT_EQ(world.BodyCount(), 4);
    EXPECT_LT(coins[1]->GetTransform().Position().y, -1.0f) << "without its collider it fell through";
}

// Every malloc of the process while `g_counting` (C and C++ alike, ODE's included; not under the
// sanitizers, which bring their own allocator).
#if !defined(__SANITIZE_ADDRESS__)
namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_realloc(void* p, std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* malloc(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
extern "C" void* realloc(void* p, std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
#endif

// A pooled coin goes out of the simulation and back many times: after its first return, its object
// switched off and on allocates nothing, whichever of its components leaves first.
TEST_F(PhysicsBody, ABodyLeavingAndReturningAllocatesNothing) {
    Floor();
    GameObject& bodyFirst = Coin(Vector3(-0.5f, 0.1f, 0.0f));
    // Its collider before its body: switched off, the collider leaves first.
    GameObject& colliderFirst = engine.CreateObject("Coin");
    colliderFirst.GetTransform().SetPosition(Vector3(0.5f, 0.1f, 0.0f));
    auto& shape = colliderFirst.AddComponent<CylinderCollider>();
    shape.SetRadius(kCoinRadius);
    shape.SetHeight(kCoinHeight);
    colliderFirst.AddComponent<Rigidbody>();
    RunSeconds(0.5f);
    auto cycle = [&] {
        for (GameObject* coin : {&bodyFirst, &colliderFirst}) {
            coin->SetActive(false);
            engine.Step();
            coin->GetTransform().SetPosition(coin->GetTransform().Position() + Vector3(0.0f, 0.1f, 0.0f));
            coin->SetActive(true);
            engine.Step();
        }
    };
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers bring their own allocator: the cycles run uncounted.
    for (int i = 0; i < 6; ++i)
        cycle();
#else
    cycle();
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 5; ++i)
        cycle();
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
#endif
    RunSeconds(1.0f);
    EXPECT_NEAR(bodyFirst.GetTransform().Position().y, kCoinHeight * 0.5f, 0.002f) << "it still collides";
    EXPECT_NEAR(colliderFirst.GetTransform().Position().y, kCoinHeight * 0.5f, 0.002f) << "it still collides";
}

// A coin lying flat touches what is under it at a ring of points; the solver is given three or four
// of them spread over the ring (not all of them, not a cluster on one side), and the coins rest flat.
TEST_F(PhysicsBody, AFlatCoinIsHeldAtAFewSpreadPointsAndRestsFlat) {
    struct Case {
        const char* name;
        int coins;  // stacked flat on the floor, each pressed 1 mm into the one under it
    };
    const Case cases[] = {{"one on the floor", 1}, {"three stacked", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine own;
        own.SetHeadlessFrameDelta(kStep);
        PhysicsWorld& w = PhysicsWorld::Attach(own);
        GameObject& floor = own.CreateObject("Floor");
        floor.GetTransform().SetPosition(Vector3(0.0f, -0.25f, 0.0f));
        floor.AddComponent<BoxCollider>().SetSize(Vector3(4.0f, 0.5f, 4.0f));
        std::vector<Ref<Rigidbody>> coins;
        for (int i = 0; i < c.coins; ++i) {
            GameObject& coin = own.CreateObject("Coin");
            coin.GetTransform().SetPosition(
                Vector3(0.0f, (float(i) + 0.5f) * kCoinHeight - 0.001f * float(i + 1), 0.0f));
            coin.AddComponent<Rigidbody>();
            auto& shape = coin.AddComponent<CylinderCollider>();
            shape.SetRadius(kCoinRadius);
            shape.SetHeight(kCoinHeight);
            coins.emplace_back(coin.GetComponent<Rigidbody>());
        }
        own.Step();
        EXPECT_GE(w.ContactCount(), 3 * c.coins);
        EXPECT_LE(w.ContactCount(), 4 * c.coins);
        for (int i = 0; i < 300 && w.AwakeBodyCount() > 0; ++i)
            own.Step();
        EXPECT_EQ(w.AwakeBodyCount(), 0);
        for (const Ref<Rigidbody>& coin : coins) {
            EXPECT_LT(Tilt(coin->GetTransform()), 0.02f);
            EXPECT_LT(glm::length(Vector3(coin->GetTransform().Position().x, 0.0f,
                                          coin->GetTransform().Position().z)),
                      0.002f);
        }
    }
}
