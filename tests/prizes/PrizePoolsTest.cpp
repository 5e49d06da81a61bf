/*
 * Checks how the coin pool and the movable prize pool hand out copies of templates, take them back
 * and refuse calls they cannot serve. The first tests follow a copy from spawn through release to
 * respawn, and the next ones clear both pools and release prizes wrongly. The last ones cover bad
 * indices, a pool that was never set up, and spawning for the board by name. Tests build their own
 * PoolScene or engine, so no pool state passes between them. Identity is checked by address, since
 * reuse means getting the same object back.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "PrizeTestKit.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Transform.h"
#include "prizes/MergeablePrize.h"
#include "prizes/PrizePools.h"
#include "prizes/PrizeSpawnerPipline.h"
#include "support/LogCapture.h"

using platform::GameObject;
using platform::Vector3;
using prize_test::PoolScene;
using Status = MovableObject::eGetStatus;

namespace {

std::string Label(const MergeablePrize& coin) {
    return coin.numberText->Text();
}

}  // namespace

// The tiers skip numbers on purpose, so a label or index taken from the order of spawning would
// not pass: tier 3 is the second spawn and must read "4".
TEST(PrizePools, TheFirstSpawnOfATierMakesACopyAtThePoolWhoseLabelReadsTierPlusOne) {
    PoolScene s;
    std::vector<MergeablePrize*> raised;
    const platform::ScopedConnection spawns = s.Coins().OnSpawn().Connect([&](MergeablePrize& c) {
        EXPECT_TRUE(c.IsWorking()) << "the spawn notification comes after the life has started";
        raised.push_back(&c);
    });
    for (int tier : {0, 3, 7}) {
        MergeablePrize& coin = s.Coins().Spawn(tier, s.sink.AsPayout());
        EXPECT_EQ(coin.PoolIndex(), tier);
        EXPECT_EQ(Label(coin), std::to_string(tier + 1));
        EXPECT_EQ(coin.PrizeName, content::CoinPrizeName(tier));
        // The spawned coin must be a copy. Handing out the template itself would let one life
        // change the source of later copies.
        EXPECT_NE(&coin, s.templates.coins[static_cast<std::size_t>(tier)].Get());
        EXPECT_EQ(coin.GetTransform().Parent(), &s.Coins().GetTransform());
        EXPECT_LT(glm::distance(coin.GetTransform().Position(), s.Coins().GetTransform().Position()), 1e-5f);
        EXPECT_TRUE(coin.GetGameObject().ActiveInHierarchy());
        EXPECT_EQ(coin.GetStatus(), Status::None);
    }
    // An assertion that stops the test, because raised[0] is read below.
    ASSERT_EQ(raised.size(), 3u);
    EXPECT_EQ(s.Coins().Workings().size(), 3u);
    EXPECT_TRUE(s.Coins().Workings()[0].Is(raised[0]));
    EXPECT_EQ(s.Coins().PoolCount(), content::kCoinTierCount);
}

// The copy is dirtied in every way first, so that each check after the second spawn can only hold
// if spawning resets that state.
TEST(PrizePools, ARespawnReusesTheReleasedCopyAsANewLife) {
    PoolScene s;
    MergeablePrize& coin = s.Coins().Spawn(2, s.sink.AsPayout());
    // Leave every trace a life can leave: a listener, a decision, physics and colliders off, motion.
    int oldListener = 0;
    // Counts decisions heard through the first life's connection, which stays in scope through the
    // second life. Only the pool's own reset can silence it.
    const platform::ScopedConnection listener =
        coin.OnDecisionResult().Connect([&](Status) { ++oldListener; });
    coin.OnGet();
    coin.SetActivePhysics(false);
    coin.SetActiveColliders(false);
    coin.GetRigidbody()->SetVelocity(Vector3(1.0f, 2.0f, 3.0f));
    coin.GetRigidbody()->SetAngularVelocity(Vector3(4.0f, 5.0f, 6.0f));
    // A marker rather than a tier number: a spawn that wrote the label again would turn it back
    // into "3" for tier 2.
    coin.numberText->SetText("edited");
    coin.ReleaseToPool();
    EXPECT_FALSE(coin.IsWorking());
    EXPECT_FALSE(coin.GetGameObject().ActiveSelf());
    EXPECT_TRUE(s.Coins().Workings().empty());
    EXPECT_EQ(coin.GetStatus(), Status::Get) << "a pooled prize keeps the status of its last life";

    MergeablePrize& again = s.Coins().Spawn(2, s.sink.AsPayout());
    EXPECT_EQ(&again, &coin);
    EXPECT_EQ(Label(again), "edited") << "the label is written once per copy, when it is made";
    EXPECT_EQ(again.GetStatus(), Status::None);
    EXPECT_TRUE(again.IsWorking());
    EXPECT_FALSE(again.GetRigidbody()->IsKinematic());
    EXPECT_EQ(again.GetRigidbody()->Velocity(), Vector3(0.0f));
    EXPECT_EQ(again.GetRigidbody()->AngularVelocity(), Vector3(0.0f));
    for (auto& collider : again.colliders)
        EXPECT_TRUE(collider->Enabled());
    // The second life takes a decision too. The first life's OnGet raised the count to 1, so a
    // surviving listener would make it 2.
    again.OnGet();
    EXPECT_EQ(oldListener, 1) << "the listener of the previous life must be gone";
}

// Coins and prizes are spawned interleaved, and a and c share tier 0 with b of tier 1 between
// them. The expected order c, b, a therefore follows the spawns across tiers; clearing tier by
// tier would put a next to c.
TEST(PrizePools, ClearReturnsEveryPrizeNewestFirstAndPrizePoolsClearsTheMovablePoolFirst) {
    PoolScene s;
    PrizePools pools;
    pools.Init(s.Prizes(), s.Coins());
    MergeablePrize& a = s.Coins().Spawn(0, s.sink.AsPayout());
    MovableObject& chest = s.SpawnPrize(content::kChestName);
    MergeablePrize& b = s.Coins().Spawn(1, s.sink.AsPayout());
    MergeablePrize& c = s.Coins().Spawn(0, s.sink.AsPayout());
    MovableObject& duck = s.SpawnPrize(content::kDuckName);
    // Empties the journal so that it holds only the deactivations Clear causes.
    s.released.clear();

    pools.Clear();
    // Duck and chest come first although a is the oldest and b and c were spawned between them:
    // the pools are cleared one after the other, not by overall age.
    EXPECT_EQ(s.released,
              (std::vector<const GameObject*>{&duck.GetGameObject(), &chest.GetGameObject(),
                                              &c.GetGameObject(), &b.GetGameObject(), &a.GetGameObject()}));
    EXPECT_TRUE(s.Coins().Workings().empty());
    EXPECT_TRUE(s.Prizes().Workings().empty());
    // The casts give the braced list one element type, without which the loop's initializer list
    // could not be deduced.
    for (MovableObject* p : {static_cast<MovableObject*>(&a), static_cast<MovableObject*>(&b),
                             static_cast<MovableObject*>(&c), &chest, &duck}) {
        EXPECT_FALSE(p->IsWorking());
        EXPECT_FALSE(p->GetGameObject().ActiveSelf());
    }
    s.released.clear();
    pools.Clear();
    EXPECT_TRUE(s.released.empty()) << "clearing empty pools does nothing";
}

TEST(PrizePools, ADoubleReleaseIsRefusedWithAnErrorAndChangesNothing) {
    PoolScene s;
    MergeablePrize& keep = s.Coins().Spawn(0, s.sink.AsPayout());
    MergeablePrize& coin = s.Coins().Spawn(0, s.sink.AsPayout());
    coin.ReleaseToPool();
    // Capture starts after the valid release, so the single error counted belongs to the second
    // one.
    testing_support::LogCapture log;
    coin.ReleaseToPool();
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
    ASSERT_EQ(s.Coins().Workings().size(), 1u);
    EXPECT_TRUE(s.Coins().Workings()[0].Is(&keep));
    // The refused release must not have put the copy in the free store twice.
    EXPECT_EQ(&s.Coins().Spawn(0, s.sink.AsPayout()), &coin);
    // With coin out again the free store has nothing left for tier 0, so this spawn needs another
    // copy. A double entry would hand the same object to two owners.
    EXPECT_NE(&s.Coins().Spawn(0, s.sink.AsPayout()), &coin);
}

TEST(PrizePools, ReleasesThatNoPoolCanTakeBackAreRefusedWithAnError) {
    PoolScene s;
    MovableObject& chest = s.SpawnPrize(content::kChestName);
    MergeablePrize& coin = s.Coins().Spawn(1, s.sink.AsPayout());
    // Gives a live coin an index that matches no pool, so its release cannot find where to go.
    coin.SetPoolIndex(99);
    platform::GameObject& loose = s.engine.CreateObject("Loose");
    auto& unpooled = loose.AddComponent<MovableObject>();
    testing_support::LogCapture log;
    s.Coins().Release(chest);  // not a coin
    s.Coins().Release(coin);   // no pool of that index
    unpooled.ReleaseToPool();  // made by no pool
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 3u);
    EXPECT_TRUE(chest.IsWorking());
    EXPECT_TRUE(coin.IsWorking());
    // The refused coin stays listed as working; the chest was never in this list.
    EXPECT_EQ(s.Coins().Workings().size(), 1u);
}

TEST(PrizePools, ACoinReleasedToThePrizePoolIsRefusedAndLeavesThatPoolItsOwnPrizes) {
    PoolScene s;
    // A coin is a movable prize too; its tier 1 is the index of the duck's pool, which has a duck out.
    MergeablePrize& coin = s.Coins().Spawn(1, s.sink.AsPayout());
    MovableObject& firstDuck = s.SpawnPrize(content::kDuckName);
    // The premise of the test: the coin's index 1 is also a valid index in the prize pool, so a
    // range check alone would accept the coin. If the template order changes, the test stops here
    // instead of passing for the wrong reason.
    ASSERT_EQ(s.Prizes().IndexOfPrize(content::kDuckName), 1);
    testing_support::LogCapture log;
    s.Prizes().Release(coin);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1u);
    EXPECT_TRUE(coin.IsWorking());
    EXPECT_TRUE(coin.GetGameObject().ActiveSelf());
    ASSERT_EQ(s.Coins().Workings().size(), 1u);
    ASSERT_EQ(s.Prizes().Workings().size(), 1u);
    // A coin wrongly stored among the free ducks would come out here, as the first duck is still
    // in use.
    MovableObject& duck = s.SpawnPrize(content::kDuckName);
    EXPECT_NE(&duck, &coin);
    EXPECT_NE(&duck, &firstDuck);
    EXPECT_EQ(duck.PrizeName, content::kDuckName);
    coin.ReleaseToPool();
    EXPECT_FALSE(coin.IsWorking()) << "its own pool still takes it back";
    // Getting the same copy back shows that the refusal did not keep the coin from its own free
    // store.
    EXPECT_EQ(&s.Coins().Spawn(1, s.sink.AsPayout()), &coin);
}

TEST(PrizePools, SpawnOutsideTheTemplatesThrowsBeforeAnythingChanges) {
    PoolScene s;
    int raised = 0;
    const platform::ScopedConnection spawns = s.Coins().OnSpawn().Connect([&](MergeablePrize&) { ++raised; });
    EXPECT_THROW(s.Coins().Spawn(-1, s.sink.AsPayout()), std::out_of_range);
    // The tier count is the first index past the end, as valid tiers run from 0 to the count less
    // one.
    EXPECT_THROW(s.Coins().Spawn(content::kCoinTierCount, s.sink.AsPayout()), std::out_of_range);
    EXPECT_THROW(s.Coins().Spawn(std::string("NoSuchCoin"), s.sink.AsPayout()), std::out_of_range);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(s.Coins().Workings().empty());
}

TEST(PrizePools, BeforeSetUpNothingSpawnsButNamesAreAlreadyKnown) {
    platform::Engine engine;
    content::PrizeTemplates templates = content::BuildPrizeTemplates(engine);
    GameObject& object = engine.CreateObject("pool");
    // Deactivated before the pool is added, so the pool stays without its set-up and PoolCount
    // reads 0 below.
    object.SetActive(false);
    auto& pool = object.AddComponent<MergeablePrizePool>();
    pool.coins = templates.coins;
    pool.coins.push_back(templates.coins[0]);  // a second template of the same name
    EXPECT_EQ(pool.PoolCount(), 0);
    // Tier 0 has a template by now, but spawning needs the pools built from the templates, so it
    // still throws. Name lookup works from the template list alone.
    EXPECT_THROW(pool.Spawn(0, nullptr), std::out_of_range);
    EXPECT_EQ(pool.IndexOfPrize("Coin_03"), 3);
    EXPECT_EQ(pool.IndexOfPrize("Coin_00"), 0) << "the first of two templates of the same name";
    EXPECT_EQ(pool.IndexOfPrize("coin_03"), -1) << "names compare exactly";
    EXPECT_EQ(pool.IndexOfPrize(""), -1);
}

TEST(PrizeSpawnerPipline, SpawnsForTheBoardFromTheCoinPoolFirstThenTheMovablePool) {
    PoolScene s;
    PrizePools pools;
    pools.Init(s.Prizes(), s.Coins());
    std::vector<MovableObject*> spawned;
    const platform::ScopedConnection spawns =
        pools.OnSpawnPrize().Connect([&](MovableObject& p) { spawned.push_back(&p); });
    const Vector3 where(0.3f, 1.0f, -0.2f);

    // The cast yields null both when nothing was spawned and when the prize is no coin, so the
    // next assertion covers both.
    auto* coin = dynamic_cast<MergeablePrize*>(
        PrizeSpawnerPipline::SpawnForGame("Coin_04", where, s.sink.AsPayout(), pools));
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->PoolIndex(), 4);
    EXPECT_LT(glm::distance(coin->GetTransform().Position(), where), 1e-5f);
    EXPECT_FALSE(coin->mergeNumberObj->ActiveSelf());
    EXPECT_TRUE(coin->IsScaleModeGame());
    EXPECT_TRUE(coin->IsRotateModeGame());
    EXPECT_FALSE(coin->GetRigidbody()->IsKinematic());
    for (auto& r : coin->meshRenderer)
        EXPECT_TRUE(r->CastShadows());

    MovableObject* bar =
        PrizeSpawnerPipline::SpawnForGame(content::kGoldBarName, where, s.sink.AsPayout(), pools);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->PrizeName, content::kGoldBarName);
    EXPECT_TRUE(s.Prizes().Workings().back().Is(bar));

    // An unknown name gives null here, where the coin pool's own Spawn by name throws. The list
    // checked next shows that it raises no notification either.
    EXPECT_EQ(PrizeSpawnerPipline::SpawnForGame("Nothing", where, s.sink.AsPayout(), pools), nullptr);
    EXPECT_EQ(spawned, (std::vector<MovableObject*>{coin, bar}));

    // A name that both pools know is taken from the coin pool.
    s.Prizes().prizes.push_back(s.templates.coins[1]);
    // Looks at the coin pool's newest working entry, which would still be the Coin_04 from above
    // had the prize pool served the name.
    auto* both = PrizeSpawnerPipline::SpawnForGame("Coin_01", where, s.sink.AsPayout(), pools);
    EXPECT_TRUE(s.Coins().Workings().back().Is(dynamic_cast<MergeablePrize*>(both)));
}
