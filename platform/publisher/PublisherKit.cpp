/*
 * Records the calls made to the kit, tells listeners once when it is ready, and passes level
 * notifications on to an event. The calls it keeps go through Record, which logs, appends to the
 * list and, for levels, raises the event. Readiness starts with Initialize, which either reports
 * inside the call or leaves the counting to Tick; both end in ReportReady, and the two flags
 * _initialized and _ready keep that from happening twice.
 */
#include "platform/publisher/PublisherKit.h"

#include <algorithm>
#include <charconv>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace platform {

const char* ToString(PublisherKitCall::Kind kind) {
    switch (kind) {
        case PublisherKitCall::Kind::AddReadyListener:
            return "AddReadyListener";
        case PublisherKitCall::Kind::RemoveReadyListener:
            return "RemoveReadyListener";
        case PublisherKitCall::Kind::Initialize:
            return "Initialize";
        case PublisherKitCall::Kind::Ready:
            return "Ready";
        case PublisherKitCall::Kind::LevelStarted:
            return "LevelStarted";
        case PublisherKitCall::Kind::LevelCompleted:
            return "LevelCompleted";
        case PublisherKitCall::Kind::LevelFailed:
            return "LevelFailed";
    }
    return "?";
}

PublisherKit& PublisherKit::Install(Engine& engine, PublisherKitOptions options) {
    PublisherKit& kit = engine.GetOrAddService<PublisherKit>();
    // Only the options change; the flags and the frame count stay. Immediate is read by Initialize
    // alone, so setting it later triggers no report, while a pending AfterFrames wait is measured
    // against the new frame number.
    kit.SetOptions(options);
    return kit;
}

PublisherKit::PublisherKit(Engine& engine) {
    _calls.reserve(kCallsReserve);
    _line.reserve(64);
    // The callback captures this, so the connection is held in _tick, the last member declared and
    // thus the first destroyed.
    _tick = engine.Stage(FrameStage::Input).Connect([this] { Tick(); });
}

void PublisherKit::Record(PublisherKitCall call) {
    // Reusing _line keeps its capacity from call to call. Level 12 gives "publisher kit:
    // LevelStarted 12".
    _line.assign("publisher kit: ").append(ToString(call.kind));
    const bool level = call.kind == PublisherKitCall::Kind::LevelStarted ||
                       call.kind == PublisherKitCall::Kind::LevelCompleted ||
                       call.kind == PublisherKitCall::Kind::LevelFailed;
    if (level) {
        // The longest 64-bit value, -9223372036854775808, takes 20 characters. to_chars writes no
        // terminator, hence the explicit length below.
        char digits[24];
        const char* end = std::to_chars(digits, digits + sizeof digits, call.level).ptr;
        _line.append(1, ' ').append(digits, static_cast<std::size_t>(end - digits));
    }
    Log::Info(_line);
    if (!level) {
        _calls.push_back(std::move(call));
        return;
    }
    // Copied, not moved, because the event still reads `call`; appended first, so a handler
    // already finds it in Calls().
    _calls.push_back(call);
    // The handlers read this call's own copy: a handler's own call to the kit may grow the list.
    _onLevelNotified.Raise(call);
}

void PublisherKit::AddReadyListener(std::shared_ptr<IPublisherReadyListener> listener) {
    // A null listener is dropped before Record and leaves no trace in the list.
    if (!listener)
        return;
    Record({PublisherKitCall::Kind::AddReadyListener, 0, {}});
    _listeners.push_back(listener);
    if (_ready)
        listener->OnReady();
}

void PublisherKit::RemoveReadyListener(const std::shared_ptr<IPublisherReadyListener>& listener) {
    Record({PublisherKitCall::Kind::RemoveReadyListener, 0, {}});
    // Removes every entry equal to the listener, so one that was added twice goes entirely. The
    // call is recorded even when nothing matches.
    std::erase(_listeners, listener);
}

void PublisherKit::Initialize() {
    Record({PublisherKitCall::Kind::Initialize, 0, {}});
    if (_initialized)
        return;
    // Set before the report, so a listener that calls Initialize from OnReady is recorded and goes
    // no further.
    _initialized = true;
    _framesWaited = 0;
    const bool atOnce =
        _options.readyMode == PublisherReadyMode::Immediate ||
        (_options.readyMode == PublisherReadyMode::AfterFrames && _options.readyAfterFrames <= 0);
    if (atOnce)
        ReportReady();
}

void PublisherKit::Tick() {
    if (!_initialized || _ready || _options.readyMode != PublisherReadyMode::AfterFrames)
        return;
    // With readyAfterFrames 3 the count runs 1, 2, 3 and the third Tick reports.
    if (++_framesWaited >= _options.readyAfterFrames)
        ReportReady();
}

void PublisherKit::ReportReady() {
    // Set before the snapshot is told: a listener added from within OnReady is not in the
    // snapshot, and AddReadyListener calls it at once because of this flag.
    _ready = true;
    Record({PublisherKitCall::Kind::Ready, 0, {}});
    // Listeners remove themselves while they are told; the snapshot keeps each alive until its call.
    const std::vector<std::shared_ptr<IPublisherReadyListener>> snapshot = _listeners;
    for (const auto& listener : snapshot)
        listener->OnReady();
}

void PublisherKit::NotifyLevelStarted(std::int64_t level, std::optional<std::string> argument) {
    // An omitted argument is still stored as an empty optional, so a start has one entry and a
    // completion or failure has two.
    Record({PublisherKitCall::Kind::LevelStarted, level, {std::move(argument)}});
}

void PublisherKit::NotifyLevelCompleted(std::int64_t level, std::optional<std::string> argument1,
                                        std::optional<std::string> argument2) {
    Record({PublisherKitCall::Kind::LevelCompleted, level, {std::move(argument1), std::move(argument2)}});
}

void PublisherKit::NotifyLevelFailed(std::int64_t level, std::optional<std::string> argument1,
                                     std::optional<std::string> argument2) {
    Record({PublisherKitCall::Kind::LevelFailed, level, {std::move(argument1), std::move(argument2)}});
}

std::vector<PublisherKitCall> PublisherKit::LevelCalls() const {
    std::vector<PublisherKitCall> out;
    for (const auto& c : _calls)
        if (c.kind == PublisherKitCall::Kind::LevelStarted ||
            c.kind == PublisherKitCall::Kind::LevelCompleted || c.kind == PublisherKitCall::Kind::LevelFailed)
            out.push_back(c);
    return out;
}

}  // namespace platform
