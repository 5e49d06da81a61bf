// The application as a user runs it, headless: started from no saves, a level won, stopped, started
// again from the files it wrote; and a soak of many levels (PUSHEL_SOAK_LEVELS, 20 unless given;
// scripts/soak.sh runs it under the sanitizers).

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "AppTestScene.h"
#include "data/user/UserDataModel.h"

using Result = ICoinPushelGame::GameResultType;
using Status = AppSystem::eStartupStatus;
using testing_support::Tray;

namespace {

class WholeGameTest : public testing_support::AppSceneTest {
protected:
    // Starts the application (a fresh engine over the files there are) and runs until the level is up.
    void Start() {
        Build();
        for (int frame = 0; frame < 10 && app->StartupStatus() != Status::Ready; ++frame)
            engine->Step();
        ASSERT_EQ(app->StartupStatus(), Status::Ready);
        ASSERT_FALSE(game->builtLevels.empty());
    }
    // Plays the running level to `result`: coins paid and spent, the tray changed, decided, Next.
    void Play(Result result, int coinsAfter, const std::vector<SlotData>& trayAfter) {
        engine->RunFrames(3);
        game->coin = coinsAfter;
        game->tray = trayAfter;
        game->Decide(result);
        engine->RunFrames(3);
        game->PressNext();
        engine->Step();
    }
};

}  // namespace

TEST_F(WholeGameTest, AWonLevelIsWhereTheNextStartFindsIt) {
    Start();
    EXPECT_EQ(game->builtLevels, (std::vector<int>{0}));
    EXPECT_EQ(game->coin, 200) << "a first start begins with the default coins";
    EXPECT_EQ(game->tray, std::vector<SlotData>(10));
    const auto tray = Tray({{0, {2, ""}}, {3, {-1, "Chest"}}, {9, {7, ""}}});
    Play(Result::Success, 185, tray);
    EXPECT_EQ(game->builtLevels, (std::vector<int>{0, 1}));

    // Stop (no shutdown step: the engine simply goes) and start again from the written files.
    Start();
    EXPECT_EQ(game->builtLevels, (std::vector<int>{1}));
    EXPECT_EQ(game->coin, 185);
    EXPECT_EQ(game->tray, tray);
    EXPECT_EQ(kit->LevelCalls().front().level, 2);

    // A lost level is played again, after a restart too.
    Play(Result::Fail, 150, Tray({}));
    Start();
    EXPECT_EQ(game->builtLevels, (std::vector<int>{1}));
    EXPECT_EQ(game->coin, 150);
    EXPECT_EQ(game->tray, std::vector<SlotData>(10));
}

TEST_F(WholeGameTest, SoakPlaysManyLevelsAcrossRestarts) {
    const char* levels = std::getenv("PUSHEL_SOAK_LEVELS");
    const int count = levels != nullptr ? std::max(1, std::atoi(levels)) : 20;
    std::mt19937 random(7);
    int expectedLevel = 0;
    Start();
    for (int played = 0; played < count; ++played) {
        const bool win = random() % 3 != 0;
        const int coins = static_cast<int>(random() % 500);
        Play(win ? Result::Success : Result::Fail, coins, Tray({{played % 10, {played % 8, ""}}}));
        expectedLevel += win ? 1 : 0;
        if (played % 7 == 6)
            Start();
        ASSERT_EQ(game->builtLevels.back(), expectedLevel) << "after level " << played;
        ASSERT_EQ(game->coin, coins);
    }
    EXPECT_FALSE(engine->QuitRequested());
    EXPECT_EQ(log.Count(platform::LogLevel::Exception), 0u);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u);
}
