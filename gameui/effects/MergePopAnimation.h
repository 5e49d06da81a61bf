#pragma once
// Springs its own object from startScale to endScale x slot scale with an ease-out-back overshoot.

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "prizes/IMergePopAnimation.h"

class MergePopAnimation : public platform::Component, public IMergePopAnimation {
public:
    MergePopAnimation() = default;
    PLATFORM_COPYABLE_COMPONENT(MergePopAnimation)

    platform::Sink<> OnComplete() override { return _onComplete; }
    platform::Sink<> OnCancel() override { return _onCancel; }
    bool IsPlaying() const override { return _isPlaying; }
    float NormalizedPlayTime() const override;
    float Duration() const override { return duration; }
    float PlayTime() const override { return _time; }

    void Play() override { Play(1.0f); }
    // Restarts from startScale when already playing.
    void Play(float slotScale) override;
    // While playing: jumps to the end scale and raises OnComplete.
    void Skip() override;
    // While playing: stops where it is and raises OnCancel.
    void Cancel() override;

    // Local scale at the start of the pop.
    platform::Vector3 startScale{0.0f, 0.0f, 0.0f};
    // Local scale at the end of the pop, before the slot factor.
    platform::Vector3 endScale{1.0f, 1.0f, 1.0f};
    // Seconds.
    float duration = 0.3f;

protected:
    void Update() override;

private:
    platform::Vector3 AnimateEndScale() const { return endScale * _slotScale; }

    platform::InstanceEvent<> _onComplete;
    platform::InstanceEvent<> _onCancel;
    float _time = 0.0f;
    bool _isPlaying = false;
    float _slotScale = 1.0f;
};
