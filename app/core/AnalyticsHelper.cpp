/*
 * Passes start-up and level events on to the engine's publisher kit. Each public Notify method
 * hands over to its Release counterpart, which logs a line through LogLevel and then looks the kit
 * up through KitOf. Initialize takes the same route and leaves its callback with a listener that
 * waits for the kit's report. The Notify methods do not consult _isInitialized, so a level event
 * goes to the kit whether or not Initialize has run.
 */
#include "app/core/AnalyticsHelper.h"

#include <charconv>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/Log.h"
#include "platform/publisher/PublisherKit.h"
#include "platform/scene/Engine.h"

namespace {

using platform::PublisherKit;

PublisherKit& KitOf(platform::Engine& engine) {
    return engine.GetOrAddService<PublisherKit>();
}

// Holds the caller's callback until the kit reports, then leaves the kit before calling it.
class ReadyListener final : public platform::IPublisherReadyListener,
                            public std::enable_shared_from_this<ReadyListener> {
public:
    ReadyListener(PublisherKit& kit, AnalyticsHelper::Callback onReady)
        : _kit(kit), _onReady(std::move(onReady)) {}
    void OnReady() override {
        // The kit may hold the last reference to this listener, so `self` keeps the object alive
        // from its removal until the callback has returned.
        auto self = shared_from_this();
        _kit.RemoveReadyListener(self);
        // The member is emptied before the call, so a repeated OnReady, even one raised from
        // inside the callback, finds null and calls nothing.
        if (auto onReady = std::exchange(_onReady, nullptr))
            onReady();
    }

private:
    PublisherKit& _kit;
    AnalyticsHelper::Callback _onReady;
};

}  // namespace

AnalyticsHelper::AnalyticsHelper(platform::Engine& engine) : _engine(engine) {
    _line.reserve(kLineRoom);
}

AnalyticsHelper& AnalyticsHelper::Of(platform::Engine& engine) {
    return engine.GetOrAddService<AnalyticsHelper>();
}

void AnalyticsHelper::LogLevel(const char* what, std::int64_t levelNum) {
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room. It writes no terminator, hence the explicit length below.
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, levelNum).ptr;
    // The longest line is "NotifyLevelCompleted" (20), a blank and 20 characters of number: 41
    // bytes, within the 64 reserved.
    _line.assign(what).append(1, ' ').append(digits, static_cast<std::size_t>(end - digits));
    platform::Log::Info(_line);
}

void AnalyticsHelper::Initialize(Callback onInitialized) {
    if (!_isInitialized) {
        platform::Log::Info("Start Initialize");
        // Set before the kit starts, so a callback that calls Initialize again cannot start the
        // kit twice. It means started, not ready.
        _isInitialized = true;
        InitializeRelease(std::move(onInitialized));
        return;
    }
    if (onInitialized)
        onInitialized();
}

void AnalyticsHelper::NotifyLevelStarted(std::int64_t levelNum) {
    NotifyLevelStartedRelease(levelNum);
}

void AnalyticsHelper::NotifyLevelCompleted(std::int64_t levelNum) {
    NotifyLevelCompletedRelease(levelNum);
}

void AnalyticsHelper::NotifyLevelFailed(std::int64_t levelNum) {
    NotifyLevelFailedRelease(levelNum);
}

void AnalyticsHelper::InitializeRelease(Callback onReady) {
    PublisherKit& kit = KitOf(_engine);
    // The listener is added before the kit starts, so that a report made during kit.Initialize()
    // still reaches it.
    kit.AddReadyListener(std::make_shared<ReadyListener>(kit, std::move(onReady)));
    kit.Initialize();
}

void AnalyticsHelper::NotifyLevelStartedRelease(std::int64_t levelNum) {
    LogLevel("NotifyLevelStarted", levelNum);
    KitOf(_engine).NotifyLevelStarted(levelNum, std::nullopt);
}

void AnalyticsHelper::NotifyLevelCompletedRelease(std::int64_t levelNum) {
    LogLevel("NotifyLevelCompleted", levelNum);
    KitOf(_engine).NotifyLevelCompleted(levelNum, std::nullopt, std::nullopt);
}

void AnalyticsHelper::NotifyLevelFailedRelease(std::int64_t levelNum) {
    LogLevel("NotifyLevelFailed", levelNum);
    KitOf(_engine).NotifyLevelFailed(levelNum, std::nullopt, std::nullopt);
}

void AnalyticsHelper::InitializeDebug(Callback onReady) {
    if (onReady)
        onReady();
}

void AnalyticsHelper::NotifyLevelStartedDebug(std::int64_t levelNum) {
    LogLevel("NotifyLevelStarted", levelNum);
}

void AnalyticsHelper::NotifyLevelCompletedDebug(std::int64_t levelNum) {
    LogLevel("NotifyLevelCompleted", levelNum);
}

void AnalyticsHelper::NotifyLevelFailedDebug(std::int64_t levelNum) {
    LogLevel("NotifyLevelFailed", levelNum);
}
