#pragma once
// Awaitable main-thread tasks and routines (C++20 coroutines).
//
// A `Task<T>` is lazy: it runs when it is awaited by another task, or when the scheduler starts it
// (Component::StartRoutine, Scheduler::Forget). It then runs synchronously to its first wait. Waits
// resume at the routine stage of a later frame, never the frame they were entered in.
//
// One rule for writing tasks, because of g++ 12: a temporary made inside a `co_await` expression
// is destroyed a second time when the task's frame is destroyed, so a lambda built in the
// expression releases what it captured twice (a shared handle, once too often). Build such a value
// as a named local first: `const std::function<bool()> done = [h] {...}; co_await WaitUntil(done);`.
// Plain values, raw pointers and the tasks themselves (emptied on their first destruction) are safe.

#include <coroutine>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <stop_token>
#include <utility>

#include "platform/core/PooledAllocator.h"

namespace platform {

// Raised inside a task whose cancellation token was triggered.
class OperationCanceledException : public std::runtime_error {
public:
    OperationCanceledException() : std::runtime_error("The operation was canceled.") {}
};

namespace detail {

struct WaitRequest {
    enum class Kind { NextFrame, Seconds, Until } kind = Kind::NextFrame;
    float seconds = 0.0f;
    std::function<bool()> condition;
};
// Registers the suspended coroutine with the scheduler that runs the current task.
void SuspendForWait(std::coroutine_handle<> handle, WaitRequest request);

struct PromiseBase {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    // A task's frame comes from the free list of its size class and goes back there when it ends.
    static void* operator new(std::size_t size) { return AllocatePooled(size); }
    static void operator delete(void* frame, std::size_t size) noexcept { FreePooled(frame, size); }

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
            auto next = h.promise().continuation;
            return next ? next : std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

}  // namespace detail

template <class T = void>
class Task;

namespace detail {
template <class T>
struct TaskPromise : PromiseBase {
    std::optional<T> value;
    Task<T> get_return_object() noexcept;
    template <class U>
    void return_value(U&& v) {
        value.emplace(std::forward<U>(v));
    }
};
template <>
struct TaskPromise<void> : PromiseBase {
    Task<void> get_return_object() noexcept;
    void return_void() noexcept {}
};
}  // namespace detail

template <class T>
class [[nodiscard]] Task {
public:
    using promise_type = detail::TaskPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    explicit Task(Handle h) : _handle(h) {}
    Task(Task&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { Reset(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return _handle && _handle.done(); }
    // The failure of a finished task, if any.
    std::exception_ptr Error() const { return _handle ? _handle.promise().error : nullptr; }
    Handle RawHandle() const { return _handle; }

    // Awaiting starts the task and resumes the awaiting one when it finishes.
    bool await_ready() const noexcept { return !_handle || _handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        _handle.promise().continuation = awaiting;
        return _handle;
    }
    T await_resume() {
        if (!_handle)
            throw std::logic_error("awaited an empty task");
        auto& p = _handle.promise();
        if (p.error)
            std::rethrow_exception(p.error);
        if constexpr (!std::is_void_v<T>)
            return std::move(*p.value);
    }

private:
    void Reset() {
        if (_handle)
            _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

namespace detail {
template <class T>
Task<T> TaskPromise<T>::get_return_object() noexcept {
    return Task<T>(std::coroutine_handle<TaskPromise<T>>::from_promise(*this));
}
inline Task<void> TaskPromise<void>::get_return_object() noexcept {
    return Task<void>(std::coroutine_handle<TaskPromise<void>>::from_promise(*this));
}
}  // namespace detail

// co_await NextFrame(): resume at the next frame's routine stage. With a token, a cancellation
// requested before or during the wait raises OperationCanceledException.
struct NextFrame {
    NextFrame() = default;
    explicit NextFrame(std::stop_token token) : _token(std::move(token)) {}
    bool await_ready() const noexcept { return _token.stop_requested(); }
    void await_suspend(std::coroutine_handle<> h) const { detail::SuspendForWait(h, {}); }
    void await_resume() const {
        if (_token.stop_requested())
            throw OperationCanceledException();
    }

private:
    std::stop_token _token;
};

// co_await WaitForSeconds(s): resume once `s` seconds of scaled game time have passed.
struct WaitForSeconds {
    explicit WaitForSeconds(float seconds) : _seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::SuspendForWait(h, {detail::WaitRequest::Kind::Seconds, _seconds, {}});
    }
    void await_resume() const noexcept {}

private:
    float _seconds;
};

// co_await WaitUntil(condition): resume in the first later frame in which `condition` holds.
struct WaitUntil {
    explicit WaitUntil(std::function<bool()> condition) : _condition(std::move(condition)) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::SuspendForWait(h, {detail::WaitRequest::Kind::Until, 0.0f, _condition});
    }
    void await_resume() const noexcept {}

private:
    std::function<bool()> _condition;
};

// co_await WaitWhile(condition): resume in the first later frame in which `condition` is false.
inline WaitUntil WaitWhile(std::function<bool()> condition) {
    return WaitUntil([c = std::move(condition)] { return !c(); });
}

}  // namespace platform
