#pragma once
// A stopwatch in whole milliseconds that records laps (the time between consecutive Lap calls) and
// writes a one-line report of the last lap and the total.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services/Clock.h"

class LapStopWatch {
public:
    // Stopped at 0, no laps.
    LapStopWatch() = default;
    // Measures with `stopwatch` (for example one on a clock driven by hand); it is reset first.
    explicit LapStopWatch(platform::Stopwatch stopwatch);

    // Starts or resumes.
    void Start() { m_stopwatch.Start(); }
    // Pauses; the elapsed time stays.
    void Stop() { m_stopwatch.Stop(); }
    // Clears the laps and stops at 0: Start must be called again.
    void Reset();
    // Records the time since the previous lap (since the start for the first), 0 while stopped, and
    // returns it in ms.
    std::int64_t Lap();

    // The lap at `_index` in ms, oldest first; -1 for an index outside the laps.
    std::int64_t GetLap(int _index) const;
    int LapDataLength() const { return static_cast<int>(m_lapMs.size()); }
    // The last lap in ms, -1 before the first.
    std::int64_t CurrentLapMs() const { return GetLap(LapDataLength() - 1); }
    // The length of the last lap in ms, as Lap left it or as set.
    std::int64_t CurrentSavedLapMs() const { return m_currentSavedLapMs; }
    void SetCurrentSavedLapMs(std::int64_t value) { m_currentSavedLapMs = value; }
    // Ms since the last lap (since the start when there is none).
    std::int64_t CurrentElapsed() const { return TotalMs() - m_prevTotalMs; }
    // Ms measured in all.
    std::int64_t TotalMs() const { return m_stopwatch.ElapsedMilliseconds(); }

    // `_format` followed by "  合計ms :{1}", formatted with {0} the last lap (-1 when there is none)
    // and {1} the total. A placeholder the formatter rejects throws std::invalid_argument (see
    // platform/core/Format.h).
    std::string ResultLapStrByFormat(std::string_view _format) const;

private:
    platform::Stopwatch m_stopwatch;
    std::vector<std::int64_t> m_lapMs;
    std::int64_t m_prevTotalMs = 0;
    std::int64_t m_currentSavedLapMs = 0;
};
