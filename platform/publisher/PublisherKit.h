#pragma once
// The publisher's analytics and advertising kit, as a local stand-in: no network, no files, no ads.
//
// It holds ready listeners and reports ready once, after Initialize: at once (inside Initialize,
// the default), after a number of frames (counted at the engine's input stage), or never. The
// report goes over a snapshot of the listeners, so a listener may remove itself while it is
// called; a listener added after the report is called at once. Level notifications are accepted
// at any time, ready or not. Every call is logged and recorded, so that tests can read them.
// One kit per engine (a service): PublisherKit::Install(engine), or engine.GetOrAddService<PublisherKit>().

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/PooledAllocator.h"

namespace platform {

class Engine;

// Told once when the kit is ready.
class IPublisherReadyListener {
public:
    virtual ~IPublisherReadyListener() = default;
    virtual void OnReady() = 0;
};

enum class PublisherReadyMode { Immediate, AfterFrames, Never };

struct PublisherKitOptions {
    PublisherReadyMode readyMode = PublisherReadyMode::Immediate;
    // Frames after Initialize before the report, in AfterFrames mode (0 or less: at once).
    int readyAfterFrames = 0;
};

// One recorded call of the kit, or its ready report.
struct PublisherKitCall {
    enum class Kind {
        AddReadyListener,
        RemoveReadyListener,
        Initialize,
        Ready,
        LevelStarted,
        LevelCompleted,
        LevelFailed
    };
    Kind kind = Kind::Initialize;
    std::int64_t level = 0;
    // The optional arguments of a level notification, as given (their room from the pooled free
    // lists, so that a notification in play allocates nothing while those have blocks).
    std::vector<std::optional<std::string>, PooledAllocator<std::optional<std::string>>> arguments;

    bool operator==(const PublisherKitCall&) const = default;
};

const char* ToString(PublisherKitCall::Kind kind);

class PublisherKit {
public:
    // Installs the engine's kit with `options` (an installed one takes the new options).
    static PublisherKit& Install(Engine& engine, PublisherKitOptions options = {});

    explicit PublisherKit(Engine& engine);
    PublisherKit(const PublisherKit&) = delete;
    PublisherKit& operator=(const PublisherKit&) = delete;

    void SetOptions(PublisherKitOptions options) { _options = options; }
    const PublisherKitOptions& Options() const { return _options; }

    // The kit keeps the listener until it is removed.
    void AddReadyListener(std::shared_ptr<IPublisherReadyListener> listener);
    void RemoveReadyListener(const std::shared_ptr<IPublisherReadyListener>& listener);
    std::size_t ReadyListenerCount() const { return _listeners.size(); }

    // Starts the kit; a second call is recorded and does nothing more.
    void Initialize();
    bool IsInitialized() const { return _initialized; }
    bool IsReady() const { return _ready; }

    void NotifyLevelStarted(std::int64_t level, std::optional<std::string> argument = std::nullopt);
    void NotifyLevelCompleted(std::int64_t level, std::optional<std::string> argument1 = std::nullopt,
                              std::optional<std::string> argument2 = std::nullopt);
    void NotifyLevelFailed(std::int64_t level, std::optional<std::string> argument1 = std::nullopt,
                           std::optional<std::string> argument2 = std::nullopt);

    // Every call so far, oldest first.
    const std::vector<PublisherKitCall>& Calls() const { return _calls; }
    // The level notifications only.
    std::vector<PublisherKitCall> LevelCalls() const;
    // Raised after each level notification is recorded (the program prints them).
    Sink<const PublisherKitCall&> OnLevelNotified() { return _onLevelNotified; }

    // Counts a frame towards a pending ready report; the engine's input stage calls it.
    void Tick();

private:
    void Record(PublisherKitCall call);
    void ReportReady();

    PublisherKitOptions _options;
    std::vector<std::shared_ptr<IPublisherReadyListener>> _listeners;
    std::vector<PublisherKitCall> _calls;  // room for kCallsReserve made with the kit
    std::string _line;                     // the log line of the last call, kept for its room
    static constexpr std::size_t kCallsReserve = 128;
    bool _initialized = false;
    bool _ready = false;
    int _framesWaited = 0;
    Event<const PublisherKitCall&> _onLevelNotified;
    ScopedConnection _tick;
};

}  // namespace platform
