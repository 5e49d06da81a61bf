#pragma once
// The result sequences that the game runs when it decides a level. Success: confetti at once, the
// success panel 0.9 s later, then the routine waits for the panel's animation to play through.
// Failure: the failure panel at once. The panel stays shown until the interface clears it.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scheduler.h"
#include "platform/tasks/Task.h"

namespace platform {
class ParticleSystem;
}
class GameUI;

class SuccessAnimationController : public platform::Component {
public:
    // Seconds between the decision and the success panel.
    static constexpr float kPanelDelay = 0.9f;

    SuccessAnimationController() = default;

    // Authored.
    platform::Ref<::GameUI> gameUI;
    std::vector<platform::Ref<platform::ParticleSystem>> confettiParticles;

    // The success sequence; the caller runs it as a routine.
    platform::Task<void> PlayCoroutine();
    // The confetti: shown, then hidden after the longest confetti duration. Runs on this component.
    platform::Task<void> PlayParticleCoroutine();
    // The largest main duration in `particles`, never below 0.
    static float GetParticleDuration(const std::vector<platform::Ref<platform::ParticleSystem>>& particles);
    void PlayParticle();
    void StopParticle();
    float ParticleDuration() const { return _particleDuration; }

protected:
    // Measures the confetti and hides it.
    void Awake() override;

private:
    float _particleDuration = 0.0f;
    platform::RoutineHandle _particleRoutine;
};

class FailAnimationController : public platform::Component {
public:
    FailAnimationController() = default;

    // Authored.
    platform::Ref<::GameUI> gameUI;

    // The failure sequence; the caller runs it as a routine.
    platform::Task<void> PlayCoroutine();
    void PlayParticle() {}
    void StopParticle() {}
};
