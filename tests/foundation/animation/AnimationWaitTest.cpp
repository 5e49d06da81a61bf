/*
 * Drives AsyncAnimationEndWait and AnimCallbackEvent on a headless engine with a fixed frame time,
 * so that waits can be checked as exact frame numbers. A test starts a wait as a routine on a
 * separate host object, steps the engine, and compares the frame in which the wait returned with
 * one worked out from clip length and frame time. Calls such as Play, Destroy or a stop request
 * are made between frames, so their effect shows in the next frame's check. The last test leaves
 * the waits aside and follows clip events from the animator to a callback.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

#include "foundation/animation/AnimCallbackEvent.h"
#include "foundation/animation/AsyncAnimationEndWait.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Engine.h"
#include "support/LogCapture.h"

using platform::AnimationClip;
using platform::Animator;
using platform::Engine;
using platform::GameObject;
using platform::Task;

namespace {

// An empty component, there only to own the routine. It sits on its own object, so destroying the
// watched animator does not take the routine's owner with it.
struct Host : platform::Component {};

platform::ClipPtr Clip(const char* name, float length, std::vector<platform::AnimationEvent> events = {}) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = length;
    clip->events = std::move(events);
    return clip;
}

// An animator with the states "Intro" (0.5 s, the default) and "Loop" (1 s), stepped at 1/8 s, and the
// wait on the same object. A wait started between frames runs its first check in the next frame.
struct WaitFixture {
    // Declaration order matters here: the references below are initialised from the engine, so it
    // must be built first, and the log outlives the engine because members are destroyed in
    // reverse.
    testing_support::LogCapture log;
    Engine engine;
    GameObject& object = engine.CreateObject("animated");
    Animator& animator = object.AddComponent<Animator>();
    AsyncAnimationEndWait& wait = object.AddComponent<AsyncAnimationEndWait>();
    Host& host = engine.CreateObject("host").AddComponent<Host>();
    std::optional<int> doneAfter;  // frames stepped when the wait completed
    int stepped = 0;

    WaitFixture() {
        // 0.125 is exact in binary, so the summed frame times hit 0.5 and 1.0 without rounding
        // error and the expected frame counts are firm.
        engine.SetHeadlessFrameDelta(0.125f);
        animator.AddState("Intro", Clip("Intro", 0.5f));
        animator.AddState("Loop", Clip("Loop", 1.0f));
    }
    void Start(Task<void> waiting) { host.StartRoutine(Note(std::move(waiting))); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine.Step();
            ++stepped;
        }
    }
    // Steps until the wait completes, at most `frames`.
    void StepUntilDone(int frames) {
        for (int i = 0; i < frames && !doneAfter; ++i)
            Step();
    }

private:
    // Runs past the co_await only if the wait returns normally; an exception would leave doneAfter
    // empty.
    Task<void> Note(Task<void> waiting) {
        co_await std::move(waiting);
        // Step raises the counter after the engine's frame, so during a frame it still holds the
        // number of finished ones. A wait that ends in the first frame sees 0 and notes 1.
        doneAfter = stepped + 1;
    }
};

}  // namespace

TEST(AsyncAnimationEndWait, ChangeWaitCompletesAfterOneFrameUnlessTheNamedStateIsCurrent) {
    struct Case {
        const char* name;
        int expectedFrames;
    } cases[] = {{"", 1}, {"Loop", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WaitFixture f;
        f.wait.SetTargetAnimationName(c.name);
        f.Start(f.wait.ChangeWait());
        // Has to be checked before any step: a wait that completed inside Start would also note 1
        // and could not be told apart afterwards.
        EXPECT_FALSE(f.doneAfter) << "never in the frame it began";
        f.StepUntilDone(10);
        EXPECT_EQ(f.doneAfter, c.expectedFrames);
    }
}

TEST(AsyncAnimationEndWait, ChangeWaitOnTheCurrentStateCompletesInTheFrameAfterItIsLeft) {
    WaitFixture f;
    f.wait.SetTargetAnimationName("Intro");
    f.Start(f.wait.ChangeWait());
    // Six frames are 0.75 s, well past the 0.5 s of Intro, so the clip's end alone does not finish
    // this wait.
    f.Step(6);
    EXPECT_FALSE(f.doneAfter) << "the clip held its last pose, the state is still current";
    f.animator.Play("Loop");
    f.Step();
    EXPECT_EQ(f.doneAfter, 7);
}

// The animator advances after the routines: the check in frame k sees the time of k - 1 frames.
TEST(AsyncAnimationEndWait, EndWaitCompletesAtTheFirstCheckThatSeesNormalisedTimeOne) {
    WaitFixture f;
    f.Start(f.wait.EndWait({}));
    f.StepUntilDone(20);
    EXPECT_EQ(f.doneAfter, 5) << "0.5 s of Intro at 1/8 s per frame";
}

TEST(AsyncAnimationEndWait, NamedEndWaitFirstWaitsForItsStateThenForItsEnd) {
    WaitFixture f;
    f.wait.SetTargetAnimationName("Loop");
    f.Start(f.wait.EndWait({}));
    // Ten frames are 1.25 s. An end wait that ignored the target name would have finished on Intro
    // by now.
    f.Step(10);
    EXPECT_FALSE(f.doneAfter) << "Intro ended long ago, but Loop never played";
    f.animator.Play("Loop");
    f.StepUntilDone(20);
    EXPECT_EQ(f.doneAfter, 10 + 9) << "Loop takes 8 frames, seen one frame later";
}

TEST(AsyncAnimationEndWait, CancellationEndsEndWaitNormallyWithinAFrame) {
    WaitFixture f;
    f.wait.SetTargetAnimationName("Loop");
    std::stop_source cancel;
    f.Start(f.wait.EndWait(cancel.get_token()));
    f.Step(3);
    cancel.request_stop();
    f.Step();
    EXPECT_EQ(f.doneAfter, 4);
    // The stop must look like an ordinary return to the awaiting routine, with nothing logged as
    // an exception.
    EXPECT_EQ(f.log.Count(platform::LogLevel::Exception), 0u);
}

TEST(AsyncAnimationEndWait, WithoutAnAnimatorOrOnceItIsDestroyedTheWaitEnds) {
    {
        WaitFixture f;
        auto& lonely = f.engine.CreateObject("no animator").AddComponent<AsyncAnimationEndWait>();
        f.Start(lonely.EndWait({}));
        f.StepUntilDone(5);
        EXPECT_EQ(f.doneAfter, 1);
        EXPECT_TRUE(f.log.Contains("no animator to watch"));
    }
    {
        WaitFixture f;
        f.wait.SetTargetAnimationName("Loop");
        f.Start(f.wait.EndWait({}));
        f.Step(2);
        // Destroys the component alone; the object and its waiting component stay, so the wait
        // itself has to notice that its animator is gone.
        f.engine.Destroy(f.animator);
        f.Step();
        EXPECT_EQ(f.doneAfter, 3);
    }
    {
        WaitFixture f;
        f.wait.SetTargetAnimationName("Intro");
        f.Start(f.wait.ChangeWait());
        f.Step(2);
        f.engine.Destroy(f.animator);
        f.Step();
        EXPECT_EQ(f.doneAfter, 3);
    }
}

TEST(AsyncAnimationEndWait, AnAnimatorSetInTheFieldIsWatchedInsteadOfTheOwnOne) {
    WaitFixture f;
    GameObject& other = f.engine.CreateObject("other");
    auto& elsewhere = other.AddComponent<Animator>();
    elsewhere.AddState("Long", Clip("Long", 2.0f));
    f.wait.animator = platform::MakeRef(&elsewhere);
    f.Start(f.wait.EndWait({}));
    // The other animator needs 16 frames for 2 s and the check sees that one frame later, giving
    // 17; the own Intro would have given 5.
    f.StepUntilDone(30);
    EXPECT_EQ(f.doneAfter, 17) << "2 s at 1/8 s per frame, not the own 0.5 s Intro";
}

TEST(AnimCallbackEvent, ForwardsTheClipsEventsToItsOneCallback) {
    Engine engine;
    engine.SetHeadlessFrameDelta(0.125f);
    GameObject& object = engine.CreateObject("animated");
    auto& animator = object.AddComponent<Animator>();
    auto& receiver = object.AddComponent<AnimCallbackEvent>();
    receiver.CallEvent(7);  // no callback yet: nothing happens

    std::vector<int> received;
    receiver.SetCallback([&](int n) { received.push_back(n); });
    animator.AddState("Clip", Clip("Clip", 1.0f, {{0.2f, 0}, {0.5f, 2}, {0.8f, 1}}));
    // Eight frames cover exactly the clip's 1 s. The integers are deliberately out of numeric
    // order, so the result shows delivery by event time.
    engine.RunFrames(8);
    EXPECT_EQ(received, (std::vector<int>{0, 2, 1}));

    receiver.SetCallback({});
    receiver.CallEvent(3);  // an empty callback is taken as none
    EXPECT_EQ(received.size(), 3u);

    receiver.SetCallback([&](int n) { received.push_back(n); });
    GameObject& copy = engine.Instantiate(object);
    copy.GetComponent<AnimCallbackEvent>()->CallEvent(9);
    EXPECT_EQ(received.size(), 3u) << "a copy does not call the original's handler";
}
