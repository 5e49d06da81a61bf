#pragma once
// The drag highlight of a slot coin: a body that grows in while the coin is a merge candidate and
// shrinks away when the drag ends.

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "prizes/IMergeableEffect.h"

class MergeableEffect : public platform::Component, public IMergeableEffect {
public:
    MergeableEffect() = default;
    PLATFORM_COPYABLE_COMPONENT(MergeableEffect)
    void RemapReferences(const platform::ReferenceRemapper& remap) override { remap(scalingBody); }

    void SetSlotScale(float slotScale) override { _slotScale = slotScale; }
    void Play() override;
    // Always shrinks from the full size, also when the growth had not finished.
    void Stop() override;
    void Kill() override;
    bool IsPlaying() const override { return _isPlaying; }

    // Seconds of the growth and of the shrinking (0.1 each unless authored otherwise).
    void SetScaleDurations(float scaleUpDuration, float scaleDownDuration);

    // The highlight body that is shown, hidden and scaled; required.
    platform::Ref<platform::Transform> scalingBody;
    // Local scale of the body when hidden or starting to grow.
    platform::Vector3 startScale{0.0f, 0.0f, 0.0f};
    // Full local scale of the body, before the slot factor.
    platform::Vector3 endScale{1.0f, 1.0f, 1.0f};

protected:
    void Awake() override;
    void Update() override;

private:
    platform::Vector3 EndScale() const { return endScale * _slotScale; }
    void SetBody(const platform::Vector3& scale, bool active);
    void SetBodyActive(bool active);

    float _slotScale = 1.0f;
    bool _isPlaying = false;
    float _scaleUpTime = 0.0f;
    bool _isScaleUpPlaying = false;
    float _scaleUpDuration = 0.1f;
    float _scaleDownTime = 0.0f;
    bool _isScaleDownPlaying = false;
    float _scaleDownDuration = 0.1f;
};
