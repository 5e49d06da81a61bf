// Every authored level of data mode 0, played by the scripted player from a fresh save to a
// decision on the authored scene with real physics: each is won in bounded time by dropping coins.
// Prints per level the simulated seconds, the coins dropped and the coins spent on buying them,
// which grow from the first levels to the last. The levels that count only their opening prizes
// can be lost, and one is, by a player who drops only over the open sides. Every bed, laid wherever
// the pusher stands in its stroke, waits for the player.

#include <gtest/gtest.h>

#include <cstdio>
#include <tuple>

#include "ScriptedPlayer.h"
#include "data/user/UserDataModel.h"
#include "data/user/UserSlotModel.h"
#include "game/results/IPushelResultCheck.h"
#include "platform/services/Random.h"

namespace {

using game_test::AuthoredLevelCount;
using game_test::ScriptedPlayer;
using Result = CoinPushelGame::GameResultType;

// Fewest coins a level takes to win: the bed is at rest, the player's coins push it over.
constexpr int kFewestCoinsToWin = 5;
// Most prizes a level that counts only its opening prizes may count at its start: few enough that
// losing them all over the sides is within a careless player's reach.
constexpr int kMostCountedAtStart = 3;
// The level whose chest stands on the bare right side of its bed, past the end of the wall: coins
// dropped behind it shove it over the front edge, but coins dropped over the open sides only leave it
// to the pile spreading into that bare side, which carries it sideways into the gutter.
constexpr int kLevelLostOverTheSides = 5;
constexpr int kOverTheSidesSeed = 1;

// A world on a fresh save: the default user record and ten empty slots.
struct FreshSave : game_test::GameWorld {
    FreshSave() {
        records.coin = UserDataModel::CreateDefault().Coin;
        records.slots = UserSlotModel::CreateDefault().list;
    }
    std::size_t Failures() const {
        return log.Count(platform::LogLevel::Error) + log.Count(platform::LogLevel::Exception);
    }
};

class AuthoredLevel : public testing::TestWithParam<int> {};

// Game seconds a bed is left alone, and the prizes it may pay out meanwhile (a coin the pusher nudges
// over the edge now and then; never enough to decide a level).
constexpr float kIdleSeconds = 300.0f;
constexpr int kMostPaidIdle = 3;
// Evenly spaced points of the pusher's stroke a level's bed is laid at.
constexpr int kStrokePoints = 12;

class AuthoredBed : public testing::TestWithParam<std::tuple<int, int>> {};

}  // namespace

// PUSHEL_AUTHORED_LEVEL_COUNT is the count the build read from the level table, which makes one test
// of each level below.
TEST(AuthoredLevels, AtLeastTwelveLevelsTeachTheGame) {
    EXPECT_GE(AuthoredLevelCount(), 12);
    EXPECT_EQ(AuthoredLevelCount(), PUSHEL_AUTHORED_LEVEL_COUNT) << "the build read another level table";
}

TEST(AuthoredLevels, ThoseCountingOnlyTheOpeningPrizesCountFewEnoughToLose) {
    FreshSave w;
    int counting = 0;
    for (int level = 0; level < AuthoredLevelCount(); ++level) {
        w.Start(level);
        const auto& target = w.Game().TargetData();
        ASSERT_TRUE(target.has_value()) << "level " << level;
        if (!target->TargetBlockOnlyFirstSet)
            continue;
        ++counting;
        const auto* counts =
            dynamic_cast<const ResultCheckers::ICheckCountData*>(w.Game().ResultChecker().CurrentCheck());
        ASSERT_NE(counts, nullptr) << "level " << level;
        EXPECT_GE(counts->TargetCountOnActive(), target->Count) << "level " << level << " cannot be won";
        EXPECT_LE(counts->TargetCountOnActive(), kMostCountedAtStart)
            << "level " << level << " cannot be lost";
    }
    EXPECT_GT(counting, 0) << "no level counts only its opening prizes";
    EXPECT_EQ(w.Failures(), 0u) << testing::PrintToString(w.log.Texts());
}

// The bonus shower lets its coins fall at random points; the shared generator is seeded so that the
// run is the same every time. Unseeded, most starts are lost too (17 of 20 measured).
TEST(AuthoredLevels, OneIsLostByDroppingOnlyOverTheOpenSides) {
    ASSERT_LT(kLevelLostOverTheSides, AuthoredLevelCount());
    FreshSave w;
    platform::Random::Shared().InitState(kOverTheSidesSeed);
    w.Start(kLevelLostOverTheSides);
    ASSERT_TRUE(w.Game().TargetData()->TargetBlockOnlyFirstSet);
    ScriptedPlayer player(w.hands);
    player.DropAt(ScriptedPlayer::OverTheOpenSides());
    const auto outcome = player.PlayToDecision(ScriptedPlayer::kLevelTimeLimit);
    std::printf("level %2d over the open sides: %-9s after %6.1f s, %3d coins dropped\n",
                kLevelLostOverTheSides, ScriptedPlayer::Name(outcome.result).c_str(), outcome.seconds,
                outcome.coinsDropped);
    EXPECT_EQ(outcome.result, Result::Fail);
    EXPECT_EQ(w.Failures(), 0u) << testing::PrintToString(w.log.Texts());
}

TEST_P(AuthoredLevel, IsPlayedToADecisionFromAFreshSave) {
    const int level = GetParam();
    FreshSave w;
    w.Start(level);
    ScriptedPlayer player(w.hands);
    const auto outcome = player.PlayToDecision(ScriptedPlayer::kLevelTimeLimit);
    std::printf("level %2d: %-9s after %6.1f s, %3d coins dropped, %4d coins spent\n", level,
                ScriptedPlayer::Name(outcome.result).c_str(), outcome.seconds, outcome.coinsDropped,
                outcome.coinsSpent);
    EXPECT_EQ(outcome.result, Result::Success) << "level " << level << " after " << outcome.seconds
                                               << " s (at most " << ScriptedPlayer::kLevelTimeLimit << ")";
    EXPECT_GE(outcome.coinsDropped, kFewestCoinsToWin) << "level " << level << " won itself";
    EXPECT_EQ(w.Failures(), 0u) << testing::PrintToString(w.log.Texts());
}

INSTANTIATE_TEST_SUITE_P(DataMode0, AuthoredLevel, testing::Range(0, PUSHEL_AUTHORED_LEVEL_COUNT));

// The pusher keeps running from one level to the next, so a bed is laid wherever it stands.
TEST_P(AuthoredBed, WaitsForThePlayerWhereverThePusherStandsWhenItIsLaid) {
    const auto [level, point] = GetParam();
    FreshSave w;
    const float phase = game_test::StrokePoint(point, kStrokePoints);
    ASSERT_TRUE(
        w.RunUntil(game_test::kFullStroke + 1.0f, [&] { return game_test::StrokePhase(*w.scene) >= phase; }));
    w.Start(level);
    game_test::DecisionCount count(w.Game());
    Result result = w.Game().GameResult();
    platform::ScopedConnection decision =
        w.Game().OnDecisionResultGame().Connect([&result](Result r) { result = r; });
    // A bed that decides or pays past the bound has failed: no need to run it to the end.
    w.RunUntil(kIdleSeconds, [&] { return result != Result::None || count.paid > kMostPaidIdle; });
    std::printf("level %2d laid %.2f into the stroke: %-9s %d paid, %d lost\n", level, phase,
                ScriptedPlayer::Name(result).c_str(), count.paid, count.lost);
    EXPECT_EQ(result, Result::None) << "level " << level << " decided itself";
    EXPECT_LE(count.paid, kMostPaidIdle) << "level " << level << " paid out without the player";
    EXPECT_EQ(w.Failures(), 0u) << testing::PrintToString(w.log.Texts());
}

INSTANTIATE_TEST_SUITE_P(DataMode0, AuthoredBed,
                         testing::Combine(testing::Range(0, PUSHEL_AUTHORED_LEVEL_COUNT),
                                          testing::Range(0, kStrokePoints)));
