#pragma once
// The base of events that their owner advances step by step.

class EventBase {
public:
    EventBase() = default;
    virtual ~EventBase() = default;

    // One step of the event; the base has nothing to do and answers false.
    virtual bool Step() { return false; }
};
