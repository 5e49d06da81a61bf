/*
 * Play and Stop each restart their own timer and switch the other motion off, so at most one of
 * them runs in Update. Growth leaves the body shown at full size, and shrinking hides it at the
 * end. Kill hides it at once.
 */
#include "gameui/effects/MergeableEffect.h"

#include "foundation/math/MotionProgress.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

using platform::Vector3;

void MergeableEffect::Awake() {
    if (!scalingBody) {
        platform::Log::Error("MergeableEffect: scalingBody is not set. ObjectName: " +
                             GetGameObject().Name());
        return;
    }
    // Hidden until the first Play.
    SetBody(startScale, false);
}

void MergeableEffect::Play() {
    _isPlaying = true;
    _scaleUpTime = 0.0f;
    _isScaleUpPlaying = true;
    _isScaleDownPlaying = false;
    SetBody(startScale, true);
}

// IsPlaying turns false here, while the body stays visible until the shrinking is over.
void MergeableEffect::Stop() {
    _isPlaying = false;
    _scaleDownTime = 0.0f;
    _isScaleDownPlaying = true;
    _isScaleUpPlaying = false;
    SetBody(EndScale(), true);
}

void MergeableEffect::Kill() {
    _isPlaying = false;
    SetBodyActive(false);
    _isScaleUpPlaying = false;
    _isScaleDownPlaying = false;
}

// Update reads the durations every frame, so a change also affects a motion in progress.
void MergeableEffect::SetScaleDurations(float scaleUpDuration, float scaleDownDuration) {
    _scaleUpDuration = scaleUpDuration;
    _scaleDownDuration = scaleDownDuration;
}

void MergeableEffect::Update() {
    const float dt = GetEngine().Time().deltaTime;
    if (_isScaleUpPlaying) {
        _scaleUpTime += dt;
        const float t = MotionProgress(_scaleUpTime, _scaleUpDuration);
        // The full size is computed each frame, so a new slot scale counts during the motion. From
        // 0 to 2, a t of 0.25 gives 0.5.
        if (scalingBody)
            scalingBody->SetLocalScale(startScale + (EndScale() - startScale) * t);
        if (t >= 1.0f)
            _isScaleUpPlaying = false;
    }
    if (_isScaleDownPlaying) {
        _scaleDownTime += dt;
        const float t = MotionProgress(_scaleDownTime, _scaleDownDuration);
        if (scalingBody)
            scalingBody->SetLocalScale(EndScale() + (startScale - EndScale()) * t);
        if (t >= 1.0f) {
            _isScaleDownPlaying = false;
            // Hidden only at t 1, after the last scale is set, so the next Play starts from an
            // inactive body at startScale.
            SetBodyActive(false);
        }
    }
}

void MergeableEffect::SetBody(const Vector3& scale, bool active) {
    if (!scalingBody)
        return;
    scalingBody->SetLocalScale(scale);
    SetBodyActive(active);
}

void MergeableEffect::SetBodyActive(bool active) {
    if (scalingBody)
        scalingBody->GetGameObject().SetActive(active);
}
