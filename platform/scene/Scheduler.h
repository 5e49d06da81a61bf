#pragma once
// Runs routines and tasks on the main thread, resumed once per frame at the routine stage.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/tasks/Task.h"

namespace platform {

class Component;
struct TimeState;

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

class Scheduler {
public:
    using FailureHandler = std::function<void(std::exception_ptr)>;

    explicit Scheduler(const TimeState& time);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Starts `routine` at once, owned by `owner` (may be null): it is stopped when the owner is
    // disabled or destroyed. A failure escaping it is logged at exception level.
    RoutineHandle Start(Task<void> routine, Component* owner);
    // Starts a task without waiting for it; a failure escaping it goes to the failure handler.
    RoutineHandle Forget(Task<void> task);
    void Stop(const RoutineHandle& handle);
    void StopOwner(const Component* owner);
    void StopAll();
    bool IsRunning(const RoutineHandle& handle) const;
    std::size_t Count() const { return _records.size(); }

    // Runs `callback` at the routine stage of the next frame, if `guard` is still alive then.
    void Post(Ref<Object> guard, std::function<void()> callback);
    // Runs `callback` once `seconds` of game time have passed, if `guard` is still alive then.
    void Delay(Ref<Object> guard, float seconds, std::function<void()> callback);

    // Resumes every wait that is due. Called by the frame loop.
    void Step();

    // Where failures of this scheduler's forgotten tasks go. The default logs them at exception
    // level; the application installs its own error handler here, for its engine.
    void SetFailureHandler(FailureHandler handler) { _failureHandler = std::move(handler); }
    void ReportFailure(std::exception_ptr error);

    // Used by the awaiters: registers a wait for the task that is running now.
    void AddWait(std::coroutine_handle<> handle, detail::WaitRequest request);
    static Scheduler* Running();

private:
    struct Record;
    struct Wait {
        std::uint64_t recordId = 0;
        std::coroutine_handle<> handle;
        detail::WaitRequest request;
        double resumeAt = 0.0;
        int frame = 0;
    };
    struct Callback {
        Ref<Object> guard;
        std::function<void()> callback;
        double resumeAt = 0.0;
        int frame = 0;
    };

    RoutineHandle Launch(Task<void> task, Component* owner, bool forgotten);
    void Resume(std::uint64_t recordId, std::coroutine_handle<> handle);
    void Finish(std::uint64_t recordId);
    bool Due(const Wait& wait) const;

    const TimeState& _time;
    FailureHandler _failureHandler;
    std::uint64_t _nextId = 0;
    std::unordered_map<std::uint64_t, std::unique_ptr<Record>, std::hash<std::uint64_t>,
                       std::equal_to<std::uint64_t>,
                       PooledAllocator<std::pair<const std::uint64_t, std::unique_ptr<Record>>>>
        _records;
    std::vector<Wait> _waits;
    std::vector<Callback> _callbacks;
    // What Step works through, kept between frames for their storage.
    std::vector<Wait> _pendingWaits;
    std::vector<Callback> _pendingCallbacks;
    bool _stepping = false;
};

}  // namespace platform
