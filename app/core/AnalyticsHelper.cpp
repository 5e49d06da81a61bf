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

struct AnalyticsState {
    explicit AnalyticsState(platform::Engine&) {}
    bool isInitialized = false;
};

AnalyticsState& State() {
    return platform::Engine::Get().GetOrAddService<AnalyticsState>();
}

// Holds the caller's callback until the kit reports, then leaves the kit before calling it.
class ReadyListener final : public platform::IPublisherReadyListener,
                            public std::enable_shared_from_this<ReadyListener> {
public:
    ReadyListener(PublisherKit& kit, AnalyticsHelper::Callback onReady)
        : _kit(kit), _onReady(std::move(onReady)) {}
    void OnReady() override {
        auto self = shared_from_this();
        _kit.RemoveReadyListener(self);
        if (auto onReady = std::exchange(_onReady, nullptr))
            onReady();
    }

private:
    PublisherKit& _kit;
    AnalyticsHelper::Callback _onReady;
};

// Written into a line kept for its room (main thread), so that a notice in play allocates nothing.
void LogLevel(const char* what, std::int64_t levelNum) {
    static std::string line = [] {
        std::string room;
        room.reserve(64);
        return room;
    }();
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, levelNum).ptr;
    line.assign(what).append(1, ' ').append(digits, static_cast<std::size_t>(end - digits));
    platform::Log::Info(line);
}

}  // namespace

void AnalyticsHelper::Initialize(Callback onInitialized) {
    AnalyticsState& state = State();
    if (!state.isInitialized) {
        platform::Log::Info("Start Initialize");
        state.isInitialized = true;
        InitializeRelease(std::move(onInitialized));
        return;
    }
    if (onInitialized)
        onInitialized();
}

bool AnalyticsHelper::IsInitialized() {
    return State().isInitialized;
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
    PublisherKit& kit = PublisherKit::Api();
    kit.AddReadyListener(std::make_shared<ReadyListener>(kit, std::move(onReady)));
    kit.Initialize();
}

void AnalyticsHelper::NotifyLevelStartedRelease(std::int64_t levelNum) {
    LogLevel("NotifyLevelStarted", levelNum);
    PublisherKit::Api().NotifyLevelStarted(levelNum, std::nullopt);
}

void AnalyticsHelper::NotifyLevelCompletedRelease(std::int64_t levelNum) {
    LogLevel("NotifyLevelCompleted", levelNum);
    PublisherKit::Api().NotifyLevelCompleted(levelNum, std::nullopt, std::nullopt);
}

void AnalyticsHelper::NotifyLevelFailedRelease(std::int64_t levelNum) {
    LogLevel("NotifyLevelFailed", levelNum);
    PublisherKit::Api().NotifyLevelFailed(levelNum, std::nullopt, std::nullopt);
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
