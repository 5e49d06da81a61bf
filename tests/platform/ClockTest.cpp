/*
 * Checks the wall clock against the C library's time and the stopwatch through its states. The
 * clock is bracketed between two system readings, since its value cannot be known beforehand. The
 * stopwatch is tested first on real time, where only order can be checked, then on a source moved
 * by hand, where exact milliseconds can.
 */
#include <gtest/gtest.h>

#include <ctime>

#include "platform/services/Clock.h"

using platform::Clock;
using platform::Stopwatch;

TEST(Clock, TicksCountFromYearOneAndLocalAddsTheOffset) {
    const std::int64_t before = static_cast<std::int64_t>(std::time(nullptr));
    const std::int64_t utc = Clock::UtcNowTicks();
    const std::int64_t after = static_cast<std::int64_t>(std::time(nullptr));
    // The whole-number division drops the part of a second, as std::time does, so the result can
    // be compared with both readings.
    const std::int64_t seconds = (utc - Clock::kUnixEpochTicks) / Clock::kTicksPerSecond;
    EXPECT_GE(seconds, before);
    EXPECT_LE(seconds, after);

    std::tm local{};
    const std::time_t now = std::time(nullptr);
    localtime_r(&now, &local);
    // tm_gmtoff is in seconds east of UTC, so an hour ahead is 3600 times the ticks in a second.
    EXPECT_EQ(Clock::LocalUtcOffsetTicks(), local.tm_gmtoff * Clock::kTicksPerSecond);
    const std::int64_t difference = Clock::LocalNowTicks() - Clock::UtcNowTicks();
    // Equal to the offset up to the ticks between the two reads.
    EXPECT_NEAR(static_cast<double>(difference), static_cast<double>(Clock::LocalUtcOffsetTicks()),
                static_cast<double>(Clock::kTicksPerSecond));
}

TEST(Stopwatch, StartStopResetAndRestart) {
    Stopwatch watch;
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(watch.ElapsedMilliseconds(), 0);
    watch.Start();
    EXPECT_TRUE(watch.IsRunning());
    const auto first = watch.Elapsed();
    const auto second = watch.Elapsed();
    EXPECT_LE(first, second);  // monotonic while running
    watch.Stop();
    EXPECT_FALSE(watch.IsRunning());
    const auto stopped = watch.Elapsed();
    EXPECT_GE(stopped, second);
    EXPECT_EQ(watch.Elapsed(), stopped);  // frozen while stopped
    watch.Start();
    EXPECT_GE(watch.Elapsed(), stopped);  // intervals add up
    watch.Reset();
    EXPECT_FALSE(watch.IsRunning());
    EXPECT_EQ(watch.Elapsed().count(), 0);
    watch.Restart();
    EXPECT_TRUE(watch.IsRunning());
    EXPECT_TRUE(Stopwatch::StartNew().IsRunning());
}

TEST(Stopwatch, AHandDrivenSourceGivesWholeMillisecondsOfTheRunningIntervals) {
    using namespace std::chrono_literals;
    std::chrono::steady_clock::time_point now{};
    // The watch reads the variable by reference, so each addition below moves its time.
    Stopwatch watch([&] { return now; });
    now += 5ms;  // not running: does not count
    watch.Start();
    now += 1900us;
    EXPECT_EQ(watch.ElapsedMilliseconds(), 1);  // truncated, never rounded up
    watch.Stop();
    now += 40ms;
    watch.Start();
    now += 1100us;
    // The intervals are summed before truncation: 1.9 + 1.1 = 3 ms. Truncating each first would
    // give 2, and counting the pause 43.
    EXPECT_EQ(watch.ElapsedMilliseconds(), 3);
    // Drops the 3 ms gathered so far and runs on from zero.
    watch.Restart();
    now += 2ms;
    EXPECT_EQ(watch.ElapsedMilliseconds(), 2);
}
