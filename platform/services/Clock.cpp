/*
 * Turns the system clock into ticks and sums stopwatch intervals. A running stopwatch keeps
 * finished intervals in _elapsed and the open one only as its start time, so reads add the two.
 */
#include "platform/services/Clock.h"

#include <ctime>

namespace platform {

std::int64_t Clock::UtcNowTicks() {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<std::int64_t, std::ratio<1, 10000000>>>(sinceEpoch);
    return kUnixEpochTicks + ticks.count();
}

// tm_gmtoff is in seconds, so an offset of 7200 gives 72000000000 ticks; if the conversion fails
// the offset is 0 and local time equals UTC.
std::int64_t Clock::LocalUtcOffsetTicks() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr)
        return 0;
    return static_cast<std::int64_t>(local.tm_gmtoff) * kTicksPerSecond;
}

std::int64_t Clock::LocalNowTicks() {
    return UtcNowTicks() + LocalUtcOffsetTicks();
}

// Starting a running stopwatch changes nothing; moving _startedAt would drop the open interval.
void Stopwatch::Start() {
    if (_running)
        return;
    _startedAt = Now();
    _running = true;
}

void Stopwatch::Stop() {
    if (!_running)
        return;
    _elapsed += Now() - _startedAt;
    _running = false;
}

void Stopwatch::Reset() {
    _running = false;
    _elapsed = {};
}

void Stopwatch::Restart() {
    _elapsed = {};
    _startedAt = Now();
    _running = true;
}

std::chrono::steady_clock::duration Stopwatch::Elapsed() const {
    if (!_running)
        return _elapsed;
    return _elapsed + (Now() - _startedAt);
}

std::int64_t Stopwatch::ElapsedMilliseconds() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Elapsed()).count();
}

}  // namespace platform
