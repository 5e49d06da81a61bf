/*
 * Checks which colliders a collection area accepts and that a prize is decided and paid only once.
 * Two tests send trigger entries to the area by hand, which fixes exactly which collider enters
 * and in what state; the last lets a falling coin produce them through the physics world. The
 * outcome is read from the prize's status, from the decisions it raises and from the calls
 * recorded by the scene's sink.
 */
#include <gtest/gtest.h>

#include "../prizes/PrizeTestKit.h"
#include "content/machine/Machine.h"
#include "game/pushel/GetArea.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Layers.h"
#include "prizes/PrizePools.h"
#include "prizes/PrizeSpawnerPipline.h"

using platform::GameObject;
using platform::Vector3;
using prize_test::PoolScene;
using Status = MovableObject::eGetStatus;

namespace {

// The pool scene with a collection area that tests hand entries to directly.
struct AreaScene : PoolScene {
    GameObject& area = engine.CreateObject("GetArea");
    AreaScene() {
        area.AddComponent<platform::BoxCollider>().SetIsTrigger(true);
        area.AddComponent<GetArea>();
    }
    // Starts counting the prize's decisions and returns an index into counters, not the count
    // itself. The handler and the list share ownership of the number, so it stays valid as the
    // list grows.
    int Decisions(MovableObject& prize) {
        auto count = std::make_shared<int>(0);
        connections.emplace_back(prize.OnDecisionResult().Connect([count](Status) { ++*count; }));
        counters.push_back(count);
        return static_cast<int>(counters.size()) - 1;
    }
    void Enter(platform::Collider& collider) { engine.SendTriggerEnter(area, collider); }
    std::vector<std::shared_ptr<int>> counters;
    std::vector<platform::ScopedConnection> connections;
};

}  // namespace

TEST(GetArea, CollectsAnUndecidedPrizeOnceAndFindsItThroughTheCollidersParents) {
    AreaScene s;
    MovableObject& duck = s.SpawnPrize(content::kDuckName);
    const int decisions = s.Decisions(duck);
    ASSERT_EQ(duck.colliders.size(), 2u);
    platform::Collider& head = *duck.colliders[1];
    // Without this the entry through the head would not show that the area searches the collider's
    // parents for the prize.
    ASSERT_NE(&head.GetGameObject(), &duck.GetGameObject()) << "the head sits on a child object";

    s.Enter(head);
    EXPECT_EQ(duck.GetStatus(), Status::Get);
    // Both colliders enter again after the decision; neither may raise a second decision or
    // payout.
    s.Enter(*duck.colliders[0]);
    s.Enter(head);
    EXPECT_EQ(*s.counters[static_cast<std::size_t>(decisions)], 1);
    EXPECT_EQ(s.sink.calls.size(), 1u);
}

TEST(GetArea, IgnoresOtherLayersDecidedPrizesAndEverythingWhenNoLayerIsNamedPrizeObject) {
    AreaScene s;
    MovableObject& relayered = s.SpawnPrize(content::kGoldBarName);
    // Still an undecided prize, so the layer alone is what keeps it from being collected.
    relayered.GetGameObject().SetLayer(0);
    s.Enter(*relayered.colliders[0]);
    EXPECT_EQ(relayered.GetStatus(), Status::None);

    MovableObject& failed = s.SpawnPrize(content::kGoldBarName);
    failed.OnFailedToGet();
    s.Enter(*failed.colliders[0]);
    EXPECT_EQ(failed.GetStatus(), Status::Failed);

    GameObject& wall = s.engine.CreateObject("Wall");
    wall.SetLayer(content::PrizeLayer(s.engine));
    s.Enter(wall.AddComponent<platform::BoxCollider>());  // on the prize layer but no prize: nothing

    MovableObject& chest = s.SpawnPrize(content::kChestName);
    // Forgets the layer names while the chest keeps its layer number, so the number alone must not
    // be enough.
    platform::Layers::ResetForTests();
    s.Enter(*chest.colliders[0]);
    EXPECT_EQ(chest.GetStatus(), Status::None);
    // Names the layer again, after which the same collider on the same area is accepted.
    content::PrizeLayer(s.engine);
    s.Enter(*chest.colliders[0]);
    EXPECT_EQ(chest.GetStatus(), Status::Get);
    // Only the chest paid; the relayered bar, the failed bar and the wall added no call.
    EXPECT_EQ(s.sink.calls.size(), 1u);
}

TEST(GetArea, ACoinFallingThroughTheTriggerTwiceIsCollectedOnceOnRealPhysics) {
    PoolScene s;
    platform::PhysicsWorld::Attach(s.engine);
    GameObject& area = s.engine.CreateObject("GetArea");
    // The prize layer is asked of what enters, not of the area, which collects from layer 0.
    area.SetLayer(0);
    auto& box = area.AddComponent<platform::BoxCollider>();
    box.SetSize(Vector3(1.0f, 0.3f, 1.0f));
    box.SetIsTrigger(true);
    area.AddComponent<GetArea>();

    PrizePools pools;
    pools.Init(s.Prizes(), s.Coins());
    MergeablePrize& coin = PrizeSpawnerPipline::SpawnForGameMergeable(2, Vector3(0.0f, 1.0f, 0.0f),
                                                                      s.sink.AsPayout(), s.Coins());
    int decisions = 0;
    const platform::ScopedConnection decision = coin.OnDecisionResult().Connect([&](Status) { ++decisions; });
    auto fallThrough = [&] {
        // The step limit ends the loop if the coin comes to rest on something instead of falling
        // below -1.
        for (int i = 0; i < 120 && coin.GetTransform().Position().y > -1.0f; ++i)
            s.engine.Step();
    };
    fallThrough();
    EXPECT_EQ(decisions, 1);
    EXPECT_EQ(coin.GetStatus(), Status::Get);
    coin.GetTransform().SetPosition(Vector3(0.0f, 1.0f, 0.0f));  // and back in from above
    // Drops the speed gained in the first fall, so the second pass starts from rest.
    coin.GetRigidbody()->SetVelocity(Vector3(0.0f));
    fallThrough();
    // Shows that the coin did pass through again; otherwise the unchanged counts below would prove
    // nothing.
    EXPECT_LT(coin.GetTransform().Position().y, -1.0f);
    EXPECT_EQ(decisions, 1);
    EXPECT_EQ(s.sink.calls.size(), 1u);
}
