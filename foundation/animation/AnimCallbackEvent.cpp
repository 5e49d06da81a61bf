/*
 * Stores the handler and passes it each event's integer, or skips the call when none is set.
 */
#include "foundation/animation/AnimCallbackEvent.h"

void AnimCallbackEvent::SetCallback(std::function<void(int)> callback) {
    _callback = std::move(callback);
}

void AnimCallbackEvent::CallEvent(int n) {
    if (_callback)
        _callback(n);
}
