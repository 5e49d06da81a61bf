// Every authored level of data mode 0, played by the scripted player from a fresh save to a
// decision on the authored scene with real physics. Prints each level's result and simulated time.

#include <gtest/gtest.h>

#include <cstdio>

#include "ScriptedPlayer.h"
#include "data/level/LevelModels.h"
#include "data/user/UserDataModel.h"
#include "data/user/UserSlotModel.h"

namespace {

using game_test::ScriptedPlayer;

int AuthoredLevelCount() {
    PushelLevelModel levels;
    levels.LoadData(0);
    return levels.DataLength();
}

class AuthoredLevel : public testing::TestWithParam<int> {};

}  // namespace

// PUSHEL_AUTHORED_LEVEL_COUNT is the count the build read from the level table, which makes one test
// of each level below.
TEST(AuthoredLevels, AtLeastTwelveLevelsTeachTheGame) {
    EXPECT_GE(AuthoredLevelCount(), 12);
    EXPECT_EQ(AuthoredLevelCount(), PUSHEL_AUTHORED_LEVEL_COUNT) << "the build read another level table";
}

TEST_P(AuthoredLevel, IsPlayedToADecisionFromAFreshSave) {
    const int level = GetParam();
    game_test::GameWorld w;
    // A fresh save: the default user record and ten empty slots.
    w.records.coin = UserDataModel::CreateDefault().Coin;
    w.records.slots = UserSlotModel::CreateDefault().list;
    w.Start(level);
    ScriptedPlayer player(w.hands);
    const auto outcome = player.PlayToDecision(ScriptedPlayer::kLevelTimeLimit);
    std::printf("level %2d: %-9s after %6.1f s, %d coins dropped\n", level,
                ScriptedPlayer::Name(outcome.result).c_str(), outcome.seconds, outcome.coinsDropped);
    EXPECT_NE(outcome.result, CoinPushelGame::GameResultType::None)
        << "level " << level << " undecided after " << ScriptedPlayer::kLevelTimeLimit << " s";
    EXPECT_EQ(w.log.Count(platform::LogLevel::Error) + w.log.Count(platform::LogLevel::Exception), 0u)
        << testing::PrintToString(w.log.Texts());
}

INSTANTIATE_TEST_SUITE_P(DataMode0, AuthoredLevel, testing::Range(0, PUSHEL_AUTHORED_LEVEL_COUNT));
