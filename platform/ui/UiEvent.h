#pragma once
// Interface events: listeners set up with the scene (persistent) and listeners added at run time.
// RemoveAllListeners drops the run-time ones only. Invoke calls the persistent listeners, then the
// run-time ones, each in the order added, over a snapshot.

#include <functional>

#include "platform/core/Event.h"

namespace platform {

template <class... Args>
class UiEvent {
public:
    EventToken AddListener(std::function<void(Args...)> listener) {
        return _runtime.Subscribe(std::move(listener));
    }
    bool RemoveListener(EventToken token) { return _runtime.Unsubscribe(token); }
    void RemoveAllListeners() { _runtime.Clear(); }
    EventToken AddPersistentListener(std::function<void(Args...)> listener) {
        return _persistent.Subscribe(std::move(listener));
    }
    int RuntimeListenerCount() const { return static_cast<int>(_runtime.Count()); }
    int PersistentListenerCount() const { return static_cast<int>(_persistent.Count()); }
    void Invoke(Args... args) const {
        _persistent.Raise(args...);
        _runtime.Raise(args...);
    }

private:
    Event<Args...> _persistent;
    Event<Args...> _runtime;
};

}  // namespace platform
