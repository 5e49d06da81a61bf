/*
 * Runs coroutines in steps driven by the frame loop. Launch puts a task in a record and resumes it
 * at once; when the task waits, SuspendForWait files a Wait under the record named by g_running
 * and g_runningId. Step resumes the waits that are due, then runs the posted and delayed
 * callbacks, and Finish drops a record once its task is done or stopped. A Wait refers to its
 * record by id, so one that outlives the record is skipped. The running pair is unsynchronized
 * global state, so everything here must stay on one thread.
 */
#include "platform/scene/Scheduler.h"

#include <stdexcept>
#include <utility>

#include "platform/core/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"

namespace platform {

struct Scheduler::Record {
    std::uint64_t id = 0;
    Ref<Component> owner;
    Task<void> root;
    bool forgotten = false;
    // Set by Stop. The record stays in the table while its coroutine is on the stack, because a
    // running coroutine's frame must not be destroyed.
    bool stopped = false;
    int running = 0;  // nesting depth of Resume calls for this record

    static void* operator new(std::size_t size) { return AllocatePooled(size); }
    static void operator delete(void* p, std::size_t size) noexcept { FreePooled(p, size); }
};

namespace {
// Routines running (and waiting) at once before the routine table rehashes or the wait lists grow;
// the table's entries come from free lists.
constexpr std::size_t kRecordsReserve = 128;
// The scheduler and record whose coroutine is executing now. Resume saves and restores both, since
// one routine can start another from inside itself.
Scheduler* g_running = nullptr;
std::uint64_t g_runningId = 0;
}  // namespace

void detail::SuspendForWait(std::coroutine_handle<> handle, WaitRequest request) {
    Scheduler* s = Scheduler::Running();
    if (s == nullptr)
        throw std::logic_error("a task waited outside the scheduler");
    s->AddWait(handle, std::move(request));
}

Scheduler::Scheduler(const TimeState& time) : _time(time) {
    _records.reserve(kRecordsReserve);
    _waits.reserve(kRecordsReserve);
    _pendingWaits.reserve(kRecordsReserve);
}

Scheduler::~Scheduler() {
    StopAll();
}

Scheduler* Scheduler::Running() {
    return g_running;
}

void Scheduler::ReportFailure(std::exception_ptr error) {
    if (_failureHandler) {
        Engine::Guarded([&] { _failureHandler(error); });
    } else {
        Log::Exception(error);
    }
}

RoutineHandle Scheduler::Start(Task<void> routine, Component* owner) {
    return Launch(std::move(routine), owner, false);
}

RoutineHandle Scheduler::Forget(Task<void> task) {
    return Launch(std::move(task), nullptr, true);
}

RoutineHandle Scheduler::Launch(Task<void> task, Component* owner, bool forgotten) {
    // Nothing is started for an invalid or finished task, and the caller gets the empty handle, id
    // 0.
    if (!task.Valid() || task.Done())
        return {};
    auto record = std::make_unique<Record>();
    // Incremented before use, so the first id is 1 and 0 stays free to mean "no routine".
    record->id = ++_nextId;
    record->owner = Ref<Component>(owner);
    record->root = std::move(task);
    record->forgotten = forgotten;
    // The id and coroutine handle are copied out before the record moves into the table. Resume
    // may destroy the record if the task ends without waiting, so the returned handle can already
    // refer to a finished routine.
    std::uint64_t id = record->id;
    auto handle = record->root.RawHandle();
    _records.emplace(id, std::move(record));
    Resume(id, handle);
    return RoutineHandle{id};
}

void Scheduler::Resume(std::uint64_t recordId, std::coroutine_handle<> handle) {
    auto it = _records.find(recordId);
    if (it == _records.end() || it->second->stopped)
        return;
    // The resumed code may start routines and rehash the table, which invalidates the iterator but
    // not this pointer, as the record is held by unique_ptr. The raised running count keeps Stop
    // from freeing it meanwhile.
    Record* record = it->second.get();
    Scheduler* previous = g_running;
    std::uint64_t previousId = g_runningId;
    g_running = this;
    g_runningId = recordId;
    ++record->running;
    handle.resume();
    --record->running;
    g_running = previous;
    g_runningId = previousId;
    // Only the outermost resume of a record may finish it; an inner one would destroy a frame that
    // is still on the stack.
    if (record->running == 0 && (record->stopped || record->root.Done()))
        Finish(recordId);
}

void Scheduler::Finish(std::uint64_t recordId) {
    auto it = _records.find(recordId);
    if (it == _records.end())
        return;
    // Taken out of the table first, so the record dies at the end of this method. Destructors of
    // the coroutine's locals that call back into the scheduler then find it already gone.
    std::unique_ptr<Record> record = std::move(it->second);
    _records.erase(it);
    std::erase_if(_waits, [&](const Wait& w) { return w.recordId == recordId; });
    // An error is reported only for a task that ran to its end, not for one that was stopped.
    if (!record->stopped && record->root.Done()) {
        if (std::exception_ptr error = record->root.Error()) {
            if (record->forgotten)
                ReportFailure(error);
            else
                Log::Exception(error);
        }
    }
    // Destroying the record destroys the coroutine frames of the task and of any task it awaits.
}

void Scheduler::AddWait(std::coroutine_handle<> handle, detail::WaitRequest request) {
    auto it = _records.find(g_runningId);
    if (g_running != this || it == _records.end())
        throw std::logic_error("a task waited outside its scheduler");
    if (it->second->stopped)
        return;  // the frame is destroyed once the current resume returns
    Wait wait;
    wait.recordId = g_runningId;
    wait.handle = handle;
    // The frame number keeps Due from firing within the same frame. A 0.5 second wait made at time
    // 10.0 gets resumeAt 10.5, and seconds is read before the request is moved away.
    wait.frame = _time.frameCount;
    wait.resumeAt = _time.time + static_cast<double>(request.seconds);
    wait.request = std::move(request);
    _waits.push_back(std::move(wait));
}

void Scheduler::Stop(const RoutineHandle& handle) {
    auto it = _records.find(handle.id);
    if (it == _records.end())
        return;
    it->second->stopped = true;
    std::erase_if(_waits, [&](const Wait& w) { return w.recordId == handle.id; });
    // A routine that stops itself, or is stopped by code it called, is only marked here; Resume
    // finishes it when control returns.
    if (it->second->running == 0)
        Finish(handle.id);
}

// Matches by identity, not liveness, so it also finds the routines of an owner already marked
// dead.
void Scheduler::StopOwner(const Component* owner) {
    if (owner == nullptr)
        return;
    // Ids are collected first because Stop can erase records, which would break the loop over the
    // table.
    std::vector<std::uint64_t> ids;
    for (const auto& [id, record] : _records)
        if (record->owner.Is(owner))
            ids.push_back(id);
    for (auto id : ids)
        Stop(RoutineHandle{id});
}

void Scheduler::StopAll() {
    std::vector<std::uint64_t> ids;
    for (const auto& [id, record] : _records)
        ids.push_back(id);
    for (auto id : ids)
        Stop(RoutineHandle{id});
    // Callbacks still queued are dropped without being run.
    _callbacks.clear();
}

bool Scheduler::IsRunning(const RoutineHandle& handle) const {
    auto it = _records.find(handle.id);
    return it != _records.end() && !it->second->stopped;
}

void Scheduler::Post(Ref<Object> guard, std::function<void()> callback) {
    _callbacks.push_back(Callback{std::move(guard), std::move(callback), _time.time, _time.frameCount});
}

void Scheduler::Delay(Ref<Object> guard, float seconds, std::function<void()> callback) {
    // With zero seconds this acts like Post, since the frame check in Step still holds the
    // callback back until the next frame.
    _callbacks.push_back(
        Callback{std::move(guard), std::move(callback), _time.time + seconds, _time.frameCount});
}

bool Scheduler::Due(const Wait& wait) const {
    // A wait made in frame 7 is first considered in frame 8, whatever its kind, so a routine that
    // waits in a loop cannot spin within one frame.
    if (wait.frame >= _time.frameCount)
        return false;
    switch (wait.request.kind) {
        case detail::WaitRequest::Kind::NextFrame:
            return true;
        case detail::WaitRequest::Kind::Seconds:
            return _time.time >= wait.resumeAt;
        case detail::WaitRequest::Kind::Until:
            return wait.request.condition();
    }
    return true;
}

void Scheduler::Step() {
    // The lists swap with kept ones, so a frame allocates nothing for them once they have grown; a
    // step inside a step (a routine that runs frames) uses lists of its own.
    std::vector<Wait> nestedWaits;
    std::vector<Wait>& pending = _stepping ? nestedWaits : _pendingWaits;
    const bool outer = !_stepping;
    _stepping = true;
    // Resets the shared lists and the flag on any exit, exceptions included. A nested step leaves
    // them alone, as the outer one is still iterating over them.
    struct EndStep {
        Scheduler& s;
        bool outer;
        ~EndStep() {
            if (outer) {
                s._pendingWaits.clear();
                s._pendingCallbacks.clear();
                s._stepping = false;
            }
        }
    } endStep{*this, outer};
    pending.clear();
    // After the swap, waits added by resumed routines land in _waits and are left for a later
    // step, so the list being iterated does not change.
    pending.swap(_waits);
    for (auto& wait : pending) {
        auto it = _records.find(wait.recordId);
        // A routine resumed earlier in this pass may have stopped this one, and Stop removes
        // entries from _waits but not from the list in hand.
        if (it == _records.end() || it->second->stopped)
            continue;
        bool due = false;
        try {
            due = Due(wait);
        } catch (...) {
            // A condition that throws ends its routine, like any failure inside it.
            Log::Exception(std::current_exception());
            Stop(RoutineHandle{wait.recordId});
            continue;
        }
        if (due) {
            Resume(wait.recordId, wait.handle);
        } else {
            // Not due yet, so it goes back to be tested again in the next step.
            _waits.push_back(std::move(wait));
        }
    }

    std::vector<Callback> nestedCallbacks;
    std::vector<Callback>& callbacks = outer ? _pendingCallbacks : nestedCallbacks;
    callbacks.clear();
    callbacks.swap(_callbacks);
    for (auto& c : callbacks) {
        if (c.frame >= _time.frameCount || _time.time < c.resumeAt) {
            _callbacks.push_back(std::move(c));
            continue;
        }
        // An empty guard means the callback runs unconditionally; a guard that was set and has
        // since died drops it.
        if (!c.guard.IsEmpty() && !c.guard.Alive())
            continue;
        Engine::Guarded(c.callback);
    }
}

}  // namespace platform
