#pragma once
// Wall-clock time in ticks and a monotonic stopwatch.

#include <chrono>
#include <cstdint>
#include <functional>
#include <utility>

namespace platform {

class Clock {
public:
    // 100-nanosecond ticks from 0001-01-01 00:00 to the Unix epoch.
    static inline constexpr std::int64_t kUnixEpochTicks = 621355968000000000;
    static inline constexpr std::int64_t kTicksPerSecond = 10000000;

    // Now in UTC, in 100-nanosecond ticks since 0001-01-01 00:00.
    static std::int64_t UtcNowTicks();
    // Now in local time (UTC plus the local offset, daylight saving included), in the same ticks.
    static std::int64_t LocalNowTicks();
    // The local offset from UTC now, in ticks.
    static std::int64_t LocalUtcOffsetTicks();
};

// Measures elapsed time on the monotonic clock; intervals between Start and Stop add up until Reset.
class Stopwatch {
public:
    using TimeSource = std::function<std::chrono::steady_clock::time_point()>;

    Stopwatch() = default;
    // Reads `now` instead of the monotonic clock (a clock driven by hand in tests); it must not go back.
    explicit Stopwatch(TimeSource now) : _now(std::move(now)) {}

    void Start();
    void Stop();
    // Stops and clears the elapsed time.
    void Reset();
    // Clears the elapsed time and starts.
    void Restart();

    bool IsRunning() const { return _running; }
    // Whole milliseconds measured so far, including a running interval.
    std::int64_t ElapsedMilliseconds() const;
    std::chrono::steady_clock::duration Elapsed() const;

    static Stopwatch StartNew() {
        Stopwatch watch;
        watch.Start();
        return watch;
    }

private:
    std::chrono::steady_clock::time_point Now() const {
        return _now ? _now() : std::chrono::steady_clock::now();
    }

    TimeSource _now;
    bool _running = false;
    std::chrono::steady_clock::time_point _startedAt{};
    std::chrono::steady_clock::duration _elapsed{};
};

}  // namespace platform
