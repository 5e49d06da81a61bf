#pragma once
// A short animation that can be played, skipped and cancelled.

#include "platform/core/Event.h"

class ISimpleAnimation {
public:
    virtual ~ISimpleAnimation() = default;

    // Raised when the animation reaches its end or is skipped.
    virtual platform::Sink<> OnComplete() = 0;
    // Raised when the animation is cancelled.
    virtual platform::Sink<> OnCancel() = 0;
    virtual bool IsPlaying() const = 0;
    // Play time over duration; 1 when the duration is not positive.
    virtual float NormalizedPlayTime() const = 0;
    // Seconds.
    virtual float Duration() const = 0;
    // Seconds played.
    virtual float PlayTime() const = 0;
    virtual void Play() = 0;
    virtual void Skip() = 0;
    virtual void Cancel() = 0;
};
