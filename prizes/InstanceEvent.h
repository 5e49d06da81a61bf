#pragma once
// An event whose subscribers belong to one component instance. Copies of a template start without
// any, so a copy never calls into the handlers of the object it was copied from.

#include "platform/core/Event.h"

template <class... Args>
class InstanceEvent : public platform::Event<Args...> {
public:
    InstanceEvent() = default;
    InstanceEvent(const InstanceEvent&) : platform::Event<Args...>() {}
    InstanceEvent& operator=(const InstanceEvent&) { return *this; }
};
