// Screenshots of the real game as a player sees it, drawn offscreen (EGL surfaceless on Mesa;
// skipped where no GL 3.3 context can be made) into the build folder's "screenshots": the first
// level at its start, mid-play with a prize in flight to the counter, and on the success panel; the
// start of the first level with every kind of prize, with coins in the tray; the start of the first
// level in a portrait, a landscape and a square window and on a phone on its side, each checked on
// the picture; the start of the sixth, whose chest stands at one side; bursts of popups. Also what
// the glint light reaches in the real machine.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "RealGameAppScene.h"
#include "content/machine/Machine.h"
#include "content/prizes/PrizeTemplates.h"
#include "content/scene/PlayArea.h"
#include "game/CoinSlotPositions.h"
#include "gameui/GameUI.h"
#include "gameui/effects/CoinValuePopupStacking.h"
#include "gameui/effects/GetCoinEffect.h"
#include "gameui/effects/MergeableCoinValueAnimation.h"
#include "gameui/effects/MergeableCoinValueAnimationPool.h"
#include "gameui/effects/PrizeReflectionDirectionalLight.h"
#include "kit/buttons/AppButton.h"
#include "kit/buttons/PressingButton.h"
#include "platform/gl/OffscreenView.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Texture.h"
#include "platform/screen/Screen.h"
#include "platform/ui/RectTransform.h"
#include "prizes/MovablePrizePool.h"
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
        platform::Screen::SetSafeAreaOverride(std::nullopt);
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

// A window shape, its safe area (the whole screen unless given) and its picture's name.
struct WindowShape {
    int width;
    int height;
    std::optional<platform::Rect> safeArea;
    const char* file;
};
const WindowShape kWindowShapes[] = {
    {720, 1280, {}, "window-portrait.png"},
    {1280, 720, {}, "window-landscape.png"},
    {1000, 1000, {}, "window-square.png"},
    {2532, 1170, platform::Rect{132, 63, 2532 - 264, 1170 - 63}, "phone-on-its-side.png"},
};
// The interface's button colours as drawn (unlit), 0..255.
const int kAddCoinInk[3] = {245, 184, 46};
const int kBonusInk[3] = {92, 199, 242};
// Largest difference of a channel from a colour that still counts as that colour.
constexpr int kInkTolerance = 6;

// The picture's pixel under a screen point (pixels, origin bottom left).
const std::uint8_t* PixelAt(const platform::Texture& image, const platform::Vector2& screen) {
    const int x = std::clamp(static_cast<int>(screen.x), 0, image.width - 1);
    const int y = std::clamp(static_cast<int>(screen.y), 0, image.height - 1);
    return image.Pixel(x, y);
}
bool IsInk(const std::uint8_t* pixel, const int (&ink)[3]) {
    for (int c = 0; c < 3; ++c)
        if (std::abs(static_cast<int>(pixel[c]) - ink[c]) > kInkTolerance)
            return false;
    return true;
}
// The pale ring round a slot's hollow as lit (about 76, 83, 105), set apart from the dark hollow
// inside it, the plate round it and the coins.
bool IsRing(const std::uint8_t* pixel) {
    return pixel[0] >= 55 && pixel[0] <= 110 && pixel[2] >= 85 && pixel[2] <= 140 && pixel[2] > pixel[0] + 15;
}
// Pixels up and down the picture from `screen` to the first pixel of a ring; -1 when none within `most`.
int RingDistance(const platform::Texture& image, platform::Vector2 screen, float step, int most) {
    for (int d = 0; d <= most; ++d, screen.y += step)
        if (IsRing(PixelAt(image, screen)))
            return d;
    return -1;
}
platform::Rect ScreenRect(const platform::Component& element) {
    const auto c = static_cast<const platform::RectTransform&>(element.GetTransform()).GetWorldCorners();
    return {c[0].x, c[0].y, c[2].x - c[0].x, c[2].y - c[0].y};
}

}  // namespace

TEST_F(LevelScreenshots, TheFirstLevelAtItsStartWithAPrizeInFlightAndOnTheSuccessPanel) {
    Start();
    game_test::GameHands hands{*engine, *pointer, *program.game};
    hands.Run(0.5f);
    Shoot("level-start.png");

    const GetCoinEffect& flights = *program.game->effects.getCoinEffect;
    // Stopped on the frame the first flight starts: a flight lasts a fraction of one hold of the bonus
    // button, and a level decided first would end the play.
    Result result =
        player->PlayToDecision(kMostSecondsToAFlight, [&flights] { return flights.IsPlaying(); }).result;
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

TEST_F(LevelScreenshots, TheStartOfALevelInAPortraitALandscapeAndASquareWindowAndOnAPhone) {
    // Coins in every other place, both rows; the empty places show their rings whole.
    WriteSave(
        {500, 0,
         testing_support::Tray({{0, {0, ""}}, {2, {1, ""}}, {4, {2, ""}}, {6, {0, ""}}, {8, {1, ""}}})});
    Start();
    game_test::GameHands hands{*engine, *pointer, *program.game};
    for (const WindowShape& shape : kWindowShapes) {
        SCOPED_TRACE(shape.file);
        std::string why;
        view.reset();
        view = platform::OffscreenView::Create(shape.width, shape.height, &why);
        ASSERT_TRUE(view) << why;
        platform::Screen::SetSize(shape.width, shape.height);
        platform::Screen::SetSafeAreaOverride(shape.safeArea);
        hands.Run(0.5f);
        view->Render(*engine);
        const std::string path = (Folder() / shape.file).string();
        ASSERT_TRUE(view->SaveScreenshot(path)) << path;
        const auto image = platform::Texture::Load(path);
        ASSERT_TRUE(image && image->width == shape.width && image->height == shape.height) << path;
        const platform::Rect picture{0.0f, 0.0f, static_cast<float>(shape.width),
                                     static_cast<float>(shape.height)};

        for (const auto& [button, ink] :
             {std::pair{ScreenRect(*program.game->ui.addCoinButton), &kAddCoinInk},
              std::pair{ScreenRect(*program.game->ui.bonusCoinButton), &kBonusInk}}) {
            EXPECT_TRUE(picture.Contains(button.Min()) && picture.Contains(button.Max()));
            // Drawn there and covered by nothing: the colour shows near each corner (the label is in the
            // middle).
            for (const platform::Vector2& at : {button.Min() + 4.0f, button.Max() - 4.0f,
                                                platform::Vector2(button.x + 4.0f, button.YMax() - 4.0f)})
                EXPECT_TRUE(IsInk(PixelAt(*image, at), *ink)) << at.x << ", " << at.y;
        }
        const platform::Camera& camera = *program.game->area.camera;
        const CoinSlotPositions& slots = *program.game->area.slotPositions;
        // The ring's radius on the picture, measured across it.
        const platform::Vector3 first = slots.GetWorldPosition(0);
        const float ringPixels = glm::length(platform::Vector2(
            camera.WorldToScreenPoint(first) -
            camera.WorldToScreenPoint(first + platform::Vector3(content::play_area::kSlotRingRadius, 0, 0))));
        for (int i = 0; i < slots.Length(); ++i) {
            SCOPED_TRACE("slot " + std::to_string(i));
            const platform::Vector3 point = camera.WorldToScreenPoint(slots.GetWorldPosition(i));
            const platform::Vector2 at{point.x, point.y};
            ASSERT_TRUE(picture.Contains(at));
            EXPECT_FALSE(IsInk(PixelAt(*image, at), kAddCoinInk) || IsInk(PixelAt(*image, at), kBonusInk))
                << "a button covers the place";
            if (i % 2 == 0)
                continue;
            // The coin at the anchor is seen in the middle of its ring: the ring as far above it as below.
            const int most = static_cast<int>(2.0f * ringPixels);
            const int up = RingDistance(*image, at, 1.0f, most);
            const int down = RingDistance(*image, at, -1.0f, most);
            ASSERT_GT(up, 0);
            ASSERT_GT(down, 0);
            EXPECT_LE(std::abs(up - down), std::max(3, (up + down) / 5)) << "up " << up << ", down " << down;
        }
    }
}

TEST_F(LevelScreenshots, TheSixthLevelsChestIsDrawnOnThePlayersLeft) {
    // Its bed stands it on the side of the machine's right wall (machine +x), which the camera, facing
    // the machine from the front, shows on the left.
    WriteSave({500, 5, {}});
    Start();
    game_test::GameHands{*engine, *pointer, *program.game}.Run(0.5f);
    Shoot("level-6-start.png");
    const MovableObject* chest = nullptr;
    for (const auto& prize : program.game->prizes.pools.prizePool->Workings())
        if (prize && prize->GetPrizeName() == "Chest")
            chest = prize.Get();
    ASSERT_NE(chest, nullptr);
    const platform::Transform& machine = program.game->machine.root->GetTransform();
    EXPECT_GT(machine.InverseTransformPoint(chest->GetTransform().Position()).x,
              content::machine::kBoardWidth * 0.25f);
    const platform::Vector3 screen =
        program.game->area.camera->WorldToScreenPoint(chest->GetTransform().Position());
    EXPECT_LT(screen.x, 0.3f * kWidth);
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
    const unsigned withoutPrizes = everything & ~(1u << static_cast<unsigned>(content::PrizeLayer(*engine)));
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
