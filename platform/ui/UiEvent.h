#pragma once
// Interface events: listeners set up with the scene (persistent) and listeners added at run time.
// The control that owns a `UiEvent` alone invokes it; others reach it through its `UiEventSink`.
// RemoveAllListeners drops the run-time ones only. Invoke calls the persistent listeners, then the
// run-time ones, each in the order added, over a snapshot.

#include <functional>

#include "platform/core/Event.h"

namespace platform {

template <class... Args>
class UiEvent;

template <class... Args>
class UiEventSink {
public:
    UiEventSink(UiEvent<Args...>& event) : _event(&event) {}

    Connection AddListener(std::function<void(Args...)> listener) const {
        return _event->_runtime.Connect(std::move(listener));
    }
    bool RemoveListener(Connection connection) const { return connection.Disconnect(); }
    void RemoveAllListeners() const { _event->_runtime.Clear(); }
    Connection AddPersistentListener(std::function<void(Args...)> listener) const {
        return _event->_persistent.Connect(std::move(listener));
    }
    int RuntimeListenerCount() const { return static_cast<int>(_event->_runtime.Count()); }
    int PersistentListenerCount() const { return static_cast<int>(_event->_persistent.Count()); }

private:
    UiEvent<Args...>* _event;
};

template <class... Args>
class UiEvent {
public:
    UiEventSink<Args...> GetSink() { return *this; }
    void Invoke(Args... args) const {
        _persistent.Raise(args...);
        _runtime.Raise(args...);
    }

private:
    friend class UiEventSink<Args...>;
    Event<Args...> _persistent;
    Event<Args...> _runtime;
};

}  // namespace platform
