#pragma once
// The one place that talks to the publisher's kit: it starts the kit once and reports when it is
// ready, and forwards the level notifications with 1-based level numbers, logging each one. One per
// engine (a service) and talking to that engine's kit, so that every engine starts afresh.

#include <cstdint>
#include <functional>
#include <string>

namespace platform {
class Engine;
}

class AnalyticsHelper {
public:
    using Callback = std::function<void()>;

    // Made by the engine on first request (Engine::GetOrAddService); use Of.
    explicit AnalyticsHelper(platform::Engine& engine);
    // The bridge of `engine`, made on first request.
    static AnalyticsHelper& Of(platform::Engine& engine);

    // Starts the kit on the first call and calls `onInitialized` when it reports ready; later calls
    // call `onInitialized` at once, without touching the kit.
    void Initialize(Callback onInitialized);
    bool IsInitialized() const { return _isInitialized; }

    void NotifyLevelStarted(std::int64_t levelNum);
    void NotifyLevelCompleted(std::int64_t levelNum);
    void NotifyLevelFailed(std::int64_t levelNum);

    // The kit-facing half of Initialize: a ready listener that removes itself before `onReady`.
    void InitializeRelease(Callback onReady);
    void NotifyLevelStartedRelease(std::int64_t levelNum);
    void NotifyLevelCompletedRelease(std::int64_t levelNum);
    void NotifyLevelFailedRelease(std::int64_t levelNum);

    // Twins that log but touch no kit; nothing calls them.
    void InitializeDebug(Callback onReady);
    void NotifyLevelStartedDebug(std::int64_t levelNum);
    void NotifyLevelCompletedDebug(std::int64_t levelNum);
    void NotifyLevelFailedDebug(std::int64_t levelNum);

private:
    void LogLevel(const char* what, std::int64_t levelNum);

    platform::Engine& _engine;
    bool _isInitialized = false;
    // The notice's line, kept for its room, so that a notice in play allocates nothing.
    std::string _line;
    static constexpr std::size_t kLineRoom = 64;  // bytes: a name and a 64-bit number
};
