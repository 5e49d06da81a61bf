/*
 * Play arms the timer, Update eases the scale until the time is up, and Skip or Cancel ends it
 * early with its own event.
 */
#include "gameui/effects/MergePopAnimation.h"

#include "foundation/easing/Ease.h"
#include "foundation/math/MotionProgress.h"
#include "platform/scene/Engine.h"

// Not clamped: the last frame may leave 0.33 s of 0.3 s, which reads 1.1.
float MergePopAnimation::NormalizedPlayTime() const {
    return duration > 0.0f ? _time / duration : 1.0f;
}

void MergePopAnimation::Play(float slotScale) {
    _slotScale = slotScale;
    GetTransform().SetLocalScale(startScale);
    _time = 0.0f;
    _isPlaying = true;
}

void MergePopAnimation::Skip() {
    if (!_isPlaying)
        return;
    _time = duration;
    GetTransform().SetLocalScale(AnimateEndScale());
    // Cleared before the event, so a handler that calls Play starts a pop that stays running.
    _isPlaying = false;
    _onComplete.Raise();
}

void MergePopAnimation::Cancel() {
    if (!_isPlaying)
        return;
    _isPlaying = false;
    _time = duration;
    _onCancel.Raise();
}

void MergePopAnimation::Update() {
    if (!_isPlaying)
        return;
    _time += GetEngine().Time().deltaTime;
    const float t = MotionProgress(_time, duration);
    const float e = Easing::Ease::Eval(Easing::EaseType::OutBack, t, 0.0f, 1.0f);
    // The easing passes 1 before settling there, which makes the overshoot.
    GetTransform().SetLocalScale(startScale + (AnimateEndScale() - startScale) * e);
    if (t >= 1.0f) {
        _isPlaying = false;
        _onComplete.Raise();
    }
}
