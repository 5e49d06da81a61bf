#pragma once
// The one place that talks to the publisher's kit: it starts the kit once and reports when it is
// ready, and forwards the level notifications with 1-based level numbers, logging each one. The
// state ("initialised") belongs to the current engine, so that every engine starts afresh.

#include <cstdint>
#include <functional>

namespace platform {
class Engine;
}

class AnalyticsHelper {
public:
    using Callback = std::function<void()>;

    // Starts the kit on the first call and calls `onInitialized` when it reports ready; later calls
    // call `onInitialized` at once, without touching the kit.
    static void Initialize(Callback onInitialized);
    static bool IsInitialized();

    static void NotifyLevelStarted(std::int64_t levelNum);
    static void NotifyLevelCompleted(std::int64_t levelNum);
    static void NotifyLevelFailed(std::int64_t levelNum);

    // The kit-facing half of Initialize: a ready listener that removes itself before `onReady`.
    static void InitializeRelease(Callback onReady);
    static void NotifyLevelStartedRelease(std::int64_t levelNum);
    static void NotifyLevelCompletedRelease(std::int64_t levelNum);
    static void NotifyLevelFailedRelease(std::int64_t levelNum);

    // Twins that log but touch no kit; nothing calls them.
    static void InitializeDebug(Callback onReady);
    static void NotifyLevelStartedDebug(std::int64_t levelNum);
    static void NotifyLevelCompletedDebug(std::int64_t levelNum);
    static void NotifyLevelFailedDebug(std::int64_t levelNum);
};
