// The kit's button through the real event system: which presses click, the press and release
// looks over time, the active-state alpha, the lock of awaitable clicks on every outcome, and the
// click sounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <stop_token>
#include <string>
#include <vector>

#include "KitTestScene.h"
#include "app/core/ApplicationErrorHandler.h"
#include "kit/buttons/AppButton.h"
#include "platform/tasks/Task.h"
#include "support/LogCapture.h"

namespace {

using namespace platform;
using AppScript::AppButton;
using SoundType = AppScript::UI::AppButtonSound::SoundType;
using Mode = AppButton::eClickRecieveMode;

// The button built here is 200 by 100 around this point, so kElsewhere lies well outside it.
const Vector2 kButtonAt{360, 640};
const Vector2 kElsewhere{50, 50};

class AppButtonTest : public kit_test::KitScene {
protected:
    // A button with its group alpha on its own object.
    AppButton& MakeButton(const char* name = "Button") {
        GameObject& go = Box(name, kButtonAt, {200, 100});
        go.AddComponent<CanvasGroup>();
        return go.AddComponent<AppButton>();
    }
    static float Alpha(AppButton& b) { return b.GetGameObject().GetComponent<CanvasGroup>()->Alpha(); }
    static Vector3 Scale(AppButton& b) { return b.GetTransform().LocalScale(); }
    // The scripted event is only queued input until a frame runs, so the step belongs to the
    // press: when this returns, one frame of the press look has already been played.
    void Press(Vector2 at = kButtonAt) {
        script.MouseDown(at);
        engine.Step();
    }
    void Release(Vector2 at = kButtonAt) {
        script.MouseUp(at);
        engine.Step();
    }
    // Rounds to whole frames at 60 to the second: 0.34 s is 20.4 + 0.5, cut to 20 frames, and 0.12
    // s is 7.2 + 0.5, cut to 7.
    void Frames(float seconds) { engine.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    testing_support::LogCapture logs;
};

TEST_F(AppButtonTest, OnlyAllowedPressesWithAFirstPointerAndNoBackKeyClick) {
    enum Pointer { Mouse, FirstTouch, SecondTouch };
    // A row names only what differs from a plain mouse click that succeeds. clicksAtUp is the
    // running total, not the clicks made by the release: down mode expects 1 and then 1, so its
    // release adds nothing.
    struct Case {
        const char* name;
        Pointer pointer = Mouse;
        Mode mode = Mode::Click;
        bool isActive = true, isFreeze = false, enabled = true, escapeHeld = false;
        int clicksAtDown = 0, clicksAtUp = 1;
        bool animates = true;
    } cases[] = {
        {"mouse"},
        {"first touch", FirstTouch},
        {"second touch animates but never clicks", SecondTouch, Mode::Click, true, false, true, false, 0, 0},
        {"back key held", Mouse, Mode::Click, true, false, true, true, 0, 0},
        {"down mode clicks at the press only", Mouse, Mode::Down, true, false, true, false, 1, 1},
        {"down mode with the back key held", Mouse, Mode::Down, true, false, true, true, 0, 0},
        {"inactive", Mouse, Mode::Click, false, false, true, false, 0, 0, false},
        {"frozen", Mouse, Mode::Click, true, true, true, false, 0, 0, false},
        {"component disabled", Mouse, Mode::Click, true, false, false, false, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppButton& button = MakeButton();
        int clicks = 0;
        button.onClickCallback = [&] { ++clicks; };
        button.SetClickRecieveMode(c.mode);
        button.SetIsActive(c.isActive);
        button.SetIsFreeze(c.isFreeze);
        button.SetEnabled(c.enabled);
        engine.RunFrames(20);  // the active-state fade settles
        if (c.escapeHeld)
            script.KeyDown(KeyCode::Escape);
        if (c.pointer == Mouse) {
            Press();
        } else {
            if (c.pointer == SecondTouch)
                script.TouchDown(1, kElsewhere);  // takes id 0
            // Pointer ids follow the order in which fingers land, not the script's numbers.
            // Without the finger above, this one is the first pointer and may click; with it, this
            // one comes second and may not.
            script.TouchDown(2, kButtonAt);
            engine.Step();
        }
        EXPECT_EQ(clicks, c.clicksAtDown);
        // A refused press has to leave the scale at exactly 1, while a press that only fails to
        // click still shrinks the button.
        EXPECT_EQ(Scale(button) != Vector3(1.0f), c.animates);
        if (c.pointer == Mouse) {
            Release();
        } else {
            script.TouchUp(2, kButtonAt);
            script.TouchUp(1, kElsewhere);
            engine.Step();
        }
        EXPECT_EQ(clicks, c.clicksAtUp);
        // Sent whether or not the key was held, so that it cannot stay down into the next case and
        // block its click.
        script.KeyUp(KeyCode::Escape);
        // The next button is placed at the same point, so this one must be gone before it is
        // pressed.
        engine.Destroy(button.GetGameObject());
        engine.Step();
    }
}

TEST_F(AppButtonTest, APressShrinksUniformlyFromTheScaleTheButtonHad) {
    // Two scale tweens start at the press; the later one, uniform, wins over the (1.1, 0.95) one
    // from the first frame on: every frame the scale is uniform, never above the one before it.
    for (const float had : {1.0f, 1.04f}) {
        AppButton& button = MakeButton();
        engine.RunFrames(2);
        button.GetTransform().SetLocalScale(Vector3(had));  // as in the spring of an earlier release
        Vector3 before = Scale(button);
        for (int frame = 0; frame < 20; ++frame) {
            // Press runs a frame itself, so frame 0 is the first frame of the tweens and no frame
            // goes unchecked.
            if (frame == 0)
                Press();
            else
                engine.Step();
            const Vector3 now = Scale(button);
            EXPECT_FLOAT_EQ(now.x, now.y) << "from " << had << ", frame " << frame;
            EXPECT_FLOAT_EQ(now.x, now.z) << "from " << had << ", frame " << frame;
            // Not strictly less, because the scale stands still once it has reached its end; the
            // check against the starting scale is strict from the first frame.
            EXPECT_LE(now.x, before.x) << "from " << had << ", frame " << frame;
            EXPECT_LT(now.x, had) << "from " << had << ", frame " << frame;
            before = now;
        }
        // The end is a fixed size and not a share of the starting one: from 1.04 it is still 0.95,
        // not 0.988.
        EXPECT_NEAR(Scale(button).x, 0.95f, 1e-4f) << "from " << had;
        Release();
        engine.Destroy(button.GetGameObject());
        engine.Step();
    }
}

TEST_F(AppButtonTest, PressAndReleaseLooksOverTime) {
    AppButton& button = MakeButton();
    engine.RunFrames(2);
    Press();
    Frames(0.34f);
    EXPECT_NEAR(Scale(button).x, 0.95f, 1e-4f);
    EXPECT_NEAR(Scale(button).z, 0.95f, 1e-4f);
    EXPECT_NEAR(Alpha(button), 0.8f, 1e-4f);

    Release();
    float alphaDuringInterval = Alpha(button);
    // With the frame inside Release this makes 7 frames, about 0.117 s, so the alpha must not have
    // begun to rise.
    Frames(0.1f);  // still inside the 0.15 s wait of the fade back
    alphaDuringInterval = std::max(alphaDuringInterval, Alpha(button));
    // The overshoot lasts only a moment, so the largest x of 40 frames is kept instead of sampling
    // one chosen frame.
    float widest = 0.0f;
    for (int i = 0; i < 40; ++i) {
        engine.Step();
        widest = std::max(widest, Scale(button).x);
    }
    EXPECT_NEAR(alphaDuringInterval, 0.8f, 1e-4f);
    EXPECT_NEAR(widest, 1.05f, 0.01f) << "the release springs past its size";
    EXPECT_NEAR(Scale(button).x, 1.0f, 1e-4f);
    EXPECT_NEAR(Scale(button).z, 1.0f, 1e-4f);
    EXPECT_NEAR(Alpha(button), 1.0f, 1e-4f);
}

TEST_F(AppButtonTest, IsActiveFadesWhenShownAndSetsAtOnceWhenHidden) {
    AppButton& button = MakeButton();
    engine.Step();
    EXPECT_FLOAT_EQ(Alpha(button), 1.0f);

    button.SetIsActive(false);
    // Seven frames in, the alpha must lie strictly between its ends, which shows a fade and not a
    // jump. The nine frames after that bring it to 0.5.
    Frames(0.12f);
    EXPECT_GT(Alpha(button), 0.5f);
    EXPECT_LT(Alpha(button), 1.0f);
    Frames(0.15f);
    EXPECT_NEAR(Alpha(button), 0.5f, 1e-4f);

    // Hidden: the change is set at once, and a running fade first jumps to its end.
    button.SetIsActive(true);
    // One frame sets the fade back to 1 going, so the button is hidden while a fade is still under
    // way.
    engine.Step();
    button.GetGameObject().SetActive(false);
    button.SetIsActive(false);
    // No engine frame runs between hiding the button and the check, so the new alpha has to come
    // from this call.
    button.ForceUpdate();
    EXPECT_FLOAT_EQ(Alpha(button), 0.5f);

    // Shown again: the alpha and scale are reset at once to the current state.
    button.SetIsActive(true);
    // A scale the button would not take by itself, so that the reset on showing can be seen. Again
    // no frame runs before the checks.
    button.GetTransform().SetLocalScale({2, 2, 2});
    button.GetGameObject().SetActive(true);
    EXPECT_FLOAT_EQ(Alpha(button), 1.0f);
    EXPECT_EQ(Scale(button), Vector3(1.0f));

    // Freezing changes nothing on screen.
    button.SetIsFreeze(true);
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(Alpha(button), 1.0f);
}

TEST_F(AppButtonTest, AMissingGroupAlphaLogsItsPathAndTheClickGoesOn) {
    // Built without MakeButton because that adds a CanvasGroup; here there is neither a group nor
    // a child called Face for the path to find.
    GameObject& go = Box("Plain", kButtonAt, {200, 100});
    AppButton& button = go.AddComponent<AppButton>();
    button.SetGroupAlphaPath("Face");
    int clicks = 0;
    button.onClickCallback = [&] { ++clicks; };
    Press();
    Release();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(logs.Contains("インスタンスが見つかりません。Face"));
}

// Waits for `release`, then ends as `outcome` says.
enum class Outcome {
    Completes,
    Fails,
    // Ends through a token that is already stopped, which counts as a normal end and is not
    // reported.
    CancelledExactly,
    CancelledByADerivedClass,
    // This and the next value are acted on by the callback in the test, before any coroutine
    // exists.
    EmptyTask,
    CallbackThrows
};
// Differs from its base only in type, to show that just the exact cancellation type is kept quiet:
// this one is reported like any other error.
struct DerivedCancellation : OperationCanceledException {};

// The arguments are copied into the coroutine frame but the flag behind `release` is not, so it
// has to outlive the task.
Task<void> AwaitableClick(Outcome outcome, const bool* release, std::stop_token cancel) {
    co_await WaitUntil([release] { return *release; });
    switch (outcome) {
        case Outcome::Fails:
            throw std::runtime_error("click failed");
        case Outcome::CancelledExactly:
            co_await NextFrame(cancel);
            break;
        case Outcome::CancelledByADerivedClass:
            throw DerivedCancellation();
        default:
            break;
    }
}

// Keeps each reported exception so the test can tell reported outcomes from silent ones.
struct Receiver : Component, IApplicationErrorReceiver {
    bool IsValid() const override { return IsAlive(); }
    void OnApplicationException(std::exception_ptr e) override { received.push_back(e); }
    std::vector<std::exception_ptr> received;
};

TEST_F(AppButtonTest, AnAwaitableClickLocksUntilItsTaskEndsHoweverItEnds) {
    Receiver& receiver = engine.CreateObject("Receiver").AddComponent<Receiver>();
    ApplicationErrorHandler::Of(engine).SetReceiver(MakeRef<IApplicationErrorReceiver>(&receiver));
    struct Case {
        Outcome outcome;
        bool reachesReceiver;
    } cases[] = {
        {Outcome::Completes, false},        {Outcome::Fails, true},
        {Outcome::CancelledExactly, false}, {Outcome::CancelledByADerivedClass, true},
        {Outcome::EmptyTask, false},        {Outcome::CallbackThrows, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        receiver.received.clear();
        AppButton& button = MakeButton();
        bool release = false;
        std::stop_source cancel;
        // Stopped before the click, so the cancelled case ends as soon as it awaits the next
        // frame. The other outcomes never look at the token.
        cancel.request_stop();
        int calls = 0;
        // A plain function that returns a task, not a coroutine, so its throw comes straight out
        // of the call instead of being stored in a task. The locals it captures by reference live
        // until the button is destroyed at the end of the round.
        button.onClickAsyncCallback = [&]() -> Task<void> {
            ++calls;
            if (c.outcome == Outcome::CallbackThrows)
                throw std::runtime_error("no task");
            if (c.outcome == Outcome::EmptyTask)
                return {};
            return AwaitableClick(c.outcome, &release, cancel.get_token());
        };
        Press();
        Release();
        EXPECT_EQ(calls, 1);
        // An empty task or a throwing callback is over within the click itself, so the lock is
        // already off and the second click counts: 2 calls instead of 1.
        const bool waits = c.outcome != Outcome::EmptyTask && c.outcome != Outcome::CallbackThrows;
        EXPECT_EQ(button.IsAsyncClickRunning(), waits);
        Press();
        Release();
        EXPECT_EQ(calls, waits ? 1 : 2) << "a click while one runs is ignored";

        release = true;
        engine.RunFrames(3);
        EXPECT_FALSE(button.IsAsyncClickRunning());
        EXPECT_EQ(!receiver.received.empty(), c.reachesReceiver);
        EXPECT_FALSE(engine.QuitRequested());
        // Taken afresh because the count differs by now: 1 for the outcomes that wait, 2 for the
        // others.
        const int before = calls;
        Press();
        Release();
        EXPECT_EQ(calls, before + 1) << "unlocked again";
        release = true;
        // Lets the task of this last click finish before the button and the flag it reads go away.
        engine.RunFrames(3);
        engine.Destroy(button.GetGameObject());
        engine.Step();
    }
}

TEST_F(AppButtonTest, AButtonDestroyedDuringItsAwaitableClickIsLeftSafely) {
    AppButton& button = MakeButton();
    bool release = false;
    button.onClickAsyncCallback = [&] { return AwaitableClick(Outcome::Completes, &release, {}); };
    Press();
    Release();
    // The task is still waiting for the flag here; it is resumed only after its button is gone,
    // when the flag is set below.
    engine.Destroy(button.GetGameObject());
    engine.Step();
    release = true;
    engine.RunFrames(3);
    EXPECT_FALSE(engine.QuitRequested());
}

TEST_F(AppButtonTest, ClickSoundsComeFromTheInterfacePlayerOfTheSoundGroup) {
    // `played` and `line` are what each single click must produce, not totals for the two rounds.
    struct Case {
        const char* name;
        bool group = true, uiPlayer = true;
        SoundType type = SoundType::Yes;
        bool enableSound = true, callback = true;
        std::vector<std::string> played;
        std::string line;  // a log line expected at each click
    } cases[] = {
        {"yes", true, true, SoundType::Yes, true, true, {"play ok 100%"}, "button sound: yes"},
        {"no", true, true, SoundType::No, true, true, {"play cancel 50%"}, "button sound: no"},
        {"none", true, true, SoundType::None, true, true, {}, ""},
        {"sound switched off", true, true, SoundType::Yes, false, true, {}, ""},
        {"no callback: no sound", true, true, SoundType::Yes, true, false, {}, ""},
        {"no sound group",
         false,
         false,
         SoundType::Yes,
         true,
         true,
         {},
         "SoundGroupが見つかりませんでした。AppButtonはサウンドを再生しません。"},
        {"none still looks for the group",
         false,
         false,
         SoundType::None,
         true,
         true,
         {},
         "SoundGroupが見つかりませんでした。AppButtonはサウンドを再生しません。"},
        {"a group without the interface player",
         true,
         false,
         SoundType::Yes,
         true,
         true,
         {},
         "AppButtonSound: the sound group has no interface player"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Made anew for each case; with no group the pointer stays null and the clean-up below is
        // skipped.
        SoundGroup* group = c.group ? &MakeSoundGroup(c.uiPlayer) : nullptr;
        AppButton& button = MakeButton();
        button.SoundType = c.type;
        button.EnableSound = c.enableSound;
        int clicks = 0;
        if (c.callback)
            button.onClickCallback = [&] { ++clicks; };
        // Empties the record, so that only sounds from the clicks below are compared.
        TakePlayed();
        // The second round shows that a missing group or player is logged at each click and not
        // just once, as the log is cleared in between.
        for (int round = 0; round < 2; ++round) {
            logs.Clear();
            Press();
            Release();
            EXPECT_EQ(TakePlayed(), c.played);
            // An empty `line` means that nothing is checked here, not that the log must be silent.
            EXPECT_TRUE(c.line.empty() || logs.Contains(c.line)) << "round " << round;
        }
        EXPECT_EQ(clicks, c.callback ? 2 : 0);
        engine.Destroy(button.GetGameObject());
        // The group sits under a parent object, and destroying the parent takes both away. A group
        // left behind would be found by the later cases that need there to be none.
        if (group != nullptr)
            engine.Destroy(group->GetTransform().Parent()->GetGameObject());
        engine.Step();
    }
}

}  // namespace
