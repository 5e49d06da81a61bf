#pragma once
// A one-shot delayed callback on an engine's game time (scaled seconds), advanced by its owner
// calling Update. It fires once; only Start or Reset arm it again.

#include <functional>

namespace platform {
class Engine;
}

class CallTimer {
public:
    // Reads the game time of `engine`, which outlives the timer.
    explicit CallTimer(const platform::Engine& engine) : _engine(&engine) {}

    // Arms the timer from the current game time; a delay of 0 or below fires at the next Update.
    void Start(float delaySec, std::function<void()> onComplete);
    // Seconds added to the delay, also after the timer has fired (without arming it again).
    void AddDelay(float delaySec) { _time += delaySec; }
    // Empties the callback and arms the timer from game time 0 with the delay kept.
    void Reset();
    // Fires when the game time has reached TargetTimeSec: Finished turns true, then the callback runs.
    void Update();

    // Game time in seconds at which the timer is due.
    float TargetTimeSec() const { return _startTime + _time; }
    bool Finished() const { return _finished; }

private:
    const platform::Engine* _engine;
    std::function<void()> _onComplete;
    float _startTime = 0.0f;
    float _time = 0.0f;
    bool _finished = false;
};
