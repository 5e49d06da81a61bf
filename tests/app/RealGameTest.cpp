// The application around the real game on real physics, headless, with the scripted player: a won
// level and its Next found again by a new start from the files written; a save written beforehand
// played from and written back; and a soak of levels across restarts (PUSHEL_SOAK_LEVELS, 3 unless
// given; scripts/soak.sh runs it under the sanitizers).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "RealGameAppScene.h"
#include "content/machine/Machine.h"
#include "platform/scene/Transform.h"
#include "prizes/PrizeSpawnerPipline.h"

using game_test::ScriptedPlayer;
using testing_support::Progress;
using testing_support::Tray;
using Result = CoinPushelGame::GameResultType;

namespace {

// Simulated seconds the result panel may take to show after the decision.
constexpr float kPanelWait = 10.0f;
// Simulated seconds a level is played on, unsaved, before a restart.
constexpr float kUnsavedPlay = 2.0f;
// World units across the board around a point where a coin is put down that nothing else may stand:
// the coin's own radius, the largest coin's and a margin.
constexpr float kPutDownClearance = 0.35f;

class RealGameTest : public testing_support::RealGameAppTest {
protected:
    // Plays the running level to a decision; what the game had when the level loop saved it, with
    // the level index the save must hold.
    Progress PlayToDecision(Result& result) {
        Progress atDecision;
        platform::ScopedConnection decided =
            Game().OnDecisionResultGame().Connect([&](Result) { atDecision = Playing(); });
        result = player->PlayToDecision(ScriptedPlayer::kLevelTimeLimit).result;
        atDecision.level = controller->LevelIndex() + (result == Result::Success ? 1 : 0);
        return atDecision;
    }
    // Returns to their pools the prizes within `reach` of `point` across the board (the level's end
    // leaves a board that changes with the bonus coins' random points).
    void ClearAround(const platform::Vector3& point, float reach) {
        std::vector<MovableObject*> near;
        auto take = [&](const auto& workings) {
            for (const auto& prize : workings) {
                const platform::Vector3 d = prize->GetTransform().Position() - point;
                if (d.x * d.x + d.z * d.z < reach * reach)
                    near.push_back(prize.Get());
            }
        };
        take(program.game->prizes.pools.coinPool->Workings());
        take(program.game->prizes.pools.prizePool->Workings());
        for (MovableObject* prize : near)
            prize->ReleaseToPool();
    }
};

}  // namespace

TEST_F(RealGameTest, AWonLevelAndItsNextAreWhereANewStartFindsThem) {
    Start();
    ASSERT_EQ(Playing(), (Progress{UserDataModel::DefaultCoin, 0, Tray({})})) << "a first start";
    player->KeepInTray(2);
    Result result = Result::None;
    const Progress atDecision = PlayToDecision(result);
    ASSERT_EQ(result, Result::Success);
    ASSERT_EQ(atDecision.tray, Tray({{0, {0, ""}}, {1, {0, ""}}})) << "the two coins kept";
    EXPECT_EQ(Saved(), atDecision) << "the decision saved the tray, the coins and the next level";

    ASSERT_TRUE(player->PressNext(kPanelWait));
    const Progress saved = Saved();
    EXPECT_EQ(saved.level, 1);
    EXPECT_EQ(saved.tray, atDecision.tray);
    EXPECT_EQ(Playing(), saved) << "Next saved the coins and built the next level from the saves";
    engine->RunFrames(static_cast<int>(kUnsavedPlay / engine->HeadlessFrameDelta()));

    // Stop (no shutdown step: the engine simply goes) and start again from the written files.
    Start();
    EXPECT_EQ(Playing(), saved);
    EXPECT_EQ(kit->LevelCalls().back().level, 2) << "the kit hears of level 2 started";
    EXPECT_EQ(Failures(), 0u) << testing::PrintToString(log.Texts());
}

TEST_F(RealGameTest, ASaveWrittenBeforeStartIsPlayedFromAndWrittenBack) {
    const Progress injected{345, 2, Tray({{0, {1, ""}}, {4, {-1, "Chest"}}, {9, {3, ""}}})};
    WriteSave(injected);
    Start();
    EXPECT_EQ(Playing(), injected) << "the saved coins, level and tray";
    ASSERT_NE(Game().GetSlotModel().Get(4), nullptr);
    EXPECT_EQ(Game().GetSlotModel().Get(4)->PrizeName, "Chest");
    EXPECT_EQ(kit->LevelCalls().back().level, 3);

    Result result = Result::None;
    const Progress atDecision = PlayToDecision(result);
    ASSERT_NE(result, Result::None);
    EXPECT_EQ(Saved(), atDecision);

    // Stopped on the result panel, before Next.
    Start();
    EXPECT_EQ(Playing(), atDecision);
    EXPECT_EQ(Failures(), 0u) << testing::PrintToString(log.Texts());
}

TEST_F(RealGameTest, CoinsPaidOnTheResultPanelAreSavedByARequestedStop) {
    Start();
    player->KeepInTray(1);
    Result result = Result::None;
    const Progress atDecision = PlayToDecision(result);
    ASSERT_EQ(result, Result::Success);
    // A coin tipping over the front edge while the success panel shows: it is paid after the decision.
    // The level may have left a pile there that would carry it: the spot is cleared first.
    const platform::Vector3 edge = program.game->machine.root->GetTransform().Position() +
                                   platform::Vector3{0.0f, 0.1f, content::machine::kBoardFrontZ + 0.03f};
    ClearAround(edge, kPutDownClearance);
    PrizeSpawnerPipline::SpawnForGameMergeable(2, edge, Game().GetMovableResult(),
                                               *program.game->prizes.pools.coinPool);
    const game_test::GameHands hands{*engine, *pointer, *program.game};
    ASSERT_TRUE(hands.RunUntil(kPanelWait, [&] {
        return Game().GetCoinModel().Coin() > atDecision.coins &&
               Game().GetCoinVM().Coin() == Game().GetCoinModel().Coin();
    })) << "no payout after the decision";
    ASSERT_EQ(Game().GameResult(), Result::Success) << "still on the success panel";
    const int shown = Game().GetCoinVM().Coin();

    RequestedStop();
    EXPECT_EQ(Saved(), (Progress{shown, atDecision.level, atDecision.tray}))
        << "the coins shown, with the level and tray of the decision";
    Start();
    EXPECT_EQ(Playing(), (Progress{shown, atDecision.level, atDecision.tray}));
    EXPECT_EQ(Failures(), 0u) << testing::PrintToString(log.Texts());
}

TEST_F(RealGameTest, AWarningAboutARecordIsPrintedOncePerStart) {
    WriteEncrypted(UserDataModel::FilePath, R"({"Coin":-5,"LevelIndex":-2})");
    WriteRaw(UserSlotModel::FileName, "not a slot record");
    const char* warnings[] = {"user record: \"Coin\" is negative", "user record: \"LevelIndex\" is negative",
                              "save file 'UserData/UserSlotData' is damaged"};
    Start();
    engine->RunFrames(60);
    const std::vector<std::string> lines = log.Texts();
    for (const char* warning : warnings) {
        const auto count = std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find(warning) != std::string::npos;
        });
        EXPECT_EQ(count, 1) << warning << "\n" << testing::PrintToString(lines);
    }
    EXPECT_EQ(Playing(), (Progress{0, 0, Tray({})}));
}

TEST_F(RealGameTest, SoakPlaysLevelsAcrossRestarts) {
    const char* levels = std::getenv("PUSHEL_SOAK_LEVELS");
    const int count = levels != nullptr ? std::max(1, std::atoi(levels)) : 3;
    Start();
    for (int played = 0; played < count; ++played) {
        Result result = Result::None;
        const int level = controller->LevelIndex();
        player->KeepInTray(played % 4);
        Progress expected = PlayToDecision(result);
        std::printf("played %3d, level %3d: %s\n", played, level, ScriptedPlayer::Name(result).c_str());
        ASSERT_NE(result, Result::None) << "level " << level << " undecided";
        ASSERT_EQ(Saved(), expected) << "after level " << level;
        // In turn: on to the next level; on to it, then a restart; a restart on the result panel.
        const int way = played % 3;
        if (way != 2) {
            ASSERT_TRUE(player->PressNext(kPanelWait));
            const Progress afterNext = Saved();
            ASSERT_EQ(afterNext.level, expected.level);
            ASSERT_EQ(afterNext.tray, expected.tray);
            expected = afterNext;
            ASSERT_EQ(Playing(), expected) << "the next level is built from the saves";
        }
        if (way != 0) {
            engine->RunFrames(static_cast<int>(kUnsavedPlay / engine->HeadlessFrameDelta()));
            Start();
            ASSERT_EQ(Playing(), expected) << "restarted after level " << level;
        }
        ASSERT_EQ(Failures(), 0u) << testing::PrintToString(log.Texts());
    }
    EXPECT_FALSE(engine->QuitRequested());
}
