/*
 * Compares the engine's game time with the stored start plus delay on each Update: started at 10
 * with a delay of 2.5, it fires at 12.5.
 */
#include "foundation/state/CallTimer.h"

#include <utility>

#include "platform/scene/Engine.h"

void CallTimer::Start(float delaySec, std::function<void()> onComplete) {
    _onComplete = std::move(onComplete);
    _finished = false;
    _startTime = platform::Time::TimeSinceStart(*_engine);
    _time = delaySec;
}

void CallTimer::Reset() {
    _onComplete = nullptr;
    _startTime = 0.0f;
    _finished = false;
}

void CallTimer::Update() {
    if (_finished)
        return;
    if (platform::Time::TimeSinceStart(*_engine) < TargetTimeSec())
        return;
    // Set before the callback runs, so that a Start or Reset made inside it is not undone here.
    _finished = true;
    if (_onComplete) {
        // The callback may start the timer again, replacing itself.
        const std::function<void()> complete = _onComplete;
        complete();
    }
}
