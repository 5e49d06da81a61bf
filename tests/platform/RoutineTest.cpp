/*
 * Checks when routines written as coroutines run, wait, end and let go of what they hold. A
 * component starts a routine, the engine resumes it as frames are stepped, and the tests read the
 * outcome from logs and counters that the routine writes by reference. Frame numbers can be exact
 * because the headless engine advances by a fixed time per frame. Tasks handed straight to the
 * scheduler have no component behind them, so their failures go to a handler.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <vector>

#include "platform/scene/Engine.h"
#include "support/AllocationCounter.h"
#include "support/LogCapture.h"

using namespace platform;

namespace {

// A routine needs a component as its owner; this one adds no behaviour of its own.
struct Host : Component {};

// Notes the frame in which each step of a routine runs.
Task<void> Steps(const Engine& engine, std::vector<std::string>& log) {
    log.push_back("start@" + std::to_string(Time::FrameCount(engine)));
    co_await NextFrame();
    log.push_back("next@" + std::to_string(Time::FrameCount(engine)));
    co_await WaitForSeconds(0.05f);
    log.push_back("seconds@" + std::to_string(Time::FrameCount(engine)));
}

Task<int> Answer(const Engine& engine, std::vector<std::string>& log) {
    co_await NextFrame();
    log.push_back("inner@" + std::to_string(Time::FrameCount(engine)));
    co_return 42;
}

// Stays suspended until the inner task returns, whose value then becomes the result of co_await.
Task<void> Outer(const Engine& engine, std::vector<std::string>& log) {
    int v = co_await Answer(engine, log);
    log.push_back("outer got " + std::to_string(v) + "@" + std::to_string(Time::FrameCount(engine)));
}

}  // namespace

TEST(Routines, StartRunsToTheFirstWaitAndWaitsResumeInLaterFrames) {
    std::vector<std::string> log;
    Engine engine;
    engine.SetHeadlessFrameDelta(0.02f);
    auto& host = engine.CreateObject("host").AddComponent<Host>();
    engine.Step();  // frame 1
    host.StartRoutine(Steps(engine, log));
    EXPECT_EQ(log, (std::vector<std::string>{"start@1"}));
    engine.RunFrames(5);
    // NextFrame resumes in frame 2; 0.05 s from t = 0.04 is reached at t = 0.10 (frame 5).
    EXPECT_EQ(log, (std::vector<std::string>{"start@1", "next@2", "seconds@5"}));
}

TEST(Routines, AnEndedRoutinesFrameServesTheNextSameSizedRoutineWithoutTheHeap) {
    if (detail::kKeptBlocks == 0)
        GTEST_SKIP() << "no blocks are kept under AddressSanitizer";
    constexpr int kRuns = 4;
    std::vector<std::string> log;
    log.reserve(3 * kRuns);  // three short entries a run: the log itself allocates nothing later
    Engine engine;
    engine.SetHeadlessFrameDelta(0.02f);
    auto& host = engine.CreateObject("host").AddComponent<Host>();
    std::vector<long> allocations;
    for (int run = 0; run < kRuns; ++run) {
        // The count is read again before push_back can grow the vector, so that growth falls
        // between two measurements. Five frames are enough for a run to end: one for NextFrame and
        // three for 0.05 s at 0.02 s each.
        const long before = testing_support::HeapAllocations();
        host.StartRoutine(Steps(engine, log));
        engine.RunFrames(5);
        allocations.push_back(testing_support::HeapAllocations() - before);
    }
    EXPECT_EQ(log.size(), 3u * kRuns);
    // The first run may take its frame from the heap; once it has ended, every later run is served
    // from the free lists, whichever block of them the allocator hands out.
    for (int run = 1; run < kRuns; ++run)
        EXPECT_EQ(allocations[run], 0) << "run " << run;
}

// Both routines start in frame 0 and stop at the inner wait. Frame 1 resumes the inner one, and
// the outer goes on with 42 in that same frame instead of the next.
TEST(Routines, NestedRoutinesReturnValuesAndContinueInTheSameFrame) {
    std::vector<std::string> log;
    Engine engine;
    auto& host = engine.CreateObject("host").AddComponent<Host>();
    host.StartRoutine(Outer(engine, log));
    engine.RunFrames(2);
    EXPECT_EQ(log, (std::vector<std::string>{"inner@1", "outer got 42@1"}));
}

TEST(Routines, StopWhenTheOwnerIsDisabledDeactivatedOrDestroyed) {
    enum class How { Disable, Deactivate, Destroy, Stop };
    for (How how : {How::Disable, How::Deactivate, How::Destroy, How::Stop}) {
        // Declared before the engine and so destroyed after it, because the routine holds a
        // reference to it.
        int ticks = 0;
        Engine engine;
        GameObject& go = engine.CreateObject("host");
        auto& host = go.AddComponent<Host>();
        // The reference is passed as a parameter, which the coroutine keeps in its own frame; a
        // capture would live in the lambda object instead.
        auto counter = [](int& n) -> Task<void> {
            for (;;) {
                ++n;
                co_await NextFrame();
            }
        };
        RoutineHandle h = host.StartRoutine(counter(ticks));
        engine.RunFrames(2);
        // One tick at the start and one in each of the two frames.
        EXPECT_EQ(ticks, 3);
        switch (how) {
            case How::Disable:
                host.SetEnabled(false);
                break;
            case How::Deactivate:
                go.SetActive(false);
                break;
            case How::Destroy:
                engine.Destroy(go);
                break;
            case How::Stop:
                host.StopRoutine(h);
                break;
        }
        // Asked before another frame runs: the routine must be gone at once, even when its owner
        // was destroyed.
        EXPECT_FALSE(engine.GetScheduler().IsRunning(h));
        engine.RunFrames(3);
        EXPECT_EQ(ticks, 3) << static_cast<int>(how);
    }
}

TEST(Routines, ARoutineThatDisablesItsOwnOwnerStopsSafely) {
    Engine engine;
    auto& host = engine.CreateObject("host").AddComponent<Host>();
    int after = 0;
    auto selfStop = [](Host& h, int& n) -> Task<void> {
        co_await NextFrame();
        h.SetEnabled(false);  // stops this very routine while it runs
        // Still runs, because the routine goes on to its next wait before it ends. The second
        // increment is never reached, so the count stays at 1.
        ++n;
        co_await NextFrame();
        ++n;
    };
    host.StartRoutine(selfStop(host, after));
    engine.RunFrames(4);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(engine.GetScheduler().Count(), 0u);
}

TEST(Routines, StartingOnAnInactiveComponentLogsAndDoesNothing) {
    testing_support::LogCapture log;
    Engine engine;
    GameObject& go = engine.CreateObject("sleeper");
    auto& host = go.AddComponent<Host>();
    go.SetActive(false);
    bool ran = false;
    auto body = [](bool& r) -> Task<void> {
        r = true;
        co_return;
    };
    // Calling body creates the task without running it. The refused start must therefore leave ran
    // false, and the returned handle tests as false.
    EXPECT_FALSE(host.StartRoutine(body(ran)));
    EXPECT_FALSE(ran);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(Routines, WaitUntilChecksFromTheNextFrameOn) {
    Engine engine;
    auto& host = engine.CreateObject("host").AddComponent<Host>();
    // True from the outset, so the delay comes from the wait itself: begun in frame 1, it resumes
    // in frame 2.
    bool flag = true;
    int resumedAt = 0;
    auto waiter = [](const Engine& e, bool& f, int& at) -> Task<void> {
        co_await WaitUntil([&f] { return f; });
        at = Time::FrameCount(e);
    };
    engine.Step();
    host.StartRoutine(waiter(engine, flag, resumedAt));
    EXPECT_EQ(resumedAt, 0) << "never in the frame the wait began";
    engine.Step();
    EXPECT_EQ(resumedAt, 2);
}

TEST(Tasks, CancellationRaisesOperationCanceledAndFailuresOfForgottenTasksReachTheHandler) {
    testing_support::LogCapture log;
    Engine engine;
    std::vector<std::string> failures;
    engine.GetScheduler().SetFailureHandler([&](std::exception_ptr e) {
        // Cancellation is caught first, so it is noted as such whatever else the exception derives
        // from.
        try {
            std::rethrow_exception(e);
        } catch (const OperationCanceledException&) {
            failures.push_back("canceled");
        } catch (const std::exception& ex) {
            failures.push_back(ex.what());
        }
    });
    std::stop_source source;
    auto waitForever = [](std::stop_token token) -> Task<void> {
        for (;;)
            co_await NextFrame(token);
    };
    auto fail = []() -> Task<void> {
        co_await NextFrame();
        throw std::runtime_error("broken");
    };
    engine.GetScheduler().Forget(waitForever(source.get_token()));
    engine.GetScheduler().Forget(fail());
    engine.RunFrames(2);
    // One task's failure ends that task alone; the other goes on waiting until its token is
    // stopped.
    EXPECT_EQ(failures, (std::vector<std::string>{"broken"}));
    source.request_stop();
    engine.Step();
    EXPECT_EQ(failures, (std::vector<std::string>{"broken", "canceled"}));
    EXPECT_EQ(engine.GetScheduler().Count(), 0u);
}

TEST(Tasks, PostedClosuresRunNextFrameOnlyWhileTheirGuardLives) {
    Engine engine;
    GameObject& a = engine.CreateObject("a");
    GameObject& b = engine.CreateObject("b");
    int ranA = 0, ranB = 0, delayed = 0;
    engine.GetScheduler().Post(Ref<Object>(&a), [&] { ++ranA; });
    engine.GetScheduler().Post(Ref<Object>(&b), [&] { ++ranB; });
    engine.GetScheduler().Delay(Ref<Object>(&a), 0.1f, [&] { delayed = Time::FrameCount(engine); });
    // Destroyed before the frame in which its closure is due, so the guard no longer holds and
    // ranB stays 0.
    engine.Destroy(b);
    engine.Step();
    EXPECT_EQ(ranA, 1);
    EXPECT_EQ(ranB, 0);
    // Eleven frames in all, and the posted closure must still have run just once.
    engine.RunFrames(10);
    EXPECT_EQ(ranA, 1);
    EXPECT_EQ(delayed, 6) << "0.1 s at 1/60 s a frame is reached in frame 6";
}

namespace {

// Written as the header's rule asks: the wait's condition is a named local.
Task<void> WaitOnHandle(std::shared_ptr<int> handle) {
    // Captures the handle by value, so the condition itself keeps the number alive while it is
    // polled.
    const std::function<bool()> ready = [handle] { return *handle > 0; };
    co_await WaitUntil(ready);
}

// The handle is made inside the awaiting expression, so it must last across all the frames the
// inner routine waits and be released once when that ends.
Task<void> AwaitWithATemporaryHandle(const std::shared_ptr<int>& source) {
    co_await NextFrame();
    co_await WaitOnHandle(std::shared_ptr<int>(source));
}

}  // namespace

TEST(Routines, AHandleHeldByAnAwaitedRoutinesWaitIsReleasedExactlyOnce) {
    auto counted = std::make_shared<int>(0);
    {
        Engine engine;
        auto& host = engine.CreateObject("host").AddComponent<Host>();
        host.StartRoutine(AwaitWithATemporaryHandle(counted));
        engine.RunFrames(3);
        EXPECT_GT(counted.use_count(), 1) << "the wait holds its copies";
        *counted = 1;
        // The value is now above 0, so these frames let the wait and both routines finish before
        // the engine goes.
        engine.RunFrames(2);
    }
    // A copy that was never released would leave the count above 1.
    EXPECT_EQ(counted.use_count(), 1);
}

TEST(Routines, AHandleHeldByAStoppedRoutinesWaitIsReleasedExactlyOnce) {
    auto counted = std::make_shared<int>(0);
    {
        Engine engine;
        auto& host = engine.CreateObject("host").AddComponent<Host>();
        host.StartRoutine(AwaitWithATemporaryHandle(counted));
        // The value stays 0, so the wait is still pending when the scope ends, and destroying the
        // engine has to release the handle.
        engine.RunFrames(3);
    }
    EXPECT_EQ(counted.use_count(), 1);
}
