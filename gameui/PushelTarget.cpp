/*
 * Update drives the pulse: it advances a timer, reads the curve at the resulting progress and
 * writes the scale. SetActiveClear only switches the mark, whose own flag Update reads afresh each
 * frame to pause or resume. Clear puts everything but the count back to rest.
 */
#include "gameui/PushelTarget.h"

#include <cmath>

#include "data/level/LevelData.h"
#include "foundation/math/MotionProgress.h"
#include "platform/core/Format.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/TextLabel.h"

// The timer and pause flag are left out, so they take their defaults, 0 and true.
PushelTarget::PushelTarget(const PushelTarget& other)
    : platform::Component(other),
      modelParent(other.modelParent),
      clearObject(other.clearObject),
      countText(other.countText),
      scaleTransform(other.scaleTransform),
      scaleAnimationCurve(other.scaleAnimationCurve),
      scaleDuration(other.scaleDuration) {}

void PushelTarget::RemapReferences(const platform::ReferenceRemapper& remap) {
    remap(modelParent);
    remap(clearObject);
    remap(countText);
    remap(scaleTransform);
}

void PushelTarget::SetCount(int count) {
    platform::TextLabel* label = countText.Get();
    if (label == nullptr)
        return;
    label->SetText(platform::FormatComposite(CountFormat, count));
    label->GetGameObject().SetActive(count > 1);
}

void PushelTarget::SetData(const ResultCheckers::TargetData& targetData) {
    SetCount(targetData.Count);
}

void PushelTarget::SetActiveClear(bool isActive) {
    if (auto* mark = clearObject.Get())
        mark->SetActive(isActive);
}

void PushelTarget::Clear() {
    SetActiveClear(false);
    _animationTimer = 0.0f;
    // Holds only until the next Update, which finds the mark hidden and starts a pulse from 0.
    _pauseScaleAnimation = true;
    if (auto* t = scaleTransform.Get())
        t->SetLocalScale(platform::Vector3(1.0f));
}

void PushelTarget::Update() {
    const platform::GameObject* mark = clearObject.Get();
    _pauseScaleAnimation = mark != nullptr && mark->ActiveSelf();
    // A timer above 0 is a pulse under way, which goes on despite the mark.
    if (_animationTimer <= 0.0f && _pauseScaleAnimation)
        return;
    _animationTimer += GetEngine().Time().deltaTime;
    const float t = MotionProgress(_animationTimer, scaleDuration);
    const float s = scaleAnimationCurve.Evaluate(t);
    if (auto* target = scaleTransform.Get())
        target->SetLocalScale(platform::Vector3(s, s, target->LocalScale().z));
    // With a duration of 1, a timer of 1.05 wraps to 0.05, keeping the excess; with the mark shown
    // it becomes exactly 0, which stops the next Update. A duration of 0 must not reach fmod,
    // which would give NaN.
    if (t >= 1.0f && _pauseScaleAnimation)
        _animationTimer = 0.0f;
    else
        _animationTimer = scaleDuration > 0.0f ? std::fmod(_animationTimer, scaleDuration) : 0.0f;
}
