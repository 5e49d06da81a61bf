/*
 * Derives laps from one running total, each being the total now minus the total at the previous
 * Lap.
 */
#include "foundation/timing/LapStopWatch.h"

#include <utility>

#include "platform/core/Format.h"

LapStopWatch::LapStopWatch(platform::Stopwatch stopwatch) : m_stopwatch(std::move(stopwatch)) {
    m_stopwatch.Reset();
}

void LapStopWatch::Reset() {
    m_lapMs.clear();
    m_prevTotalMs = 0;
    m_currentSavedLapMs = 0;
    m_stopwatch.Reset();
}

std::int64_t LapStopWatch::Lap() {
    // Read once, so that the end of this lap is exactly the start of the next: totals of 100 and
    // 250 give laps of 100 and 150.
    const std::int64_t total = TotalMs();
    const std::int64_t lap = total - m_prevTotalMs;
    m_currentSavedLapMs = lap;
    m_lapMs.push_back(lap);
    m_prevTotalMs = total;
    return lap;
}

std::int64_t LapStopWatch::GetLap(int _index) const {
    if (_index < 0 || _index >= LapDataLength())
        return -1;
    return m_lapMs[static_cast<std::size_t>(_index)];
}

std::string LapStopWatch::ResultLapStrByFormat(std::string_view _format) const {
    std::string format(_format);
    format += "  合計ms :{1}";
    return platform::FormatComposite(format, CurrentLapMs(), TotalMs());
}
