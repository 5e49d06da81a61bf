// Colliders on real ODE: trigger entries, switched-off colliders, the layer matrix and ray casts.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PhysicsTestScene.h"
#include "platform/scene/Layers.h"

using namespace physics_test;

namespace {

// Notes every trigger entry its object receives, by the entering object's name.
class EntryLog : public Component {
public:
    // Grows by one name for each entry and is never cleared, so a test compares it with the
    // running total, repeats included.
    std::vector<std::string> entries;
    // Left empty by default; a test sets it to act in the middle of the raise.
    std::function<void(Collider&)> onEnter;

protected:
    void OnTriggerEnter(Collider& other) override {
        // The name is stored before the handler runs, so the record stands even if the handler
        // destroys the object it is told of.
        entries.push_back(other.GetGameObject().Name());
        if (onEnter)
            onEnter(other);
    }
};

}  // namespace

class PhysicsQuery : public PhysicsScene {
protected:
    // A ball that floats (no gravity) and moves only where it is put.
    Rigidbody& Ball(const std::string& name, Vector3 position, float radius = 0.1f) {
        GameObject& ball = engine.CreateObject(name);
        ball.GetTransform().SetPosition(position);
        auto& body = ball.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        ball.AddComponent<SphereCollider>().SetRadius(radius);
        return body;
    }

    // A static box trigger of the given size at the origin, with an entry log.
    EntryLog& Trigger(Vector3 size = Vector3(1.0f), Quaternion rotation = IdentityQuaternion()) {
        GameObject& area = engine.CreateObject("Area");
        area.GetTransform().SetRotation(rotation);
        auto& box = area.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(true);
        // The log goes on the same object as the trigger box, and a test can reach that box again
        // through the log's GetGameObject().
        return area.AddComponent<EntryLog>();
    }
};

TEST_F(PhysicsQuery, TriggerReportsOneEnterPerEntry) {
    EntryLog& log = Trigger();
    Rigidbody& ball = Ball("Ball", Vector3(2.0f, 0.0f, 0.0f));
    Transform& t = ball.GetTransform();
    struct Move {
        const char* what;
        Vector3 to;
        int enters;  // total after the move and a few steps
    };
    // The rows run in order on one ball, each starting where the last one left it. The box reaches
    // 0.5 from the origin on each axis and the ball's radius is 0.1, so at x = 1.5 there is a gap
    // of 0.9, while at x = 0.2 the ball is wholly inside.
    const Move moves[] = {
        {"outside", {1.5f, 0.0f, 0.0f}, 0},
        {"in", {0.2f, 0.0f, 0.0f}, 1},
        {"staying, moving about inside", {-0.2f, 0.1f, 0.0f}, 1},
        {"out", {0.0f, 2.0f, 0.0f}, 1},
        {"back in", {0.0f, 0.3f, 0.3f}, 2},
        {"out over the other side", {0.0f, -3.0f, 0.0f}, 2},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        t.SetPosition(m.to);
        // 0.1 s at 0.02 s a step is five steps, so an entry raised again on every step of a stay
        // would show up as a count that is too high.
        RunSeconds(0.1f);
        EXPECT_EQ(static_cast<int>(log.entries.size()), m.enters);
    }
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Ball", "Ball"}));
    // Exact equality is meant: with no gravity and no contact push, nothing may alter the position
    // that was set.
    EXPECT_EQ(t.Position(), Vector3(0.0f, -3.0f, 0.0f)) << "a trigger never pushes";
}

TEST_F(PhysicsQuery, TriggerEntryIsDecidedByTheShapesNotTheirBounds) {
    // A box turned 45° about y: its bounds reach the corner at (0.6, 0, 0.6), the box does not.
    EntryLog& log = Trigger(Vector3(1.0f), Euler(0.0f, 45.0f, 0.0f));
    // The turned box has a face square to this diagonal, 0.5 from the centre. The ball's centre is
    // 0.6 * 1.414 = 0.849 along it, so its near side, at about 0.8, is clear of the box, though
    // the bounds reach 0.707 on x and z and contain the ball's centre.
    Rigidbody& ball = Ball("Ball", Vector3(0.6f, 0.0f, 0.6f), 0.05f);
    RunSeconds(0.1f);
    EXPECT_TRUE(log.entries.empty());
    // Now the centre is 0.424 along the diagonal, inside the face at 0.5, so the shapes really
    // overlap.
    ball.GetTransform().SetPosition(Vector3(0.3f, 0.0f, 0.3f));
    RunSeconds(0.1f);
    EXPECT_EQ(log.entries.size(), 1u);
}

TEST_F(PhysicsQuery, FallingBodyEntersATriggerOnceAndASleepingOneInsideRaisesNoMore) {
    EntryLog& log = Trigger(Vector3(2.0f, 0.5f, 2.0f));
    // The trigger now spans y from -0.15 to 0.35. The coin starts above it at 1.0 and comes to
    // rest with its centre at 0.015, so it falls in and stays in.
    log.GetTransform().SetPosition(Vector3(0.0f, 0.1f, 0.0f));
    Floor();  // overlaps the trigger: static colliders never count
    GameObject& coin = Coin(Vector3(0.0f, 1.0f, 0.0f));
    ASSERT_TRUE(RunUntil(5.0f, [&] { return coin.GetComponent<Rigidbody>()->IsSleeping(); }));
    // Another 25 steps with the coin asleep inside: neither falling asleep nor lying there may
    // count as leaving and entering again.
    RunSeconds(0.5f);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Coin"}));
    // Woken inside, it is still the same stay.
    coin.GetComponent<Rigidbody>()->SetVelocity(Vector3(0.05f, 0.0f, 0.0f));
    RunSeconds(0.2f);
    EXPECT_EQ(log.entries.size(), 1u);

    // Switched off and on while inside: a new entry.
    auto& shape = *coin.GetComponent<CylinderCollider>();
    // One step has to run while the collider is off, so that the world sees the coin gone before
    // it comes back.
    shape.SetEnabled(false);
    engine.Step();
    shape.SetEnabled(true);
    RunSeconds(0.1f);
    EXPECT_EQ(log.entries.size(), 2u);
}

TEST_F(PhysicsQuery, TriggerHandlersMaySwitchOffOrDestroyWhatTheyAreTold) {
    // The box reaches 1.0 from the origin, so all three balls start inside and their entries fall
    // due together. They are 0.3 apart with radius 0.1 and do not touch each other.
    EntryLog& log = Trigger(Vector3(2.0f));
    Rigidbody& a = Ball("A", Vector3(0.0f, 0.0f, 0.0f));
    Rigidbody& b = Ball("B", Vector3(0.3f, 0.0f, 0.0f));
    Ball("C", Vector3(-0.3f, 0.0f, 0.0f));
    // The handler checks and clears this pointer, so B is destroyed at most once even if the
    // handler is called again.
    GameObject* bObject = &b.GetGameObject();
    // The first entry destroys B and switches the trigger off: no entry is raised for B and no more
    // are raised by the switched-off trigger, and nothing breaks.
    log.onEnter = [&](Collider&) {
        if (bObject != nullptr)
            engine.Destroy(*bObject);
        bObject = nullptr;
        log.GetGameObject().GetComponent<BoxCollider>()->SetEnabled(false);
    };
    RunSeconds(0.1f);
    EXPECT_EQ(log.entries.size(), 1u);
    // The test does not fix whether A or C is reported first, only that it is not B, which the
    // handler destroys.
    EXPECT_NE(log.entries[0], "B");
    // A leaves while C stays inside the switched-off trigger; neither may add to the count.
    a.GetTransform().SetPosition(Vector3(5.0f, 0.0f, 0.0f));
    RunSeconds(0.1f);
    EXPECT_EQ(log.entries.size(), 1u);
}

TEST_F(PhysicsQuery, SwitchedOffColliderNeitherCollidesNorTriggers) {
    struct Case {
        const char* name;
        bool floorOn;
        bool coinOn;
        bool lands;
    };
    // Switching off either collider of the pair is enough to let the coin through; its body goes
    // on falling without a shape.
    const Case cases[] = {
        {"both on", true, true, true},
        {"floor off", false, true, false},
        {"coin off", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& floor = Floor();
        GameObject& coin = Coin(Vector3(0.0f, 0.2f, 0.0f));
        floor.GetComponent<BoxCollider>()->SetEnabled(c.floorOn);
        coin.GetComponent<CylinderCollider>()->SetEnabled(c.coinOn);
        RunSeconds(1.0f);
        // A coin that landed rests at y = 0.015 and one that fell through is far below the floor's
        // top at 0, so -0.1 tells the two apart with room to spare.
        EXPECT_EQ(coin.GetTransform().Position().y > -0.1f, c.lands) << coin.GetTransform().Position().y;
        if (!c.lands) {
            // Switched back on, the floor holds a coin put above it again.
            floor.GetComponent<BoxCollider>()->SetEnabled(true);
            coin.GetComponent<CylinderCollider>()->SetEnabled(true);
            coin.GetTransform().SetPosition(Vector3(0.0f, 0.2f, 0.0f));
            // The coin has been falling for a second; without this it would start its second drop
            // at that speed.
            coin.GetComponent<Rigidbody>()->SetVelocity(Vector3(0.0f));
            RunSeconds(1.0f);
            EXPECT_NEAR(coin.GetTransform().Position().y, kCoinHeight * 0.5f, 0.002f);
        }
        // Each row builds its own floor and coin. Both are destroyed and a step is run, so that
        // the next row does not meet them.
        engine.Destroy(floor);
        engine.Destroy(coin);
        engine.Step();
    }
}

TEST(Layers, FindOrDefineNamesALayerOnceAndRefusesWhatDefineRefuses) {
    Engine engine;
    EXPECT_EQ(Layers::FindOrDefine(8, "PrizeObject"), 8);
    EXPECT_EQ(Layers::FindOrDefine(12, "PrizeObject"), 8) << "a name already given keeps its layer";
    // The refused request for 12 must not have named that layer on the side.
    EXPECT_EQ(Layers::LayerToName(12), "");
    EXPECT_EQ(Layers::FindOrDefine(32, "Outside"), -1);
    EXPECT_EQ(Layers::FindOrDefine(9, ""), -1);
    // A refused definition leaves no trace: the name stays unknown.
    EXPECT_EQ(Layers::NameToLayer("Outside"), -1);
}

TEST_F(PhysicsQuery, LayerMatrixDecidesWhichCollidersTouch) {
    // Layer names are reached through static functions and outlive a single test, so they are
    // reset here for a known start and again at the end, so that none leak into other tests.
    Layers::ResetForTests();
    ASSERT_TRUE(Layers::Define(8, "PrizeObject"));
    ASSERT_TRUE(Layers::Define(9, "Ghost"));
    const int prize = Layers::NameToLayer("PrizeObject");
    const int ghost = Layers::NameToLayer("Ghost");
    EXPECT_TRUE(world.LayersCollide(prize, ghost));
    world.SetLayerCollision(ghost, 0, false);
    EXPECT_FALSE(world.LayersCollide(0, ghost)) << "both ways";
    // Switching off one pair leaves the ghost layer's partner free to collide with others: prize
    // still meets layer 0.
    EXPECT_TRUE(world.LayersCollide(prize, 0));
    // Layer numbers run from 0 to 31; one outside that range collides with nothing instead of
    // reading past the matrix.
    EXPECT_FALSE(world.LayersCollide(-1, 0));
    EXPECT_FALSE(world.LayersCollide(0, 32));

    Floor();  // layer 0
    GameObject& coin = Coin(Vector3(0.0f, 0.2f, 0.0f), "Prize");
    coin.SetLayer(prize);
    // Half a metre from the first coin, so the two, of radius 0.1, never touch and each shows only
    // how it meets the floor.
    GameObject& ghostCoin = Coin(Vector3(0.5f, 0.2f, 0.0f), "Ghost");
    ghostCoin.SetLayer(ghost);
    RunSeconds(0.5f);
    EXPECT_NEAR(coin.GetTransform().Position().y, kCoinHeight * 0.5f, 0.002f);
    EXPECT_LT(ghostCoin.GetTransform().Position().y, -0.1f);

    // A layer change takes effect at the next step: the prize now falls through too.
    coin.SetLayer(ghost);
    // The coin may have gone to sleep on the floor, and a sleeping body stays put even when
    // nothing holds it up any more.
    coin.GetComponent<Rigidbody>()->WakeUp();
    RunSeconds(0.5f);
    EXPECT_LT(coin.GetTransform().Position().y, -0.1f);
    Layers::ResetForTests();
}

TEST_F(PhysicsQuery, RayCastHitsTheOneColliderAskedAbout) {
    GameObject& holder = engine.CreateObject("Shapes");
    // The shapes are children of an offset holder, so the casts must work from world places: the
    // rays below start near z = 5 although the local z is 0. Standing 2 apart in x keeps each
    // shape out of its neighbours' rays.
    holder.GetTransform().SetPosition(Vector3(0.0f, 0.0f, 5.0f));
    auto add = [&](const char* name, Vector3 at) -> GameObject& {
        GameObject& o = engine.CreateObject(name, &holder.GetTransform());
        o.GetTransform().SetLocalPosition(at);
        return o;
    };
    auto& box = add("Box", {0, 0, 0}).AddComponent<BoxCollider>();
    box.SetSize(Vector3(1.0f, 0.4f, 1.0f));
    auto& sphere = add("Sphere", {2, 0, 0}).AddComponent<SphereCollider>();
    sphere.SetRadius(0.25f);
    auto& coin = add("Coin", {4, 0, 0}).AddComponent<CylinderCollider>();  // flat: axis along y
    coin.SetRadius(0.1f);
    coin.SetHeight(0.03f);
    auto& capsule = add("Capsule", {6, 0, 0}).AddComponent<CapsuleCollider>();
    capsule.SetRadius(0.1f);
    capsule.SetHeight(1.0f);  // along y: the top of the cap at y = 0.5
    auto& scaled = add("Scaled", {8, 0, 0});
    scaled.GetTransform().SetLocalScale(Vector3(2.0f));
    auto& scaledBox = scaled.AddComponent<BoxCollider>();
    // The centre is scaled along with the box: the top is at 2 * (0.1 + 0.5) = 1.2.
    scaledBox.SetCenter(Vector3(0.0f, 0.1f, 0.0f));

    struct Case {
        const char* name;
        Collider* collider;
        Vector3 origin;
        float maxDistance;
        bool hits;
        float topY;
    };
    // The misses are close ones: 4.12 is 0.12 from the coin's axis with a radius of 0.1, and the
    // box's top at 0.2 is 2.8 below the origin with a reach of 2.5.
    const Case cases[] = {
        {"box top", &box, {0.2f, 3.0f, 5.1f}, 10.0f, true, 0.2f},
        {"sphere top", &sphere, {2.0f, 3.0f, 5.0f}, 10.0f, true, 0.25f},
        {"coin face", &coin, {4.05f, 3.0f, 5.0f}, 10.0f, true, 0.015f},
        {"capsule cap", &capsule, {6.0f, 3.0f, 5.0f}, 10.0f, true, 0.5f},
        {"scaled box with centre", &scaledBox, {8.3f, 3.0f, 5.0f}, 10.0f, true, 1.2f},
        {"beside the coin", &coin, {4.12f, 3.0f, 5.0f}, 10.0f, false, 0.0f},
        {"short of the box", &box, {0.0f, 3.0f, 5.0f}, 2.5f, false, 0.0f},
        {"the box's ray at the sphere", &sphere, {0.0f, 3.0f, 5.0f}, 10.0f, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        // The direction has length 2 on purpose. Distances are in world units, not multiples of
        // the direction: otherwise the 2.5 reach would stretch to 5 and hit the box, and a hit's
        // distance would come out as half of 3 - topY.
        const bool got = c.collider->Raycast(Ray{c.origin, Vector3(0.0f, -2.0f, 0.0f)}, hit, c.maxDistance);
        ASSERT_EQ(got, c.hits);
        if (!got)
            continue;
        EXPECT_NEAR(hit.point.y, c.topY, 1e-4f);
        EXPECT_NEAR(hit.point.x, c.origin.x, 1e-4f);
        EXPECT_NEAR(hit.point.z, c.origin.z, 1e-4f);
        EXPECT_NEAR(hit.distance, 3.0f - c.topY, 1e-4f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
        EXPECT_EQ(hit.collider, c.collider);
    }

    // Moved this frame, before any step: the cast sees the new place.
    holder.GetTransform().SetPosition(Vector3(0.0f, 1.0f, 5.0f));
    RaycastHit hit;
    // The holder rose by 1, so the box's top went from 0.2 to 1.2.
    ASSERT_TRUE(box.Raycast(Ray{{0.0f, 3.0f, 5.0f}, {0.0f, -1.0f, 0.0f}}, hit, 10.0f));
    EXPECT_NEAR(hit.point.y, 1.2f, 1e-4f);
    // Switched off: no hit.
    box.SetEnabled(false);
    EXPECT_FALSE(box.Raycast(Ray{{0.0f, 3.0f, 5.0f}, {0.0f, -1.0f, 0.0f}}, hit, 10.0f));
    EXPECT_FALSE(sphere.Raycast(Ray{{2.0f, 3.0f, 5.0f}, {0.0f, 0.0f, 0.0f}}, hit, 10.0f)) << "no direction";
}

TEST_F(PhysicsQuery, RayCastFindsAMovingBodyWhereItsTransformIs) {
    Floor();
    GameObject& coin = Coin(Vector3(0.3f, 0.5f, -0.2f));
    RunSeconds(0.2f);
    auto& shape = *coin.GetComponent<CylinderCollider>();
    // No step runs between reading the position and casting, so the hit must agree with the
    // transform as it stands now, top face 0.015 above the centre.
    const Vector3 p = coin.GetTransform().Position();
    RaycastHit hit;
    ASSERT_TRUE(shape.Raycast(Ray{p + Vector3(0.0f, 2.0f, 0.0f), Vector3(0.0f, -1.0f, 0.0f)}, hit, 5.0f));
    EXPECT_NEAR(hit.point.y, p.y + kCoinHeight * 0.5f, 1e-3f);
    EXPECT_EQ(hit.collider->AttachedRigidbody(), coin.GetComponent<Rigidbody>());
}
