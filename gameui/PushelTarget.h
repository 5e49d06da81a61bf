#pragma once
// The level goal marker: a model that pulses in x and y along an authored curve, a count "x {0}"
// shown when more than one prize is asked for, and a clear mark. While the mark is shown a pulse under
// way plays to its end and the model then rests; hiding the mark again resumes the pulse.

#include "platform/animation/AnimationCurve.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
class GameObject;
class TextLabel;
class Transform;
}  // namespace platform

namespace ResultCheckers {
struct TargetData;
}

class PushelTarget : public platform::Component {
public:
    static constexpr const char* CountFormat = "x {0}";

    PushelTarget() = default;
    // Copies the authored references and settings; the copy starts at rest.
    PushelTarget(const PushelTarget& other);
    PLATFORM_COPYABLE_COMPONENT(PushelTarget)
    void RemapReferences(const platform::ReferenceRemapper& remap) override;

    // The label reads "x {count}" and is shown only for a count above 1.
    void SetCount(int count);
    void SetData(const ResultCheckers::TargetData& targetData);
    void SetActiveClear(bool isActive);
    // Mark hidden, timer 0, scale (1, 1, 1); the count text stays.
    void Clear();

    float AnimationTimer() const { return _animationTimer; }

    // Parent of the target model.
    platform::Ref<platform::Transform> modelParent;
    // The clear mark; its own active flag pauses the pulse.
    platform::Ref<platform::GameObject> clearObject;
    platform::Ref<platform::TextLabel> countText;
    // The object that pulses.
    platform::Ref<platform::Transform> scaleTransform;
    // Scale factor over one pulse, read at 0..1.
    platform::AnimationCurve scaleAnimationCurve;
    // Seconds of one pulse; not positive: every frame reads the curve at 1.
    float scaleDuration = 1.0f;

protected:
    void Update() override;

private:
    float _animationTimer = 0.0f;
    bool _pauseScaleAnimation = true;
};
