#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/scene/GameScene.h"
#include "gameui/effects/GetCoinEffect.h"
#include "gameui/effects/MergeableCoinValueAnimation.h"
#include "gameui/effects/MergeableCoinValueAnimationPool.h"
#include "platform/gl/OffscreenView.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Engine.h"
#include "prizes/MovableObject.h"
#include "support/LogCapture.h"

// The scene the program opens: it builds and runs headless without a warning, and its pusher keeps
// the board moving.
TEST(GameScene, BuildsAndRunsTenSecondsHeadlessWithoutComplaint) {
    testing_support::LogCapture log;
    platform::Engine engine;
    auto scene = content::BuildGameScene(engine);
    ASSERT_TRUE(scene->machine.pushelFloor.Alive());
    const platform::Vector3 start = scene->machine.pushelFloor->GetTransform().Position();
    float travel = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
        engine.Step();
        travel = std::max(travel, glm::length(scene->machine.pushelFloor->GetTransform().Position() - start));
    }
    EXPECT_GT(travel, 0.1f) << "the pusher floor moves";
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0u) << testing::PrintToString(log.Texts());
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u) << testing::PrintToString(log.Texts());
    EXPECT_EQ(log.Count(platform::LogLevel::Exception), 0u) << testing::PrintToString(log.Texts());
    EXPECT_GT(platform::PhysicsWorld::Find(engine)->BodyCount(), 40u);
}

// In the drawn frame, mid-flight: the collected prize is on its way up to the counter and its "+{0}"
// popup is shown below the board. The frame is kept as build/payout-mid-flight.png.
TEST(GameScene, ACollectedPrizeIsDrawnFlyingToTheCounterWithItsPopup) {
    std::string why;
    auto view = platform::OffscreenView::Create(360, 640, &why);
    if (!view)
        GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << why;
    platform::Engine engine;
    auto scene = content::BuildGameScene(engine);
    GetCoinEffect& flights = *scene->effects.getCoinEffect;
    auto halfway = [&] {
        if (flights.MoveTasks().empty())
            return false;
        const GetCoinEffect::MoveTask& task = flights.MoveTasks().front();
        return (engine.Time().time - task.startTime) / flights.moveDduration >= 0.4;
    };
    for (int frame = 0; frame < 300 && !halfway(); ++frame)
        engine.Step();
    ASSERT_TRUE(halfway()) << "a prize at the front edge is collected within seconds";
    MovableObject& prize = *flights.MoveTasks().front().target;
    ASSERT_FALSE(scene->effects.coinValuePopups->Workings().empty());
    MergeableCoinValueAnimation& popup = *scene->effects.coinValuePopups->Workings().front();

    view->Render(engine);
    view->SaveScreenshot("build/payout-mid-flight.png");
    const auto pixels = view->ReadPixels();
    const platform::Camera& camera = *platform::Camera::Main();
    auto colourAt = [&](const platform::Vector3& world) {
        const platform::Vector3 s = camera.WorldToScreenPoint(world);
        const int x = std::clamp(static_cast<int>(s.x), 0, view->Width() - 1);
        const int y = std::clamp(static_cast<int>(s.y), 0, view->Height() - 1);
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * view->Width() + x) * 4];
        return platform::Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1.0f};
    };
    const platform::Vector3 flying = prize.transform().Position();
    EXPECT_GT(camera.WorldToScreenPoint(flying).y, view->Height() * 0.5f) << "up toward the counter";
    const platform::Color prizeColour = colourAt(flying);
    EXPECT_GT(prizeColour.r, 0.5f) << "the yellow prize, not the background";
    EXPECT_GT(prizeColour.g, 0.4f);
    const platform::Color popupCoin = colourAt(popup.coinMesh->GetTransform().Position());
    EXPECT_GT(popupCoin.r, 0.5f) << "the popup's gold coin";
    EXPECT_LT(popupCoin.b, 0.4f);
    EXPECT_EQ(popup.coinValueText->Text(),
              "+" + std::to_string(prize.GetPrizeName() == content::kDuckName ? content::kDuckCoins
                                                                              : content::kGoldBarCoins));
}
