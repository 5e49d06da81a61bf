/*
 * Checks lap timing and the timing wrappers around functions and coroutines. The stopwatch reads a
 * time point that the tests advance by hand, so no test sleeps and the millisecond values are
 * exact. The wrappers are checked for running the work they are given, with an engine stepped
 * frame by frame to drive the coroutine.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/timing/FunctionTimeUtil.h"
#include "foundation/timing/LapStopWatch.h"
#include "platform/core/Format.h"
#include "platform/scene/Engine.h"

using namespace std::chrono_literals;

namespace {

// A lap stopwatch on a clock moved by hand.
class LapStopWatchTest : public ::testing::Test {
protected:
    LapStopWatchTest() : watch(platform::Stopwatch([this] { return now; })) {}
    // Declared before watch: members are initialised in declaration order, so the clock has a
    // value even if it is read while the stopwatch is being built.
    std::chrono::steady_clock::time_point now{};
    LapStopWatch watch;
};

}  // namespace

TEST_F(LapStopWatchTest, LapsMeasureTheTimeBetweenCalls) {
    // -1 stands for no lap yet, which keeps it apart from a lap of 0 ms.
    EXPECT_EQ(watch.CurrentLapMs(), -1);
    watch.Start();
    now += 12ms;
    EXPECT_EQ(watch.CurrentElapsed(), 12);
    EXPECT_EQ(watch.Lap(), 12);
    now += 30ms;
    // The elapsed time counts from the last lap, not from the start, which is 42 ms back by now.
    EXPECT_EQ(watch.CurrentElapsed(), 30);
    watch.Stop();
    now += 500ms;  // stopped: not counted
    // A lap can be taken on a stopped watch and records the 30 ms that ran before Stop.
    EXPECT_EQ(watch.Lap(), 30);
    EXPECT_EQ(watch.Lap(), 0);  // no time passed while stopped
    EXPECT_EQ(watch.LapDataLength(), 3);
    EXPECT_EQ(watch.TotalMs(), 42);
    EXPECT_EQ(watch.CurrentLapMs(), 0);
    EXPECT_EQ(watch.CurrentSavedLapMs(), 0);
    const std::vector<std::int64_t> laps{watch.GetLap(-1), watch.GetLap(0), watch.GetLap(1), watch.GetLap(2),
                                         watch.GetLap(3)};
    // Laps 0 to 2 exist; an index on either side of them gives -1 instead of failing.
    EXPECT_EQ(laps, (std::vector<std::int64_t>{-1, 12, 30, 0, -1}));
    watch.SetCurrentSavedLapMs(77);
    EXPECT_EQ(watch.CurrentSavedLapMs(), 77);
}

TEST_F(LapStopWatchTest, ResetStopsAtZeroUntilStartedAgain) {
    watch.Start();
    now += 20ms;
    watch.Lap();
    watch.Reset();
    // The clock moves on after the reset while the watch stands still, so these 20 ms must not
    // show up in the elapsed time.
    now += 20ms;
    EXPECT_EQ(watch.TotalMs(), 0);
    EXPECT_EQ(watch.LapDataLength(), 0);
    EXPECT_EQ(watch.CurrentSavedLapMs(), 0);
    EXPECT_EQ(watch.CurrentElapsed(), 0);
    watch.Start();
    now += 5ms;
    EXPECT_EQ(watch.Lap(), 5);  // measured from the reset, not from the old lap
}

TEST_F(LapStopWatchTest, ReportAppendsTheTotal) {
    EXPECT_EQ(watch.ResultLapStrByFormat("lap {0}"), "lap -1  合計ms :0");
    watch.Start();
    now += 333ms;
    watch.Lap();
    now += 12ms;
    watch.Lap();
    struct Case {
        const char* format;
        const char* expected;
    };
    // {0} is the last lap, 12, and {1} the total, 333 + 12 = 345. Doubled braces stand for a
    // literal brace, so "{{0}}" prints {0} and not the lap.
    const Case cases[] = {
        {"lap {0} ms", "lap 12 ms  合計ms :345"},
        {"", "  合計ms :345"},          // without {0} only the total is shown
        {"{1}/", "345/  合計ms :345"},  // the total may be shown twice
        {"{{0}}", "{0}  合計ms :345"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(watch.ResultLapStrByFormat(c.format), c.expected);
    // Placeholders that do not fit the two arguments are refused, never read past them.
    for (const char* bad : {"{2}", "{0", "}", "{0:X}", "{-1}"})
        EXPECT_THROW(watch.ResultLapStrByFormat(bad), std::invalid_argument) << bad;
}

TEST(FunctionTimeUtil, RunsTheWorkOnly) {
    int runs = 0;
    FunctionTimeUtil::MeasureAction([&] { ++runs; }, "title");
    // A null action is skipped without a call, so the counter stays at 1.
    FunctionTimeUtil::MeasureAction(nullptr, "title");
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(platform::FormatComposite(FunctionTimeUtil::timerTemplate, 5, "Load"),
              "<color=green>Load Function Use Time : 5 ms</color>");

    struct Host : platform::Component {};
    platform::Engine engine;
    Host& host = engine.CreateObject("host").AddComponent<Host>();
    std::vector<int> frames;
    // Everything the coroutine uses comes in as a parameter. Parameters are kept in the coroutine
    // frame, while captures would live in the lambda object, which the frame only refers to.
    auto work = [](const platform::Engine& e, std::vector<int>& out) -> platform::Task<void> {
        out.push_back(platform::Time::FrameCount(e));
        co_await platform::NextFrame();
        out.push_back(platform::Time::FrameCount(e));
    };
    const platform::RoutineHandle handle =
        FunctionTimeUtil::MeasureStartCoroutine(work(engine, frames), host, "work");
    EXPECT_TRUE(engine.GetScheduler().IsRunning(handle));
    engine.RunFrames(2);
    // The entries are one frame apart because the coroutine resumes in the frame after its
    // co_await. Two frames are enough for it to finish.
    EXPECT_EQ(frames, (std::vector<int>{0, 1}));
    EXPECT_FALSE(engine.GetScheduler().IsRunning(handle));
}
