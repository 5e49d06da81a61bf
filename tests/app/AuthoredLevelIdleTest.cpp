// Every authored level of data mode 0, started by the application from a save and left without
// input: its opening bed is at rest, so the level waits for the player. Prints what each level paid
// out and lost while it waited.

#include <gtest/gtest.h>

#include <cstdio>

#include "RealGameAppScene.h"
#include "prizes/PrizePools.h"

namespace {

using testing_support::Progress;
using Result = CoinPushelGame::GameResultType;

// Game seconds a level is left alone, and the prizes it may pay out meanwhile (a coin the pusher
// nudges over the edge now and then; never enough to decide a level).
constexpr float kIdleSeconds = 300.0f;
constexpr int kMostPaidIdle = 3;

class AuthoredLevelIdle : public testing_support::RealGameAppTest, public testing::WithParamInterface<int> {
protected:
    // Counts the decided prizes of the running level from now on: those on the board and those to come.
    void CountDecisions() {
        PrizePools& pools = Game().GetPrizePools();
        for (const auto& prize : pools.MovablePrizePool()->Workings())
            Watch(*prize);
        for (const auto& coin : pools.MergeablePrizePool()->Workings())
            Watch(*coin);
        _spawns = pools.OnSpawnPrize().Connect([this](MovableObject& prize) { Watch(prize); });
    }
    void Watch(MovableObject& prize) {
        _decisions.emplace_back(prize.OnDecisionResult().Connect([this](MovableObject::eGetStatus status) {
            if (status == MovableObject::eGetStatus::Get)
                ++paid;
            else if (status == MovableObject::eGetStatus::Failed)
                ++lost;
        }));
    }

    int paid = 0;
    int lost = 0;

private:
    platform::ScopedConnection _spawns;
    std::vector<platform::ScopedConnection> _decisions;
};

}  // namespace

TEST_P(AuthoredLevelIdle, WaitsForThePlayerWhenStartedFromASave) {
    const int level = GetParam();
    WriteSave(Progress{UserDataModel::DefaultCoin, level, testing_support::Tray({})});
    Start();
    ASSERT_EQ(controller->LevelIndex(), level);
    ASSERT_EQ(Game().GameResult(), Result::None) << "decided as it opened";
    CountDecisions();
    Result result = Result::None;
    double decidedAt = 0.0;
    const double start = engine->Time().time;
    platform::ScopedConnection decision = Game().OnDecisionResultGame().Connect([&](Result r) {
        result = r;
        decidedAt = engine->Time().time - start;
    });
    engine->RunFrames(static_cast<int>(kIdleSeconds / engine->HeadlessFrameDelta()));
    std::printf("level %2d idle %.0f s: %-9s %d paid, %d lost\n", level, kIdleSeconds,
                game_test::ScriptedPlayer::Name(result).c_str(), paid, lost);
    EXPECT_EQ(result, Result::None) << "level " << level << " decided itself after " << decidedAt << " s";
    EXPECT_LE(paid, kMostPaidIdle) << "level " << level << " paid out without the player";
    EXPECT_EQ(Failures(), 0u) << testing::PrintToString(log.Texts());
}

// PUSHEL_AUTHORED_LEVEL_COUNT is the count the build read from the level table.
INSTANTIATE_TEST_SUITE_P(DataMode0, AuthoredLevelIdle, testing::Range(0, PUSHEL_AUTHORED_LEVEL_COUNT));
