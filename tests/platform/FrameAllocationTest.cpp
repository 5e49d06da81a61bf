// The frame work that comes late in a level (its end: result routines, panels, fades, particles, the
// notices) allocates nothing once the room is made at set-up: the pooled free lists filled, the
// frame stages' room, an animator's handler, a particle system's room and the kept log message.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/animation/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/PooledAllocator.h"
#include "platform/publisher/PublisherKit.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/tasks/Task.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "support/AllocationCounter.h"

namespace {

using namespace platform;

struct Host : Component {};

// Plays its object's particles (with their children's) at event 0, stops them at 1, and notes
// every event.
struct Sparkles : Component, IAnimationEventReceiver {
    void OnAnimationEvent(int value) override {
        heard[count++ % kKept] = value;
        if (value == 0) {
            GetGameObject().GetComponent<ParticleSystem>()->Play(true);
            childPlayed =
                GetTransform().GetChild(0).GetGameObject().GetComponent<ParticleSystem>()->IsPlaying();
        } else if (value == 1)
            GetGameObject().GetComponent<ParticleSystem>()->Stop(true);
    }
    static constexpr int kKept = 8;
    int heard[kKept] = {};
    int count = 0;
    bool childPlayed = false;
};

Task<void> Waits(int& steps) {
    co_await NextFrame();
    ++steps;
    co_await WaitForSeconds(0.05f);
    ++steps;
}

class FrameAllocationTest : public ::testing::Test {
protected:
    FrameAllocationTest() {
        engine.SetHeadlessFrameDelta(0.02f);
        Log::SetEcho(false);
    }
    ~FrameAllocationTest() override { Log::SetEcho(true); }
    // Heap allocations made by `work`.
    static long AllocationsOf(const std::function<void()>& work) {
        const long before = testing_support::HeapAllocations();
        work();
        return testing_support::HeapAllocations() - before;
    }
    Engine engine;
};

}  // namespace

// Each piece of work is done for the first time after the set-up (the engine made, the free lists
// filled, the objects built and their first frames run) and allocates nothing.
TEST_F(FrameAllocationTest, LateFrameWorkDoneForTheFirstTimeAllocatesNothing) {
    if (detail::kKeptBlocks == 0)
        GTEST_SKIP() << "no blocks are kept under AddressSanitizer";
    // The set-up: animators copied from a template (as a popup pool makes them), a particle system,
    // a canvas group to fade, a routine host and the publisher kit, all before the lists are filled.
    auto clip = std::make_shared<AnimationClip>();
    clip->length = 1.0f;
    clip->Track("", AnimatedProperty::LocalScaleX, AnimationCurve::Linear(0.0f, 0.5f, 1.0f, 1.5f));
    clip->Event(0.9f, 1);  // late in the clip: the frames before it pass no event
    GameObject& popup = engine.CreateObject("Popup");
    popup.AddComponent<Animator>().AddState("Pop", clip);
    popup.SetActive(false);
    std::vector<GameObject*> copies;
    for (int i = 0; i < 20; ++i)
        copies.push_back(&engine.Instantiate(popup));
    GameObject& confetti = engine.CreateObject("Confetti");
    confetti.SetActive(false);  // as the result panel's confetti, switched on at the end
    ParticleSystem& particles = confetti.AddComponent<ParticleSystem>();
    for (const int burst : {10, 40})  // the room follows each setting
        particles.SetBurstCount(burst);
    particles.SetEmissionRate(30.0f);
    CanvasGroup& panel = engine.CreateObject("Panel").AddComponent<CanvasGroup>();
    Host& host = engine.CreateObject("Host").AddComponent<Host>();
    PublisherKit& kit = PublisherKit::Install(engine, {});
    // An effect that turns about two axes and passes events (given out of order, two at one time) to
    // a receiver that plays and stops particles, a child's too.
    auto turning = std::make_shared<AnimationClip>();
    turning->length = 0.5f;
    turning->Track("", AnimatedProperty::LocalEulerX, AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 30.0f));
    turning->Track("", AnimatedProperty::LocalScaleY, AnimationCurve::Linear(0.0f, 1.0f, 0.5f, 2.0f));
    turning->Track("", AnimatedProperty::LocalEulerZ, AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 60.0f));
    turning->Event(0.3f, 1).Event(0.1f, 0).Event(0.1f, 7);
    GameObject& effect = engine.CreateObject("Effect");  // played once in the set-up, as shown again below
    effect.AddComponent<ParticleSystem>().SetEmissionRate(20.0f);
    effect.AddComponent<Sparkles>();
    ParticleSystem& glow = engine.CreateObject("Glow", &effect.GetTransform()).AddComponent<ParticleSystem>();
    glow.SetPlayOnAwake(false);
    glow.SetBurstCount(0);
    glow.SetEmissionRate(0.0f);
    effect.AddComponent<Animator>().AddState("Turn", turning);
    Tween warm = Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 0.1f);  // the tween service
    Log::Info("set-up done");
    engine.RunFrames(10);
    PrewarmPooled(1024, 16);

    int steps = 0;
    const struct {
        const char* what;
        std::function<void()> work;
    } cases[] = {
        {"the first enable of twenty copied animators",
         [&] {
             for (GameObject* copy : copies)
                 copy->SetActive(true);
             engine.RunFrames(3);
         }},
        {"a routine started and run to its end",
         [&] {
             host.StartRoutine(Waits(steps));
             engine.RunFrames(5);
         }},
        {"a sequence of a fade and an interval, with a callback",
         [&] {
             Sequence fade = Tweens::CreateSequence();
             fade.Append(Tweens::FadeTo(panel, 0.0f, 0.04f).OnComplete([&steps] { ++steps; }));
             fade.AppendInterval(0.02f);
             engine.RunFrames(5);
         }},
        {"a particle system switched on, playing and emitting",
         [&] {
             confetti.SetActive(true);  // plays on awake
             engine.RunFrames(10);
         }},
        {"an animator turning its object and passing events that play and stop particles",
         [&] {
             effect.GetComponent<Sparkles>()->count = 0;
             effect.GetComponent<Animator>()->Play("Turn");
             engine.RunFrames(40);
         }},
        {"a log line",
         [&] { Log::Info("NotifyLevelCompleted 1 and a few more words to pass the small-text room"); }},
        {"a level notification of the publisher kit",
         [&] { kit.NotifyLevelCompleted(1, std::nullopt, std::nullopt); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AllocationsOf(c.work), 0);
    }
    EXPECT_EQ(steps, 3) << "the routine's two steps and the fade's callback";
    EXPECT_FLOAT_EQ(panel.Alpha(), 0.0f);
    EXPECT_GT(particles.ParticleCount(), 0);
    const Sparkles& sparkles = *effect.GetComponent<Sparkles>();
    ASSERT_EQ(sparkles.count, 3);
    EXPECT_EQ(std::vector<int>(sparkles.heard, sparkles.heard + 3), (std::vector<int>{0, 7, 1}))
        << "in time order, ties in the clip's order";
    const Vector3 angles = effect.GetTransform().LocalEulerAngles();
    EXPECT_NEAR(angles.x, 30.0f, 0.01f);
    EXPECT_NEAR(angles.z, 60.0f, 0.01f);
    EXPECT_NEAR(effect.GetTransform().LocalScale().y, 2.0f, 1e-5f);
    EXPECT_TRUE(sparkles.childPlayed) << "the child played with its parent";
    EXPECT_FALSE(glow.IsPlaying()) << "and stopped with it";
    ASSERT_FALSE(kit.Calls().empty());
    EXPECT_EQ(kit.Calls().back().kind, PublisherKitCall::Kind::LevelCompleted);
    EXPECT_EQ(kit.Calls().back().arguments.size(), 2u);
}

// An event raised over more handlers than a raise keeps on the stack: once the event has the room
// (Reserve), connecting handlers made beforehand and raising over them allocate nothing, and every
// handler runs once a raise.
TEST(EventRoom, RaisingOverManyHandlersMadeBeforehandAllocatesNothing) {
    Event<> event;
    event.Reserve(40);
    int calls = 0;
    std::vector<std::shared_ptr<std::function<void()>>> handlers;
    for (int i = 0; i < 40; ++i)
        handlers.push_back(std::make_shared<std::function<void()>>([&calls] { ++calls; }));
    const long before = testing_support::HeapAllocations();
    for (int connected = 1; connected <= 40; ++connected) {
        Connection c = event.GetSink().ConnectShared(handlers[static_cast<std::size_t>(connected - 1)]);
        event.Raise();
    }
    const long made = testing_support::HeapAllocations() - before;
    EXPECT_EQ(made, 0);
    EXPECT_EQ(calls, 40 * 41 / 2);
}
