/*
 * Drives headless engines frame by frame and checks what a frame promises to the code hanging on
 * it. Components, stage handlers and a routine write into shared records, which are compared after
 * the frames have run. The rest covers the fixed-step count, the clocks, the lifetime of services
 * and which engine is current. Fixed steps depend on the frame delta, so tests that count them set
 * the delta first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"

using namespace platform;

TEST(FrameLoop, StagesRunInTheDocumentedOrder) {
    // Declared before the engine so that it outlives it: the component, the stage handlers and the
    // routine all keep a pointer or reference to this vector.
    std::vector<std::string> order;
    Engine engine;
    // As long as one fixed step, so the single frame below holds exactly one FixedUpdate and one
    // physics entry.
    engine.SetHeadlessFrameDelta(0.02f);
    struct Probe : Component {
        std::vector<std::string>* order = nullptr;
        void FixedUpdate() override { order->push_back("FixedUpdate"); }
        void Update() override { order->push_back("Update"); }
        void LateUpdate() override { order->push_back("LateUpdate"); }
    };
    auto& probe = engine.CreateObject("probe").AddComponent<Probe>();
    probe.order = &order;
    auto mark = [&](const char* s) { return [&order, s] { order.push_back(s); }; };
    const platform::ScopedConnection input = engine.Stage(FrameStage::Input).Connect(mark("input"));
    const platform::ScopedConnection physics = engine.Stage(FrameStage::FixedStep).Connect(mark("physics"));
    const platform::ScopedConnection tweens = engine.Stage(FrameStage::Tweens).Connect(mark("tweens"));
    const platform::ScopedConnection animators =
        engine.Stage(FrameStage::Animators).Connect(mark("animators"));
    const platform::ScopedConnection draw = engine.Stage(FrameStage::Draw).Connect(mark("draw"));
    // The vector comes in as a parameter, not a capture: a coroutine's parameters live in its own
    // frame, while captures stay in the lambda object, which is destroyed before the engine that
    // still holds the suspended routine.
    auto routine = [](std::vector<std::string>& o) -> Task<void> {
        for (;;) {
            // Waits before the first entry, so that entry is made from inside the stepped frame,
            // between Update and the tweens.
            co_await NextFrame();
            o.push_back("routine");
        }
    };
    probe.StartRoutine(routine(order));
    engine.Step();
    EXPECT_EQ(order, (std::vector<std::string>{"input", "FixedUpdate", "physics", "Update", "routine",
                                               "tweens", "animators", "LateUpdate", "draw"}));
}

// Components of types that leave some callbacks empty, one deriving from another, beside each other:
// each gets every callback its type has, in every frame, also after being disabled and enabled again.
TEST(FrameLoop, EachComponentGetsTheCallbacksItsTypeHasInEveryFrame) {
    struct Counts {
        int fixed = 0, update = 0, late = 0;
    };
    struct OnlyLate : Component {
        Counts counts;
        void LateUpdate() override { ++counts.late; }
    };
    // Inherits LateUpdate and counts into the same Counts as its base, so a callback found only
    // through the base class must still be called.
    struct LateAndFixed : OnlyLate {
        void FixedUpdate() override { ++counts.fixed; }
    };
    struct OnlyUpdate : Component {
        Counts counts;
        void Update() override { ++counts.update; }
    };
    Engine engine;
    engine.SetHeadlessFrameDelta(0.02f);
    GameObject& object = engine.CreateObject("probes");
    auto& late = object.AddComponent<OnlyLate>();
    auto& lateAndFixed = object.AddComponent<LateAndFixed>();
    auto& update = object.AddComponent<OnlyUpdate>();
    engine.RunFrames(3);
    // The two disabled ones miss these 2 frames and end at 3 + 4 = 7 calls; the one left enabled
    // gets 3 + 2 + 4 = 9, with one fixed step a frame.
    update.SetEnabled(false);
    late.SetEnabled(false);
    engine.RunFrames(2);
    update.SetEnabled(true);
    late.SetEnabled(true);
    engine.RunFrames(4);
    struct Expected {
        const char* name;
        const Counts& counts;
        int fixed, update, late;
    };
    for (const Expected& e : {Expected{"late only", late.counts, 0, 0, 7},
                              Expected{"late and fixed", lateAndFixed.counts, 9, 0, 9},
                              Expected{"update only", update.counts, 0, 7, 0}}) {
        EXPECT_EQ(e.counts.fixed, e.fixed) << e.name;
        EXPECT_EQ(e.counts.update, e.update) << e.name;
        EXPECT_EQ(e.counts.late, e.late) << e.name;
    }
}

TEST(FrameLoop, PhysicsStepsFollowTheAccumulatorTheCatchUpLimitAndTheTimeScale) {
    struct Case {
        float frameDelta;
        float timeScale;
        int frames;
        int expectedSteps;
    };
    const Case cases[] = {
        {1.0f / 60.0f, 1.0f, 6, 5},                        // 0.1 s of frames: five steps of 0.02 s
        {0.02f, 1.0f, 10, 10},      {1.0f, 1.0f, 1, 16},   // a one-second hitch is cut to 0.3333 s: 16 steps
        {0.02f, 0.5f, 10, 5},       {0.02f, 0.0f, 10, 0},  // paused: no steps
    };
    // A new engine for each case, so that time left in the accumulator does not carry into the
    // next one. At half time scale a 0.02 s frame adds 0.01 s, a step every second frame: 5 steps
    // in 10 frames.
    for (const Case& c : cases) {
        Engine engine;
        engine.SetHeadlessFrameDelta(c.frameDelta);
        engine.SetTimeScale(c.timeScale);
        int steps = 0;
        const platform::ScopedConnection step = engine.Stage(FrameStage::FixedStep).Connect([&] {
            ++steps;
            EXPECT_TRUE(engine.Time().inFixedStep);
            // Inside a step the delta is the fixed 0.02 s, whatever the frame delta or the time
            // scale of the case.
            EXPECT_FLOAT_EQ(Time::DeltaTime(engine), 0.02f);
        });
        engine.RunFrames(c.frames);
        EXPECT_EQ(steps, c.expectedSteps) << c.frameDelta << " x" << c.timeScale;
    }
}

TEST(FrameLoop, GameTimeIsKeptInDoubleAndScaled) {
    Engine engine;
    engine.SetTimeScale(2.0f);
    // 648000 frames at the headless delta left at its default of 1/60 s: 10800 s unscaled and
    // 21600 s of game time.
    const int frames = 60 * 60 * 60 * 3;  // three hours of play
    engine.RunFrames(frames);
    // A float clock would be off by seconds here; the double one stays within the frame delta's rounding.
    const double frameDelta = static_cast<double>(1.0f / 60.0f);
    // The expected value uses the float 1/60 widened to double, as the engine adds it up. The
    // exact 1.0 / 60 differs by about 9e-10 a frame, over 5e-4 s in the whole run, far outside
    // this tolerance.
    EXPECT_NEAR(engine.Time().unscaledTime, frames * frameDelta, 1e-6);
    EXPECT_NEAR(engine.Time().time, 2.0 * frames * frameDelta, 1e-6);
    EXPECT_EQ(engine.Time().frameCount, frames);
    EXPECT_FLOAT_EQ(engine.Time().deltaTime, 2.0f / 60.0f);
}

TEST(EngineServices, OneInstancePerEngineDestroyedAfterTheObjects) {
    struct Service {
        explicit Service(Engine& e) : engine(&e) {}
        // Writes through the pointer without a check, so a test that creates this service must set
        // the flag before its engine ends. Asking for the object count here also needs an engine
        // that can still answer during its own teardown.
        ~Service() { *destroyedWithObjects = engine->ObjectCount() == 0; }
        Engine* engine;
        bool* destroyedWithObjects = nullptr;
    };
    // Outside the engine's scope, because the service writes to it while the engine is being
    // destroyed.
    bool destroyedAfterObjects = false;
    {
        Engine engine;
        engine.CreateObject("someone");
        EXPECT_EQ(engine.FindService<Service>(), nullptr);
        Service& s = engine.GetOrAddService<Service>();
        s.destroyedWithObjects = &destroyedAfterObjects;
        EXPECT_EQ(&engine.GetOrAddService<Service>(), &s);
        // Services belong to one engine: the one added above must not show up here, and looking
        // for it must not create it.
        Engine other;
        EXPECT_EQ(other.FindService<Service>(), nullptr);
    }
    EXPECT_TRUE(destroyedAfterObjects);
}

// Both construction and Step make an engine current. When the current one ends, the latest of the
// others takes over, here b after a; ending one that is not current, as b is once c exists,
// changes nothing.
TEST(FrameLoop, TheCurrentEngineIsTheLatestStartedOrRunOfThoseStillAlive) {
    auto a = std::make_unique<Engine>();
    auto b = std::make_unique<Engine>();
    EXPECT_EQ(Engine::Current(), b.get());
    a->Step();
    EXPECT_EQ(Engine::Current(), a.get());
    // Ending out of order never leaves a destroyed engine current.
    a.reset();
    EXPECT_EQ(Engine::Current(), b.get());
    auto c = std::make_unique<Engine>();
    b.reset();
    EXPECT_EQ(Engine::Current(), c.get());
    c.reset();
    EXPECT_EQ(Engine::Current(), nullptr);
}
