/*
 * Tests the two components that drop bonus coins over time: one works off a requested batch and
 * reports its end, the other drops for as long as its permission answers yes. The fixture records
 * each coin the coin pool hands out, so a test requests coins, runs frames of a chosen length, and
 * compares the number dropped and the time left over. Positions are checked by drawing from a
 * second generator with the same seed in the same order as the spawner.
 */
#include <gtest/gtest.h>

#include <vector>

#include "PayoutTestKit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Random.h"
#include "prizes/MergeablePrize.h"

using payout_test::PayoutScene;
using platform::Vector3;

namespace {

// The authored spawners on the machine; frames of any length (the engine's cut is lifted), and a list
// of the coins each frame drops.
struct DropFixture : PayoutScene {
    BonusCoinSpawner& spawner = *effects.bonusCoinSpawner;
    CoinShower& shower = *effects.coinShower;
    std::vector<MergeablePrize*> dropped;
    int finished = 0;
    // Declared after the list and the counter its callbacks write to, so it is destroyed before
    // them and no callback can reach a dead member.
    std::vector<platform::ScopedConnection> connections;

    DropFixture() {
        engine.SetMaximumDeltaTime(10.0f);
        connections.emplace_back(prizes.pools.coinPool->OnSpawn().Connect(
            [this](MergeablePrize& coin) { dropped.push_back(&coin); }));
        connections.emplace_back(spawner.OnFinishSpawnBonusCoin().Connect([this] { ++finished; }));
    }
    // Runs one frame of `seconds`; the coins it dropped.
    std::size_t Frame(float seconds) {
        const std::size_t before = dropped.size();
        engine.Frame(seconds);
        return dropped.size() - before;
    }
};

}  // namespace

TEST(BonusCoinSpawner, DropsOneCoinPerIntervalAndCompletesItsBatchOnce) {
    DropFixture f;
    f.spawner.Spawn(3);
    std::vector<std::size_t> perFrame;
    for (int i = 0; i < 14; ++i)
        perFrame.push_back(f.Frame(0.25f));
    // At one coin per second, four frames of 0.25 s make an interval, so coins fall in frames 4, 8
    // and 12. The last two frames show that nothing follows a finished batch. 0.25 is exact in
    // binary, so no rounding shifts a drop to a neighbouring frame.
    EXPECT_EQ(perFrame, (std::vector<std::size_t>{0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0}));
    EXPECT_EQ(f.finished, 1);
    EXPECT_TRUE(f.spawner.IsSpawnedAll());
    EXPECT_FALSE(f.spawner.IsSpawning());
    EXPECT_FLOAT_EQ(f.spawner.AccumulatedTime(), 0.0f) << "no time gathers while nothing is due";
}

TEST(BonusCoinSpawner, ALongFrameDropsSeveralAndTheRemainderCarriesToTheNextBatch) {
    struct Case {
        const char* name;
        int pending;
        float frame;
        std::size_t expectedDrops;
        float expectedTime;
    } cases[] = {
        {"3.5 s with 10 pending", 10, 3.5f, 3, 0.5f},
        {"5 s with 2 pending", 2, 5.0f, 2, 3.0f},
    };
    // The drops are limited by the time or by the batch, whichever is smaller. 3.5 s covers three
    // of 10 coins and leaves 0.5 s; 5 s would cover five, but only 2 are pending, so 3 s stay
    // unused and are kept.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DropFixture f;
        f.spawner.Spawn(c.pending);
        EXPECT_EQ(f.Frame(c.frame), c.expectedDrops);
        EXPECT_FLOAT_EQ(f.spawner.AccumulatedTime(), c.expectedTime);
    }
    DropFixture f;
    f.spawner.Spawn(2);
    f.Frame(5.0f);
    EXPECT_EQ(f.finished, 1);
    f.spawner.Spawn(10);
    // 3 s were left by the first batch and this frame adds 0.25 s, so 3.25 s pay for three coins
    // at once.
    EXPECT_EQ(f.Frame(0.25f), 3u) << "the three intervals left over drop in the next batch's first frame";
}

TEST(BonusCoinSpawner, NothingGathersWithoutPermissionAndALaterRequestWidensTheBatch) {
    DropFixture f;
    bool permitted = false;
    // The callback reads the local by reference, so changing the flag later takes effect without
    // setting the permission again.
    f.spawner.SetCanSpawnBonusCoin([&] { return permitted; });
    f.spawner.Spawn(2);
    f.Frame(3.0f);
    EXPECT_EQ(f.dropped.size(), 0u);
    // Had the refused 3 s been gathered, three intervals would be due the moment permission came.
    EXPECT_FLOAT_EQ(f.spawner.AccumulatedTime(), 0.0f);
    f.spawner.SetCanSpawnBonusCoin({});
    f.Frame(3.0f);
    EXPECT_EQ(f.dropped.size(), 0u) << "an unset permission answers no";

    f.spawner.SetCanSpawnBonusCoin([&] { return permitted; });
    permitted = true;
    // One coin of the first two falls here. The next request raises the total to 4, so the 2 s
    // frame brings the count to three with the batch still open, and the last second drops the
    // fourth and reports once.
    f.Frame(1.0f);
    f.spawner.Spawn(2);  // during the batch: it now ends at 4
    f.Frame(2.0f);
    EXPECT_EQ(f.finished, 0);
    EXPECT_TRUE(f.spawner.IsSpawning());
    f.Frame(1.0f);
    EXPECT_EQ(f.dropped.size(), 4u);
    EXPECT_EQ(f.finished, 1);
}

TEST(BonusCoinSpawner, ClearAbandonsTheBatchAndKeepsTheGatheredTime) {
    DropFixture f;
    f.spawner.Spawn(5);
    // 1.5 s drop one coin and leave 0.5 s. Clearing then discards the four coins still pending but
    // not that half second.
    f.Frame(1.5f);
    f.spawner.Clear();
    EXPECT_TRUE(f.spawner.IsSpawnedAll());
    EXPECT_FLOAT_EQ(f.spawner.AccumulatedTime(), 0.5f);
    f.Frame(2.0f);
    // The one coin is the one dropped before the clear; the 2 s frame after it adds none.
    EXPECT_EQ(f.dropped.size(), 1u);
    EXPECT_EQ(f.finished, 0) << "an abandoned batch does not report";
}

TEST(BonusCoinSpawner, WithoutPoolsTheDueCoinsStillCountAndTheBatchCompletes) {
    DropFixture f;
    platform::GameObject& object = f.engine.CreateObject("bare spawner");
    // Kept inactive during setup, so the component first becomes active with its area and
    // permission already in place. Its pools are left unset on purpose.
    object.SetActive(false);
    auto& bare = object.AddComponent<BonusCoinSpawner>();
    bare.spawnArea = f.spawner.spawnArea;
    bare.SetCanSpawnBonusCoin([] { return true; });
    int done = 0;
    const platform::ScopedConnection finish = bare.OnFinishSpawnBonusCoin().Connect([&] { ++done; });
    object.SetActive(true);
    bare.Spawn(2);
    f.Frame(2.0f);
    // Two intervals pass in the 2 s frame and both coins are counted off although no pool can
    // supply them, so a listener waiting for the end is not left hanging.
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(f.dropped.empty());
}

TEST(BonusCoinSpawner, DroppedCoinsLieInTheBoxDrawnPositionFirstThenTheSpinAndWithoutABoxAtTheOrigin) {
    DropFixture f;
    const Vector3 at = f.spawner.GetTransform().Position();
    const Vector3 c = content::effects::kSpawnBoxCenter;
    const Vector3 half = content::effects::kSpawnBoxSize * 0.5f;
    // The engine's shared generator and the replay start from the same seed, so they give equal
    // numbers as long as both draw in the same order.
    platform::Random::Shared().InitState(77);
    platform::Random replay(77);
    f.spawner.Spawn(3);
    f.Frame(3.0f);
    ASSERT_EQ(f.dropped.size(), 3u);
    for (MergeablePrize* coin : f.dropped) {
        // Each axis is drawn in its own statement because C++ does not fix the order in which
        // constructor arguments are evaluated.
        const float x = replay.Range(c.x - half.x, c.x + half.x);
        const float y = replay.Range(c.y - half.y, c.y + half.y);
        const float z = replay.Range(c.z - half.z, c.z + half.z);
        // These draws are not checked, but they must be used up: otherwise the second coin's
        // expected position would be taken from the first coin's spin.
        for (int spin = 0; spin < 4; ++spin)
            replay.Value();  // m, then the torque's x, y and z
        EXPECT_EQ(coin->PoolIndex(), 0);
        EXPECT_FALSE(coin->mergeNumberObj->ActiveSelf());
        EXPECT_FALSE(coin->GetRigidbody()->IsKinematic());
        EXPECT_TRUE(coin->IsScaleModeGame());
        // Dropped after the frame's physics steps: not moved yet (kept under the pool: a rounding off).
        const Vector3 expected = at + Vector3(x, y, z), actual = coin->GetTransform().Position();
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_NEAR(actual[axis], expected[axis], 1e-6f);
    }

    f.spawner.spawnArea = {};
    f.log.Clear();
    f.dropped.clear();
    f.spawner.Spawn(2);
    f.Frame(2.0f);
    ASSERT_EQ(f.dropped.size(), 2u);
    for (MergeablePrize* coin : f.dropped)
        EXPECT_EQ(coin->GetTransform().Position(), Vector3(0.0f));
    std::size_t missing = 0;
    for (const auto& m : f.log.messages)
        missing += m.message == "spawnArea is null" ? 1 : 0;
    EXPECT_EQ(missing, 2u) << "once per coin";
}

TEST(CoinShower, DropsWhileHeldWithoutACountAndKeepsTheRemainderForTheNextPress) {
    DropFixture f;
    bool held = false;
    f.shower.SetCanSpawnBonusCoin([&] { return held; });
    f.Frame(2.0f);
    EXPECT_TRUE(f.dropped.empty());
    EXPECT_FLOAT_EQ(f.shower.AccumulatedTime(), 0.0f);
    held = true;
    // Ten frames of 0.25 s make 2.5 s: two coins and 0.5 s over.
    for (int i = 0; i < 10; ++i)
        f.Frame(0.25f);
    EXPECT_EQ(f.dropped.size(), 2u);
    EXPECT_FLOAT_EQ(f.shower.AccumulatedTime(), 0.5f);
    held = false;
    // The released second neither adds to the 0.5 s nor wipes it, so half a second of the next
    // press is enough for a coin.
    f.Frame(1.0f);
    held = true;
    EXPECT_EQ(f.Frame(0.5f), 1u);
    f.shower.SpawnRatePerSecond = 4.0f;
    // At 4 per second a coin is due each 0.25 s, and the previous drop left no remainder, so 3 s
    // give exactly 12.
    EXPECT_EQ(f.Frame(3.0f), 12u) << "no limit on a long frame";
    for (MergeablePrize* coin : f.dropped) {
        EXPECT_EQ(coin->PoolIndex(), 0);
        EXPECT_FALSE(coin->mergeNumberObj->ActiveSelf());
        EXPECT_FALSE(coin->GetRigidbody()->IsKinematic());
    }
}
