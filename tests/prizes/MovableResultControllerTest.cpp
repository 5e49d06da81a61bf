/*
 * Tests the controller between collected prizes and the player's coins. A coin payout makes a
 * waiting entry, a popup and a flight; when the flight ends, the amount is credited, the counter
 * reacts and the prize goes back to its pool. A chest instead starts a bonus effect whose signal
 * asks the spawner for coins. The tests drive this through whole frames or by calling the end of a
 * flight directly, and compare a journal of credits, reactions and releases, including cases where
 * objects vanish midway.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "PayoutTestKit.h"
#include "gameui/effects/MergeableCoinValueAnimation.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Random.h"

using payout_test::PayoutScene;
using platform::Vector3;
using Status = MovableObject::eGetStatus;
using Journal = std::vector<std::string>;

namespace {

// A prize resting on the middle of the board, away from the pusher and the edge.
MovableObject& Resting(PayoutScene& s, const std::string& name, float x) {
    // Height and depth are fixed and callers vary only x, spacing prizes apart so that they do not
    // land on each other.
    return s.Drop(name, Vector3(x, 0.1f, 0.6f));
}

}  // namespace

TEST(MovableResultController, PrizesCollectedInOneFrameAreCreditedWhenTheirOwnFlightsEndInThatOrder) {
    PayoutScene s;
    MovableObject& bar = Resting(s, content::kGoldBarName, -0.5f);
    MovableObject& duck = Resting(s, content::kDuckName, 0.0f);
    MovableObject& coin = Resting(s, content::CoinPrizeName(2), 0.5f);
    // Gives the prizes time to settle. The journal is then emptied, so it holds only what follows
    // the collection.
    s.Run(0.5f);
    s.journal.clear();

    bar.OnGet();  // as the collection area does, all in one frame
    duck.OnGet();
    coin.OnGet();
    ASSERT_EQ(s.payout.AddCoinCaches().size(), 3u);
    EXPECT_TRUE(s.journal.empty()) << "nothing is credited before a flight ends";
    EXPECT_EQ(s.effects.coinValuePopups->Workings().size(), 3u);
    // Physics lets go of a collected prize; otherwise gravity and contacts would fight the flight
    // for its position.
    EXPECT_TRUE(bar.GetRigidbody()->IsKinematic());

    s.engine.Step();
    coin.ReleaseToPool();  // back in its pool mid-flight: its flight ends at the next step
    s.engine.Step();
    // The coin was collected last but is credited first, because its own flight ended first. Its
    // release stands before the credit only because the test made it by hand.
    EXPECT_EQ(s.journal, (Journal{"released Coin_02", "credit 40", "reaction"}));
    s.RunUntil(2.0f, [&] { return s.payout.AddCoinCaches().empty(); });
    // In the normal course the credit and the reaction come before the release. The bar precedes
    // the duck, as they were collected.
    EXPECT_EQ(s.journal, (Journal{"released Coin_02", "credit 40", "reaction", "credit 50", "reaction",
                                  "released GoldBar", "credit 20", "reaction", "released Duck"}));
    EXPECT_FALSE(s.effects.getCoinEffect->IsPlaying());
    EXPECT_EQ(s.PrizesInUse(), 0u);
    EXPECT_EQ(s.log.Count(platform::LogLevel::Error), 0u) << testing::PrintToString(s.log.Texts());
}

TEST(MovableResultController, ClearDuringFlightsCreditsNothingAndReturnsEveryPrizeOnce) {
    PayoutScene s;
    std::vector<MovableObject*> flying;
    for (float x : {-0.5f, 0.0f, 0.5f})
        flying.push_back(&Resting(s, content::kGoldBarName, x));
    // This one is never collected, so it shows that clearing the pools also returns prizes that
    // have no flight.
    MovableObject& board = Resting(s, content::kDuckName, 0.8f);
    s.Run(0.5f);
    for (MovableObject* p : flying)
        p->OnGet();
    // A quarter of a second leaves the flights unfinished, as the empty list of credits at the end
    // confirms.
    s.Run(0.25f);
    s.journal.clear();

    s.payout.Clear();  // the game clears the payout first, then the pools
    s.prizePools.Clear();
    // Time enough for any flight left over to end, so a forgotten callback would show up as a
    // credit or a second release.
    s.Run(2.0f);
    EXPECT_TRUE(s.ledger.credits.empty());
    EXPECT_TRUE(s.payout.AddCoinCaches().empty());
    EXPECT_FALSE(s.effects.getCoinEffect->IsPlaying());
    EXPECT_EQ(s.Count("released GoldBar"), 3u);
    EXPECT_EQ(s.Count("released Duck"), 1u);
    EXPECT_FALSE(board.IsWorking());
    EXPECT_FALSE(s.log.Contains("refused")) << testing::PrintToString(s.log.Texts());
}

TEST(MovableResultController, AFlightsEndCreditsTheWaitingEntryAndReleasesOnlyAPrizeStillWorking) {
    // The two flags are independent, and the four cases cover their combinations: a waiting entry
    // decides on the credit, and the prize still being out decides on the release.
    struct Case {
        const char* name;
        bool waiting;  // an entry waits for this prize
        bool working;  // the prize is still out of its pool
        Journal expected;
    };
    const std::vector<Case> cases = {
        {"paid and released", true, true, {"credit 50", "reaction", "released GoldBar"}},
        {"paid, already back", true, false, {"credit 50", "reaction"}},
        {"nothing waits", false, true, {"released GoldBar"}},
        {"nothing at all", false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PayoutScene s;
        MovableObject& bar = Resting(s, content::kGoldBarName, 0.0f);
        if (c.waiting) {
            // Asking for the payout makes the entry and starts a flight. Clearing the effect stops
            // the flight but leaves the entry waiting, so the test can call the flight's end
            // itself.
            s.payout.GetCoin(50, bar);
            s.effects.getCoinEffect->Clear();
        }
        if (!c.working)
            bar.ReleaseToPool();
        // Releasing the prize by hand is journaled too, so the list is emptied to hold only what
        // the flight's end does.
        s.journal.clear();
        s.payout.OnFinishCoinEffect(bar);
        EXPECT_EQ(s.journal, c.expected);
        EXPECT_TRUE(s.payout.AddCoinCaches().empty());
    }
}

// A level torn down while a prize flies: whichever of the coin count and its counter is gone first,
// the flight's end credits nothing, drops its entry and returns the prize, and nothing escapes it.
TEST(MovableResultController, AFlightEndingAfterItsCoinModelOrCounterIsGoneCreditsNothingAndReturnsThePrize) {
    struct Case {
        const char* name;
        bool modelGone;
        bool counterGone;
    };
    const std::vector<Case> cases = {
        {"coin model gone", true, false},
        {"counter gone", false, true},
        {"both gone", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PayoutScene s;
        Journal credits;
        // The model and the counter are separate objects here, so that each can be destroyed
        // without the other.
        auto& model = s.engine.CreateObject("Model").AddComponent<payout_test::Ledger>(credits);
        auto& counter = s.engine.CreateObject("Counter").AddComponent<payout_test::Ledger>(credits);
        MoveResultControllerEnv env = s.Env();
        env.CoinModel = platform::MakeRef<IAddCoin>(&model);
        env.GameUI = platform::MakeRef<IGetCoinReaction>(&counter);
        // A controller of its own is used with these two objects, while the effects and pools in
        // its environment remain those of the scene.
        MovableResultController payout;
        payout.Init(env);
        MovableObject& bar = Resting(s, content::kGoldBarName, 0.0f);
        payout.GetCoin(50, bar);
        // Stops the flight but keeps its entry, so that its end can be called after the objects
        // are gone.
        s.effects.getCoinEffect->Clear();
        if (c.modelGone)
            s.engine.Destroy(&model);
        if (c.counterGone)
            s.engine.Destroy(&counter);
        s.engine.Step();  // their memory is freed
        s.journal.clear();
        EXPECT_NO_THROW(payout.OnFinishCoinEffect(bar));
        EXPECT_TRUE(credits.empty()) << testing::PrintToString(credits);
        // The missing credit must not hold up the rest: the prize is returned and the entry
        // removed all the same.
        EXPECT_EQ(s.journal, (Journal{"released GoldBar"}));
        EXPECT_TRUE(payout.AddCoinCaches().empty());
        EXPECT_FALSE(bar.IsWorking());
    }
}

// The same through the frames: the coin model goes while a flight is under way.
TEST(MovableResultController, AFlightWhoseCoinModelWentMidwayEndsInItsFrameWithThePrizeBack) {
    PayoutScene s;
    MovableObject& bar = Resting(s, content::kGoldBarName, 0.0f);
    s.Run(0.5f);
    bar.OnGet();
    s.Run(0.1f);
    // The model has to go during the flight, so the test stops here if the flight is already over.
    ASSERT_TRUE(s.effects.getCoinEffect->IsPlaying());
    s.engine.Destroy(&s.ledger);
    s.RunUntil(3.0f, [&] { return !s.effects.getCoinEffect->IsPlaying(); });
    // The wait above also ends when its time runs out, so the result is checked once more.
    EXPECT_FALSE(s.effects.getCoinEffect->IsPlaying());
    EXPECT_TRUE(s.payout.AddCoinCaches().empty());
    EXPECT_EQ(s.PrizesInUse(), 0u);
    EXPECT_EQ(s.Count("released GoldBar"), 1u);
    // The destroyed ledger can no longer be asked, so the journal is searched instead. Searching
    // backwards from position 0 can match only at the start, so the result is 0 exactly for
    // entries that begin with the word.
    for (const std::string& entry : s.journal)
        EXPECT_NE(entry.rfind("credit", 0), 0u) << "credited after the coin model went: " << entry;
    EXPECT_EQ(s.log.Count(platform::LogLevel::Exception), 0u) << testing::PrintToString(s.log.Texts());
    EXPECT_TRUE(s.log.Contains("not credited"));
}

TEST(MovableResultController, APopupRisesAtThePrizesXAtARandomHeightInItsBandAndThePoolsZ) {
    PayoutScene s;
    platform::Random::Shared().InitState(20240611);
    // Seeded like the engine's generator, so each popup's height can be predicted exactly as long
    // as a popup takes one draw.
    platform::Random replay(20240611);
    const float poolZ = s.effects.coinValuePopups->GetTransform().Position().z;
    // The starting values lie on the far sides of the band from -1.315 to -0.9, so the first popup
    // replaces both.
    float lowest = 0.0f, highest = -2.0f;
    for (int i = 0; i < 60; ++i) {
        // x runs from -0.9 to 0.87 and the height from 0.5 to 6.4, all above the popup band, so a
        // popup that copied the prize's height would be noticed.
        MovableObject& coin =
            s.Drop(content::CoinPrizeName(0), Vector3(-0.9f + 0.03f * i, 0.5f + 0.1f * i, 0.0f));
        const Vector3 at = coin.transform().Position();
        s.payout.GetCoin(10, coin);
        // The newest popup is the last of those in use, so this reads the one the call above has
        // just made.
        const Vector3 popup = s.effects.coinValuePopups->Workings().back()->GetTransform().Position();
        EXPECT_EQ(popup.x, at.x);
        EXPECT_EQ(popup.y, replay.Range(-1.315f, -0.9f)) << "one draw of the engine's generator";
        EXPECT_EQ(popup.z, poolZ);
        lowest = std::min(lowest, popup.y);
        highest = std::max(highest, popup.y);
    }
    EXPECT_GE(lowest, -1.315f);
    EXPECT_LE(highest, -0.9f);
    // Checks that the heights reach the lowest 0.065 and the highest 0.05 of the band. With a
    // fixed seed the outcome is the same in each run.
    EXPECT_LT(lowest, -1.25f) << "spread over the band";
    EXPECT_GT(highest, -0.95f);
}

TEST(MovableResultController, AChestPaysNothingItselfAndAsksForItsBonusWhenTheEffectSignals) {
    PayoutScene s;
    // With permission refused the requested batch stays pending, so the request can be observed
    // before any coin falls.
    s.effects.bonusCoinSpawner->SetCanSpawnBonusCoin([] { return false; });
    MovableObject& chest = Resting(s, content::kChestName, 0.0f);
    s.Run(0.5f);
    const double collected = s.engine.Time().time;
    chest.OnGet();
    EXPECT_TRUE(s.payout.AddCoinCaches().empty());
    EXPECT_TRUE(s.effects.coinValuePopups->Workings().empty());
    EXPECT_FALSE(s.effects.getCoinEffect->IsPlaying());

    s.RunUntil(1.0f, [&] { return s.effects.chestCoinBonusEffect->IsPlaying(); });
    // The condition is looked at between frames, so the start may be seen up to one frame of 1/60
    // s late; the last term allows for rounding.
    EXPECT_NEAR(s.engine.Time().time - collected, 0.2, 1.0 / 60.0 + 1e-6) << "0.2 s later";
    // The start of the effect must not request the coins yet; that is left to the signal it gives
    // later.
    EXPECT_FALSE(s.effects.bonusCoinSpawner->IsSpawning());
    s.RunUntil(2.0f, [&] { return s.effects.bonusCoinSpawner->IsSpawning(); });
    EXPECT_TRUE(s.effects.bonusCoinSpawner->IsSpawning()) << "the signal asks the spawner";
    EXPECT_TRUE(chest.IsWorking()) << "the chest stays in the machine";
    EXPECT_EQ(chest.GetStatus(), Status::Get);
    EXPECT_TRUE(s.ledger.credits.empty());
}

// Two chests: the second is collected after the effect's signal for the first, while it still plays.
TEST(MovableResultController, AChestCollectedAfterTheSignalStillGetsItsCoins) {
    PayoutScene s;
    // At this rate a batch of 100 needs only about a tenth of a second, so the spawner does not
    // hold up the timing of the two chests.
    s.effects.bonusCoinSpawner->SpawnRatePerSecond = 1000.0f;  // every due coin drops at once
    int dropped = 0;
    const platform::ScopedConnection spawns =
        s.prizePools.OnSpawnPrize().Connect([&](MovableObject&) { ++dropped; });
    MovableObject& first = Resting(s, content::kChestName, -0.4f);
    MovableObject& second = Resting(s, content::kChestName, 0.4f);
    s.Run(0.5f);
    // The callback counts prizes of any kind, so the count starts again once both chests are on
    // the board.
    dropped = 0;
    first.OnGet();
    // The first bonus coin proves that the signal for the first chest has passed, which is the
    // moment the second one must be collected.
    s.RunUntil(3.0f, [&] { return dropped > 0; });
    ASSERT_TRUE(s.effects.chestCoinBonusEffect->IsPlaying());
    second.OnGet();
    s.RunUntil(8.0f, [&] { return !s.effects.chestCoinBonusEffect->IsPlaying(); });
    s.Run(0.5f);
    // Each chest is worth 100 coins. A total of 100 would mean that the second chest had joined an
    // effect whose signal was already spent.
    EXPECT_EQ(dropped, 200);
    EXPECT_TRUE(s.effects.bonusCoinSpawner->IsSpawnedAll());
}

TEST(MovableResultController, InitRefusesAMissingCollaboratorAndChangesNothing) {
    struct Case {
        const char* missing;
        // Each case blanks one member of an otherwise complete environment, so the refusal can
        // only be due to that member.
        void (*clear)(MoveResultControllerEnv&);
    };
    const std::vector<Case> cases = {
        {"CoinModel", [](MoveResultControllerEnv& e) { e.CoinModel = {}; }},
        {"ChestCoinBonusEffect", [](MoveResultControllerEnv& e) { e.ChestCoinBonusEffect = {}; }},
        {"BonusCoinSpawner", [](MoveResultControllerEnv& e) { e.BonusCoinSpawner = {}; }},
        {"GetCoinEffect", [](MoveResultControllerEnv& e) { e.GetCoinEffect = {}; }},
        {"GameUI", [](MoveResultControllerEnv& e) { e.GameUI = {}; }},
        {"CoroutineRunner", [](MoveResultControllerEnv& e) { e.CoroutineRunner = {}; }},
        {"MergeableCoinValueAnimationPool",
         [](MoveResultControllerEnv& e) { e.MergeableCoinValueAnimationPool = {}; }},
    };
    PayoutScene s;
    for (const Case& c : cases) {
        MovableResultController controller;
        MoveResultControllerEnv env = s.Env();
        c.clear(env);
        // Caught by hand because the message matters as well: it has to name the missing member.
        try {
            controller.Init(env);
            ADD_FAILURE() << c.missing << " missing was taken";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.missing), std::string::npos) << e.what();
        }
        // The check must come before anything is stored, so that a refused controller is left as
        // it was constructed.
        EXPECT_FALSE(controller.Env().GetCoinEffect) << "nothing kept";
    }
    MoveResultControllerEnv env = s.Env();
    // The one member that may be left out, in contrast to the table above.
    env.DollerFlowParticleSystem = {};
    MovableResultController unused;
    EXPECT_NO_THROW(unused.Init(env)) << "the particle pool is not used";
    // The same environment was accepted a moment ago, so this refusal is due to the repeated call
    // alone.
    EXPECT_THROW(unused.Init(env), std::invalid_argument) << "once only";
}
