#pragma once
// An integer state with an action per state and a count of the runs that stayed in it. The owner
// calls Run once per step; CurrentCounter is 0 before the first run in a newly set state.

#include <functional>
#include <type_traits>
#include <utility>

#include "foundation/state/StateAction.h"

class SimpleStateMachine {
public:
    SimpleStateMachine() = default;

    // -1 until a state is set.
    int CurrentState() const { return state; }
    // Runs completed in a row without a state change.
    int CurrentCounter() const { return state_cnt; }

    void SetAction(int _state, std::function<void()> fnc_action) {
        action.SetAction(_state, std::move(fnc_action));
    }
    // Also when `_state` is the current state: the count starts again.
    void SetState(int _state) {
        state = _state;
        state_cnt = 0;
    }
    // Runs the current state's action; the count goes on when the action left the state as it was
    // (or set it again: then the count is 1), else it is 0.
    void Run() {
        const int s = state;
        action.Action(s);
        state_cnt = state == s ? state_cnt + 1 : 0;
    }

private:
    int state = -1;
    int state_cnt = 0;
    StateAction<int> action;
};

namespace Lib {

// The same machine over an enumeration (or another integral type); a value T maps onto the int state
// static_cast<int>(T).
template <class T>
requires(std::is_enum_v<T> || std::is_integral_v<T>) class SimpleStateMachine {
public:
    SimpleStateMachine() = default;

    // T(-1) until a state is set.
    T CurrentState() const { return static_cast<T>(_stateMachine.CurrentState()); }
    int CurrentCounter() const { return _stateMachine.CurrentCounter(); }
    void SetAction(T state, std::function<void()> fncAction) {
        _stateMachine.SetAction(static_cast<int>(state), std::move(fncAction));
    }
    void SetState(T state) { _stateMachine.SetState(static_cast<int>(state)); }
    void Run() { _stateMachine.Run(); }

private:
    ::SimpleStateMachine _stateMachine;
};

}  // namespace Lib
