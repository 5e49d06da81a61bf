// Screenshots of the real game as a player sees it, drawn offscreen (EGL surfaceless on Mesa;
// skipped where no GL 3.3 context can be made) into the build folder's "screenshots": the first
// level at its start, mid-play with a prize in flight to the counter, and on the success panel; and
// the start of the first level with every kind of prize, with coins in the tray; bursts of popups.
// Also what the glint light reaches in the real machine.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "RealGameAppScene.h"
#include "content/prizes/PrizeTemplates.h"
#include "gameui/GameUI.h"
#include "gameui/effects/CoinValuePopupStacking.h"
#include "gameui/effects/GetCoinEffect.h"
#include "gameui/effects/MergeableCoinValueAnimation.h"
#include "gameui/effects/MergeableCoinValueAnimationPool.h"
#include "gameui/effects/PrizeReflectionDirectionalLight.h"
#include "platform/gl/OffscreenView.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Texture.h"
#include "platform/screen/Screen.h"
#include "prizes/MovableResultController.h"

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

TEST_F(LevelScreenshots, TheGlintBrightensThePrizesAndCoinsAndLeavesTheMachineAsItWas) {
    WriteSave({500, 7, testing_support::Tray({{0, {0, ""}}, {3, {1, ""}}, {8, {2, ""}}})});
    Start();
    game_test::GameHands hands{*engine, *pointer, *program.game};
    hands.Run(0.5f);
    platform::GameObject* glintObject = engine->FindObject("PrizeReflectionLight");
    ASSERT_NE(glintObject, nullptr);
    const auto& glint = *glintObject->GetComponent<PrizeReflectionDirectionalLight>();
    platform::Light& light = *glintObject->GetComponent<platform::Light>();
    platform::Camera& camera = *program.game->area.camera;
    const unsigned everything = camera.CullingMask();
    const unsigned withoutPrizes = everything & ~(1u << static_cast<unsigned>(content::PrizeLayer()));
    auto draw = [&] {
        view->Render(*engine);
        return view->ReadPixels();
    };
    auto channelDiff = [](const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b,
                          std::size_t p) {
        int most = 0;
        for (std::size_t c = 0; c < 3; ++c)
            most = std::max(most, std::abs(int(a[p * 4 + c]) - int(b[p * 4 + c])));
        return most;
    };
    // Points through one whole sweep of the glint; at each, the frame as it is against the same frame
    // with the glint at rest (no frame run between them: nothing else moves).
    int samples = 0;
    for (int frame = 0; frame < 120 && samples < 6; ++frame) {
        engine->Step();
        const float u = (glint.Timer() - glint.intervalSec) / glint.rotationDuration;
        if (u < 0.1f + 0.15f * static_cast<float>(samples) || light.Intensity() < 0.05f)
            continue;
        ++samples;
        SCOPED_TRACE(testing::Message() << "u " << u << ", intensity " << light.Intensity());
        const float glinting = light.Intensity();
        const std::vector<std::uint8_t> lit = draw();
        light.SetIntensity(glint._minIntensity);
        const std::vector<std::uint8_t> rest = draw();
        camera.SetCullingMask(withoutPrizes);
        const std::vector<std::uint8_t> machineOnly = draw();
        camera.SetCullingMask(everything);
        light.SetIntensity(glinting);
        std::size_t brightened = 0, offPrizes = 0;
        for (std::size_t p = 0; p < lit.size() / 4; ++p) {
            if (channelDiff(lit, rest, p) <= 1)
                continue;
            ++brightened;
            // A pixel that changes with the glint shows a prize or a coin: without them it is another.
            if (channelDiff(rest, machineOnly, p) == 0)
                ++offPrizes;
        }
        EXPECT_EQ(offPrizes, 0u) << "pixels of the machine, board or tray that the glint changes";
        EXPECT_GT(brightened, lit.size() / 4 / 50) << "the glint shows on the prizes";
    }
    EXPECT_EQ(samples, 6);
}

TEST_F(LevelScreenshots, BurstsOfPopupsStayWholeOnTheScreenAndApart) {
    Start();
    game_test::GameHands hands{*engine, *pointer, *program.game};
    hands.Run(0.5f);
    MergeableCoinValueAnimationPool& pool = *program.game->effects.coinValuePopups;
    const platform::Camera& camera = *program.game->area.camera;
    const float z = pool.GetTransform().Position().z;
    // Where the payout puts them: at the prize's x, at a height drawn from its range.
    const float lowest = MovableResultController::kPopupMinY, highest = MovableResultController::kPopupMaxY;
    struct Burst {
        const char* name;
        int count;
        float xFrom, xTo;
    };
    for (const Burst& burst :
         {Burst{"popups-column", 20, 0.0f, 0.0f}, Burst{"popups-across", 48, -0.9f, 0.9f}}) {
        SCOPED_TRACE(burst.name);
        const int values[] = {10, 40, 100, 5, 1000};
        for (int i = 0; i < burst.count; ++i) {
            const float along =
                burst.count > 1 ? static_cast<float>(i) / static_cast<float>(burst.count - 1) : 0.0f;
            const float x = burst.xFrom + (burst.xTo - burst.xFrom) * along;
            const float y = lowest + (highest - lowest) * static_cast<float>((i * 7) % 11) / 10.0f;
            pool.Spawn(values[i % 5], {x, y, z});
        }
        // Through the popups' clip, every frame: each box whole on the screen and clear of the others.
        // The picture a third of a second in, the popups risen and popped.
        const int shotFrame = static_cast<int>(0.35f / engine->HeadlessFrameDelta());
        for (int frame = 1; !pool.Workings().empty(); ++frame) {
            engine->Step();
            if (frame == shotFrame)
                Shoot(std::string(burst.name) + ".png");
            std::vector<platform::Rect> boxes;
            for (const auto& popup : pool.Workings())
                if (const auto* stacking = popup->GetGameObject().GetComponent<CoinValuePopupStacking>())
                    boxes.push_back(stacking->ScreenBox(camera));
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                const platform::Rect& b = boxes[i];
                ASSERT_TRUE(b.x >= 0.0f && b.y >= 0.0f && b.XMax() <= kWidth && b.YMax() <= kHeight)
                    << "frame " << frame << " popup " << i << " at " << b.x << "," << b.y << " " << b.width
                    << "x" << b.height;
                for (std::size_t j = 0; j < i; ++j) {
                    const platform::Rect& o = boxes[j];
                    const bool apart =
                        b.XMax() <= o.x || o.XMax() <= b.x || b.YMax() <= o.y || o.YMax() <= b.y;
                    ASSERT_TRUE(apart) << "popups " << j << " and " << i << " print over each other";
                }
            }
        }
    }
}
