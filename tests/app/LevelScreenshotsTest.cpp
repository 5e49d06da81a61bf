// Screenshots of the real game as a player sees it, drawn offscreen (EGL surfaceless on Mesa;
// skipped where no GL 3.3 context can be made) into the build folder's "screenshots": the first
// level at its start, mid-play with a prize in flight to the counter, and on the success panel; and
// the start of the first level with every kind of prize, with coins in the tray.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "RealGameAppScene.h"
#include "gameui/GameUI.h"
#include "gameui/effects/GetCoinEffect.h"
#include "platform/gl/OffscreenView.h"
#include "platform/render/Texture.h"
#include "platform/screen/Screen.h"

using game_test::ScriptedPlayer;
using Result = CoinPushelGame::GameResultType;

namespace {

// The size of a phone held upright, as the window opens.
constexpr int kWidth = 720;
constexpr int kHeight = 1280;
// Simulated seconds given to each stage.
constexpr float kMostSecondsToAFlight = 120.0f;
constexpr float kPanelWait = 10.0f;

class LevelScreenshots : public testing_support::RealGameAppTest {
protected:
    void SetUp() override {
        testing_support::RealGameAppTest::SetUp();
        std::string why;
        view = platform::OffscreenView::Create(kWidth, kHeight, &why);
        if (!view)
            GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << why;
        platform::Screen::SetSize(kWidth, kHeight);
        std::filesystem::create_directories(Folder());
    }
    void TearDown() override {
        view.reset();
        testing_support::RealGameAppTest::TearDown();
    }

    static std::filesystem::path Folder() { return std::filesystem::path(PUSHEL_BUILD_DIR) / "screenshots"; }
    // Draws the frame and writes it; the picture read back has the view's size.
    void Shoot(const std::string& name) {
        view->Render(*engine);
        const std::string path = (Folder() / name).string();
        ASSERT_TRUE(view->SaveScreenshot(path)) << path;
        auto image = platform::Texture::Load(path);
        ASSERT_TRUE(image) << path;
        EXPECT_EQ(image->width, kWidth);
        EXPECT_EQ(image->height, kHeight);
    }

    std::unique_ptr<platform::OffscreenView> view;
};

}  // namespace

TEST_F(LevelScreenshots, TheFirstLevelAtItsStartWithAPrizeInFlightAndOnTheSuccessPanel) {
    Start();
    game_test::GameHands hands{*engine, *pointer, *program.game};
    hands.Run(0.5f);
    Shoot("level-start.png");

    const GetCoinEffect& flights = *program.game->effects.getCoinEffect;
    Result result = Result::None;
    for (float played = 0.0f; played < kMostSecondsToAFlight && !flights.IsPlaying(); played += 0.1f)
        result = player->PlayToDecision(0.1f).result;
    ASSERT_TRUE(flights.IsPlaying()) << "a prize collected within " << kMostSecondsToAFlight << " s";
    hands.Run(0.15f);  // halfway to the counter, its popup risen
    Shoot("level-prize-in-flight.png");

    if (result == Result::None)
        result = player->PlayToDecision(ScriptedPlayer::kLevelTimeLimit).result;
    ASSERT_EQ(result, Result::Success);
    const platform::GameObject& panel = program.game->ui.successPanel->GetGameObject();
    const platform::GameObject& waiting = *program.game->ui.gameUI->waitingStopCoinMessage;
    ASSERT_TRUE(hands.RunUntil(kPanelWait, [&panel] { return panel.ActiveSelf(); }));
    // From the frame the panel shows, through its fade-in, the waiting message is gone.
    const int fadeFrames =
        static_cast<int>((content::interface_layout::kPanelClipLength + 0.1f) / engine->HeadlessFrameDelta());
    for (int frame = 0; frame < fadeFrames; ++frame) {
        ASSERT_FALSE(waiting.ActiveInHierarchy()) << "frame " << frame << " after the panel showed";
        engine->Step();
    }
    Shoot("level-success.png");
}

TEST_F(LevelScreenshots, ALevelWithEveryKindOfPrizeAndATrayOfCoins) {
    // Level 8 opens with a chest, a duck and a gold bar among its coins.
    WriteSave({500, 7, testing_support::Tray({{0, {0, ""}}, {1, {0, ""}}, {2, {1, ""}}, {5, {2, ""}}})});
    Start();
    game_test::GameHands{*engine, *pointer, *program.game}.Run(0.5f);
    Shoot("level-every-prize.png");
}
