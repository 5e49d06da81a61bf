// Every authored level of data mode 0, started by the application from a save and left without
// input, and the second level gone on to with Next at points spread over the pusher's stroke: its
// opening bed is at rest, so the level waits for the player. Prints what each level paid out and
// lost while it waited.

#include <gtest/gtest.h>

#include <cstdio>

#include "RealGameAppScene.h"

namespace {

using testing_support::Progress;
using Result = CoinPushelGame::GameResultType;

// Game seconds a level is left alone, and the prizes it may pay out meanwhile (a coin the pusher
// nudges over the edge now and then; never enough to decide a level).
constexpr float kIdleSeconds = 300.0f;
constexpr int kMostPaidIdle = 3;

class AuthoredLevelIdle : public testing_support::RealGameAppTest, public testing::WithParamInterface<int> {
protected:
    // Leaves the running level alone for kIdleSeconds; what it paid, lost and whether it decided.
    void ExpectItWaits(const char* how) {
        const int level = controller->LevelIndex();
        game_test::DecisionCount count(Game());
        Result result = Result::None;
        double decidedAt = 0.0;
        const double start = engine->Time().time;
        platform::ScopedConnection decision = Game().OnDecisionResultGame().Connect([&](Result r) {
            result = r;
            decidedAt = engine->Time().time - start;
        });
        engine->RunFrames(static_cast<int>(kIdleSeconds / engine->HeadlessFrameDelta()));
        std::printf("level %2d %s, idle %.0f s: %-9s %d paid, %d lost\n", level, how, kIdleSeconds,
                    game_test::ScriptedPlayer::Name(result).c_str(), count.paid, count.lost);
        EXPECT_EQ(result, Result::None) << "level " << level << " decided itself after " << decidedAt << " s";
        EXPECT_LE(count.paid, kMostPaidIdle) << "level " << level << " paid out without the player";
        EXPECT_EQ(Failures(), 0u) << testing::PrintToString(log.Texts());
    }
};

// The level a player goes on to from the first, with Next pressed at a point of the stroke.
class NextLevelIdle : public AuthoredLevelIdle {};

// Evenly spaced points of the pusher's stroke at which Next is pressed.
constexpr int kStrokePoints = 12;
// Game seconds the scripted player may take to win the first level, and to wait for its panel.
constexpr float kFirstLevelLimit = 200.0f;
constexpr float kPanelWait = 10.0f;
// Frames the level loop may take to build the next level after Next.
constexpr int kMostBuildFrames = 30;

}  // namespace

TEST_P(AuthoredLevelIdle, WaitsForThePlayerWhenStartedFromASave) {
    const int level = GetParam();
    WriteSave(Progress{UserDataModel::DefaultCoin, level, testing_support::Tray({})});
    Start();
    ASSERT_EQ(controller->LevelIndex(), level);
    ASSERT_EQ(Game().GameResult(), Result::None) << "decided as it opened";
    ExpectItWaits("started from a save");
}

// The pusher runs on through the result panel, so the next level's bed is laid wherever it stands
// when the player presses Next.
TEST_P(NextLevelIdle, WaitsForThePlayerWhereverInTheStrokeNextWasPressed) {
    const float phase = game_test::StrokePoint(GetParam(), kStrokePoints);
    WriteSave(Progress{UserDataModel::DefaultCoin, 0, testing_support::Tray({})});
    Start();
    const auto won = player->PlayToDecision(kFirstLevelLimit);
    ASSERT_EQ(won.result, Result::Success) << "the first level after " << won.seconds << " s";
    const content::GameScene& scene = *program.game;
    ASSERT_TRUE(player->PressNext(kPanelWait, [&] {
        const float now = game_test::StrokePhase(scene);
        return now >= phase && now < phase + 0.1f;
    }));
    // The level loop builds the next level within a few frames of the press.
    for (int frame = 0; frame < kMostBuildFrames && Game().GameState() != PushelGameStateType::Play; ++frame)
        engine->Step();
    ASSERT_EQ(controller->LevelIndex(), 1);
    ASSERT_EQ(Game().GameState(), PushelGameStateType::Play);
    char how[64];
    std::snprintf(how, sizeof how, "after Next %.2f into the stroke", phase);
    ExpectItWaits(how);
}

// PUSHEL_AUTHORED_LEVEL_COUNT is the count the build read from the level table.
INSTANTIATE_TEST_SUITE_P(DataMode0, AuthoredLevelIdle, testing::Range(0, PUSHEL_AUTHORED_LEVEL_COUNT));
INSTANTIATE_TEST_SUITE_P(StrokePoints, NextLevelIdle, testing::Range(0, kStrokePoints));
