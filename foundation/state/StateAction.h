#pragma once
// A table from a state value to the action to run in that state, at most one action per state.

#include <functional>
#include <map>
#include <utility>

template <class STATE>
class StateAction {
public:
    using Callback = std::function<void()>;

    StateAction() = default;

    // Replaces an earlier action of `state`; an empty action is stored too.
    void SetAction(STATE state, Callback action) { actions[state] = std::move(action); }

    // False when `state` has no entry; otherwise runs its action (when not empty) and returns true.
    // The action may replace itself or any other entry while it runs.
    bool Action(STATE state) {
        const auto it = actions.find(state);
        if (it == actions.end())
            return false;
        if (it->second) {
            const Callback running = it->second;
            running();
        }
        return true;
    }

private:
    std::map<STATE, Callback> actions;
};
