#pragma once
// The receiver of an authored clip's animation events: it forwards each event's integer to the one
// callback its owner sets. It must sit on the animator's object, where the animator delivers events.

#include <functional>

#include "platform/animation/Animator.h"
#include "platform/scene/Component.h"

class AnimCallbackEvent : public platform::Component, public platform::IAnimationEventReceiver {
public:
    AnimCallbackEvent() = default;
    // A copy starts with the no-op callback: the owner's handler belongs to the original.
    AnimCallbackEvent(const AnimCallbackEvent& other) : platform::Component(other) {}
    PLATFORM_COPYABLE_COMPONENT(AnimCallbackEvent)

    // Replaces the callback; an empty one is taken as the no-op callback.
    void SetCallback(std::function<void(int)> callback);
    // Calls the callback with `n`; this is what the clip's events call.
    void CallEvent(int n);

    void OnAnimationEvent(int value) override { CallEvent(value); }

private:
    std::function<void(int)> _callback;
};
