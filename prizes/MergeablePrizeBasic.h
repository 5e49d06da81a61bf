#pragma once
// The configurable coin: both looks come from authored settings, it animates between them in 0.1 s
// while it is dragged to and from the drop line, pays rewardCoin when collected and shows a trail
// during the coin flight.

#include "platform/core/Math.h"
#include "platform/scene/Transform.h"
#include "prizes/IPickTrail.h"
#include "prizes/MergeablePrize.h"

namespace platform {
class TrailRenderer;
}

class MergeablePrizeBasic : public MergeablePrize, public IPickTrail {
public:
    // A per-frame motion of the coin's transform towards one target.
    class Transition {
    public:
        virtual ~Transition() = default;
        virtual void Play() {}
        // Advances by `deltaTime` seconds.
        virtual void Update(float /*deltaTime*/) {}
        virtual void Skip() { isTransition = false; }

        // Running.
        bool isTransition = false;
        // Seconds.
        float duration = 0.0f;
    };

    class ScaleTransition : public Transition {
    public:
        // Starts from the transform's current local scale.
        void Play() override;
        void Update(float deltaTime) override;
        // Stops at the target.
        void Skip() override;

        platform::Vector3 targetScale{0.0f};
        platform::Ref<platform::Transform> cntorlTransform;
        platform::Vector3 startScale{0.0f};

    private:
        float _time = 0.0f;
    };

    class RotateTransition : public Transition {
    public:
        // Starts from the transform's current local rotation.
        void Play() override;
        void Update(float deltaTime) override;
        // Stops at the target.
        void Skip() override;

        // Degrees.
        platform::Vector3 targetRotateEuler{0.0f};
        platform::Ref<platform::Transform> cntorlTransform;
        // Degrees, each in 0..360.
        platform::Vector3 startRotateEuler{0.0f};

    private:
        float _time = 0.0f;
    };

    MergeablePrizeBasic() = default;
    PLATFORM_COPYABLE_COMPONENT(MergeablePrizeBasic)
    void RemapReferences(const platform::ReferenceRemapper& remap) override;

    bool ScaleTransitionWorking() const override { return _scaleTransition.isTransition; }
    bool RotateTransitionWorking() const override { return _rotateTransition.isTransition; }

    // Sets the authored centre of mass when overrideCenterOfMass is on.
    void OnCreate(IPoolRelease& poolRelease) override;
    void ScaleForGame() override;
    void RotateForGame() override;
    void TransitionScaleForGame() override;
    void TransitionRotateForGame() override;
    void ScaleForSlot(float slotScale) override;
    void RotateForSlot() override;
    void TransitionScaleForSlot(float slotScale) override;
    void TransitionRotateForSlot() override;
    // Trail off and both transitions finished.
    void OnSpawn(const platform::Ref<IMovableResult>& movableResult) override;
    // The decision first, then GetCoin(rewardCoin) on the payout sink.
    void OnGet() override;

    // Trail emitting on or off; a coin without a trail logs a warning.
    void SetActiveTrail(bool isActive) final;

    // Local scale of the game look.
    platform::Vector3 scaleForGame{10.0f, 10.0f, 10.0f};
    // Local scale of the slot look before the tray's slot scale.
    platform::Vector3 scaleForSlot{10.0f, 10.0f, 10.0f};
    // Degrees.
    platform::Vector3 rotationForSlot{0.0f, 0.0f, 0.0f};
    // Degrees.
    platform::Vector3 rotationForGame{90.0f, 0.0f, 0.0f};
    bool overrideCenterOfMass = false;
    // The rigid body's local centre of mass when overridden.
    platform::Vector3 centerOfMass{0.0f, 0.0f, 0.0f};
    // Coins paid when collected.
    int rewardCoin = 100;
    // The trail shown during the coin flight; may be missing.
    platform::Ref<platform::TrailRenderer> trailRenderer;

protected:
    void Update() override;

private:
    static void Finish(Transition& transition);
    void StartScaleTransition(const platform::Vector3& target);
    void StartRotateTransition(const platform::Vector3& targetEuler);

    ScaleTransition _scaleTransition;
    RotateTransition _rotateTransition;
    float _transitionDuration = 0.1f;
};
