// The game interface on its authored canvas, pressed through the real event system, and the result
// sequences on the real animator and routines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../game/PointerKit.h"
#include "content/scene/GameInterface.h"
#include "gameui/GameUI.h"
#include "gameui/ResultAnimationController.h"
#include "gameui/ResultUIAnimation.h"
#include "kit/buttons/AppButton.h"
#include "kit/buttons/PressingButton.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/screen/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "support/LogCapture.h"

using platform::Vector3;

namespace {

// The members depend on each other in declaration order: the input needs the engine, and the
// pointer needs both. Button events are logged as strings in one list, so a test checks their
// order as well as their number.
struct InterfaceScene {
    testing_support::LogCapture log;
    platform::Engine engine;
    platform::InputSystem input{engine};
    game_test::Pointer pointer{engine, input};
    content::GameInterface ui;
    std::vector<std::string> events;

    InterfaceScene() {
        // The screen size is static state shared by all scenes, so it is set before the canvas is
        // built; the layout checks rely on 720 by 1280.
        platform::Screen::SetSize(720, 1280);
        ui = content::BuildGameInterface(engine);
        ui.gameUI->GetGameObject().SetActive(true);
        // The handlers capture `this`, so a scene has to stay at the address where it was built
        // and cannot be copied or moved.
        ui.gameUI->OnAddCoin().Connect([this] { events.push_back("add"); });
        ui.gameUI->OnSuccessNext().Connect([this] { events.push_back("success next"); });
        ui.gameUI->OnFailNext().Connect([this] { events.push_back("fail next"); });
        // This step brings the frame count to 1, a number the punch tests build on.
        engine.Step();
    }
    GameUI& Game() { return *ui.gameUI; }
    float IconScale() const { return ui.gameUI->coinReactionIconTransform->LocalScale().x; }
    bool ConfettiShown() const { return ui.confetti[1]->GetGameObject().ActiveSelf(); }
};

}  // namespace

TEST(GameUI, TheThreeButtonsRaiseTheirEventsOnlyWhileShownAndEnabled) {
    InterfaceScene s;
    s.pointer.Click(*s.ui.addCoinButton);
    EXPECT_EQ(s.events, std::vector<std::string>{"add"});

    // Disabling and hiding are separate switches. The button is enabled again before it is hidden,
    // so the second click tests hiding by itself.
    s.Game().SetEnableAddCoinButton(false);
    s.pointer.Click(*s.ui.addCoinButton);
    EXPECT_TRUE(s.ui.addCoinButton->GetGameObject().ActiveSelf()) << "disabled, still shown";
    s.Game().SetEnableAddCoinButton(true);
    s.Game().SetActiveAddCoinButton(false);
    s.pointer.Click(*s.ui.addCoinButton);
    EXPECT_EQ(s.events.size(), 1u) << "neither the disabled nor the hidden button clicks";

    s.pointer.Click(*s.ui.successNextButton);
    EXPECT_EQ(s.events.size(), 1u) << "the Next buttons live on hidden panels";
    // Playing a panel is what makes its Next button reachable. The success panel is cleared before
    // the failure panel plays, so the two are not shown together when the pointer clicks.
    s.ui.successPanel->Play();
    s.pointer.Click(*s.ui.successNextButton);
    s.ui.successPanel->Clear();
    s.ui.failPanel->Play();
    s.pointer.Click(*s.ui.failNextButton);
    EXPECT_EQ(s.events, (std::vector<std::string>{"add", "success next", "fail next"}));
}

TEST(GameUI, TheCounterShowsPlainDigitsAndTheBonusButtonReportsAHeldPress) {
    InterfaceScene s;
    // The values cover zero, a negative amount, and numbers long enough to reveal a thousands
    // separator, which must not appear.
    for (auto [coin, text] : {std::pair{0, "0"}, {12345, "12345"}, {-5, "-5"}, {1000000, "1000000"}}) {
        s.Game().SetCoin(coin);
        EXPECT_EQ(s.Game().coinValueText->Text(), text);
    }
    EXPECT_FALSE(s.Game().IsBonusCoinButtonPressing());
    // The button reports a state rather than an event: it reads true from the press until the
    // release.
    s.pointer.Hold(*s.ui.bonusCoinButton);
    EXPECT_TRUE(s.Game().IsBonusCoinButtonPressing());
    s.pointer.ReleaseScreen(game_test::Pointer::ScreenOf(*s.ui.bonusCoinButton));
    EXPECT_FALSE(s.Game().IsBonusCoinButtonPressing());
}

// A reaction is accepted when at least three frames have passed since the last punch. After one at
// frame 0, a call at frame 2 is dropped and a call at frame 3 starts a new punch.
TEST(GameUI, CreditsInABurstPunchTheIconAtMostOnceInThreeFrames) {
    // The icon's scale over the frames after a first reaction, with or without more reactions.
    auto run = [](const std::vector<int>& reactionFrames) {
        // Each run gets a fresh scene, so every curve begins from the same state and whole curves
        // can be compared value by value.
        InterfaceScene s;
        s.engine.RunFrames(2);  // at frame counts 0 and 1 no punch plays (the -1 start is within 3)
        std::vector<float> scales;
        for (int frame = 0; frame < 12; ++frame) {
            // Reactions are raised before the frame's step, so sample k is the scale after step k.
            // A frame listed three times makes three calls before a single step.
            for (int at : reactionFrames)
                if (at == frame)
                    s.Game().PlayGetCoinReaction();
            s.engine.Step();
            scales.push_back(s.IconScale());
        }
        return scales;
    };
    const std::vector<float> once = run({0});
    EXPECT_LT(once[3], 0.99f) << "the punch shrinks the icon";
    EXPECT_EQ(run({0, 0, 0}), once) << "three credits in one frame punch once";
    EXPECT_EQ(run({0, 2}), once) << "a credit two frames later is ignored";
    const std::vector<float> restarted = run({0, 3});
    EXPECT_NE(restarted, once);
    // Sample 3 is the first one after the restart, so it equals the first sample of a fresh punch.
    // Continuing from the already shrunken scale would give another value.
    EXPECT_FLOAT_EQ(restarted[3], once[0]) << "three frames later the punch restarts from rest";

    InterfaceScene s;
    // The count is 1 here and the last punch is initially -1. The distance of 2 is below 3, so the
    // call is dropped.
    s.Game().PlayGetCoinReaction();
    s.engine.Step();
    EXPECT_FLOAT_EQ(s.IconScale(), 1.0f) << "at frame count 1 the -1 start suppresses the punch";
    // One step has already passed, so these two bring the count to 4, which is 5 away from -1, and
    // the next call is accepted.
    s.engine.RunFrames(2);
    s.Game().PlayGetCoinReaction();
    s.engine.Step();
    s.Game().Clear();
    EXPECT_FLOAT_EQ(s.IconScale(), 1.0f);
    // This call comes one frame after the last punch and would normally be dropped. Clear also
    // resets the limit, not just the icon's scale.
    s.Game().PlayGetCoinReaction();
    s.engine.Step();
    EXPECT_LT(s.IconScale(), 1.0f) << "after Clear a credit in the next frame punches at once";
}

// In overlay mode a position on the canvas is already a screen position, so it is returned as it
// is. In camera mode it has to be projected through the canvas camera first.
TEST(GameUI, TheCoinCounterIsFoundOnScreenThroughTheCanvasCamera) {
    InterfaceScene s;
    const Vector3 anchor = s.Game().coinCollectTransform->Position();
    EXPECT_EQ(s.Game().GetCoinValueScreenPos(), platform::Vector2(anchor.x, anchor.y)) << "overlay: itself";
    // The limits are 0.3 * 720 = 216 and 0.8 * 1280 = 1024. Screen y grows upward, so a large y
    // means near the top.
    EXPECT_LT(anchor.x, 0.3f * platform::Screen::Width());
    EXPECT_GT(anchor.y, 0.8f * platform::Screen::Height()) << "top left";

    platform::GameObject& cameraObject = s.engine.CreateObject("UICamera");
    cameraObject.GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto& camera = cameraObject.AddComponent<platform::Camera>();
    auto& canvas = *s.Game().canvas;
    canvas.SetRenderMode(platform::RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    // Read again because the anchor above was taken in overlay mode, and the projection must start
    // from the position in the current mode.
    const Vector3 world = s.Game().coinCollectTransform->Position();
    const Vector3 projected = camera.WorldToScreenPoint(world);
    EXPECT_EQ(s.Game().GetCoinValueScreenPos(), platform::Vector2(projected.x, projected.y));
    // The canvas stays in camera mode while its camera no longer exists. The lookup then falls
    // back to the unprojected position.
    s.engine.Destroy(cameraObject);
    EXPECT_EQ(s.Game().GetCoinValueScreenPos(), platform::Vector2(world.x, world.y)) << "camera gone";
}

TEST(ResultSequences, SuccessShowsConfettiAtOnceThePanelAfterAPauseAndFailureThePanelAlone) {
    InterfaceScene s;
    EXPECT_FLOAT_EQ(s.ui.successAnimationController->ParticleDuration(), 2.0f)
        << "the longest of 1.5, 2.0, 0.8";
    EXPECT_FALSE(s.ConfettiShown());

    bool ended = false;
    // The closure is a named local because the coroutine reads its captures through it after each
    // suspension. A temporary closure would be gone by the time the routine resumes.
    auto success = [&]() -> platform::Task<void> {
        co_await s.ui.successAnimationController->PlayCoroutine();
        ended = true;
    };
    // The routine runs up to its first suspension inside this call, so the confetti is visible
    // without stepping a frame.
    s.Game().StartRoutine(success());
    EXPECT_TRUE(s.ConfettiShown()) << "in the frame of the decision";
    EXPECT_FALSE(s.ui.successPanel->GetGameObject().ActiveSelf());
    // Frames last 1/60 s here, so 52 of them are 0.87 s and 55 are 0.92 s. The panel has to appear
    // between those two checks.
    s.engine.RunFrames(52);  // 0.87 s
    EXPECT_FALSE(s.ui.successPanel->GetGameObject().ActiveSelf());
    s.engine.RunFrames(3);  // 0.92 s
    EXPECT_TRUE(s.ui.successPanel->GetGameObject().ActiveSelf());
    EXPECT_FALSE(ended) << "waiting for the panel's clip";
    s.engine.RunFrames(30);  // 1.42 s
    // The awaited part ends with the panel's clip while the confetti is still up, so hiding the
    // confetti must not hold back the caller.
    EXPECT_TRUE(ended);
    EXPECT_TRUE(s.ConfettiShown());
    // The total is now 52 + 3 + 30 + 36 = 121 frames, or 2.02 s, just past the longest particle
    // duration of 2.0 s.
    s.engine.RunFrames(36);  // 2.02 s
    EXPECT_FALSE(s.ConfettiShown()) << "hidden after the longest confetti";
    EXPECT_TRUE(s.ui.successPanel->GetGameObject().ActiveSelf()) << "the panel stays until cleared";

    // Failure has no pause: its panel is up before any frame is stepped, and it starts no
    // confetti.
    s.Game().StartRoutine(s.ui.failAnimationController->PlayCoroutine());
    EXPECT_TRUE(s.ui.failPanel->GetGameObject().ActiveSelf()) << "at once";
    EXPECT_FALSE(s.ConfettiShown());
    s.Game().Clear();
    EXPECT_FALSE(s.ui.failPanel->GetGameObject().ActiveSelf());
    EXPECT_FALSE(s.ui.successPanel->GetGameObject().ActiveSelf());
}

TEST(ResultSequences, AShownPanelRestartsItsClipAndANewSuccessKeepsItsWholeConfetti) {
    InterfaceScene s;
    s.ui.failPanel->Play();
    // Half a second is enough for the clip to finish, so the panel is shown and complete when the
    // routine plays it again.
    s.engine.RunFrames(30);
    ASSERT_TRUE(s.ui.failPanel->IsComplete());
    s.Game().StartRoutine(s.ui.failAnimationController->PlayCoroutine());
    EXPECT_FALSE(s.ui.failPanel->IsComplete()) << "hidden and shown again: the clip starts over";

    s.Game().StartRoutine(s.ui.successAnimationController->PlayCoroutine());
    // The second success starts 1.5 s after the first, so the first one's hiding time of 2.0 s
    // falls inside the next 60 frames. A delayed hide that is not cancelled or recognized as
    // outdated would cut the second confetti short.
    s.engine.RunFrames(90);  // 1.5 s into the first confetti
    s.Game().Clear();
    s.Game().StartRoutine(s.ui.successAnimationController->PlayCoroutine());
    s.engine.RunFrames(60);  // 2.5 s after the first, 1.0 s into the second
    EXPECT_TRUE(s.ConfettiShown()) << "the first routine's end does not hide the second's confetti";
    // That makes 122 frames since the second start, about 2.03 s, so its own end has now passed.
    s.engine.RunFrames(62);
    EXPECT_FALSE(s.ConfettiShown());
}

TEST(ResultSequences, TheWaitingMessageGivesWayInTheFrameEitherPanelShowsAndStaysHidden) {
    struct Case {
        const char* name;
        bool success;
    };
    // The two outcomes reach the panel differently: failure shows it at once, so shownAt starts at
    // 0, while success shows it after its pause.
    for (const Case& c : {Case{"success", true}, Case{"failure", false}}) {
        SCOPED_TRACE(c.name);
        InterfaceScene s;
        const platform::GameObject& waiting = *s.Game().waitingStopCoinMessage;
        const platform::GameObject& panel =
            c.success ? s.ui.successPanel->GetGameObject() : s.ui.failPanel->GetGameObject();
        s.Game().SetActiveWaitingStopCoinMessage(true);
        s.engine.Step();
        ASSERT_TRUE(waiting.ActiveInHierarchy());
        if (c.success)
            s.Game().StartRoutine(s.ui.successAnimationController->PlayCoroutine());
        else
            s.Game().StartRoutine(s.ui.failAnimationController->PlayCoroutine());
        // Frame by frame from the decision until the panel's clip has played through and beyond.
        int shownAt = panel.ActiveSelf() ? 0 : -1;
        // The check runs before the step, so each pass judges the state the previous frame left.
        // Testing every frame catches an overlap of a single frame, which a check at the end would
        // miss.
        for (int frame = 1; frame <= 180; ++frame) {
            if (panel.ActiveSelf())
                EXPECT_FALSE(waiting.ActiveInHierarchy()) << "frame " << frame << ": over the panel";
            else
                EXPECT_TRUE(waiting.ActiveInHierarchy()) << "frame " << frame << ": before the panel";
            s.engine.Step();
            if (shownAt < 0 && panel.ActiveSelf())
                shownAt = frame;
        }
        EXPECT_GE(shownAt, 0) << "the panel showed";
        EXPECT_TRUE(panel.ActiveSelf());
        EXPECT_FALSE(waiting.ActiveInHierarchy());
    }
}
