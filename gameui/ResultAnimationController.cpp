#include "gameui/ResultAnimationController.h"

#include <algorithm>
#include <functional>

#include "gameui/GameUI.h"
#include "gameui/ResultUIAnimation.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"

namespace {

// Clears and plays `panel` so that its animation starts from the beginning, then waits for its end.
// The message asking the player to wait for the coins gives way in the frame the panel shows.
platform::Task<void> PlayPanel(GameUI& gameUI, platform::Ref<ResultUIAnimation> panel) {
    gameUI.SetActiveWaitingStopCoinMessage(false);
    panel->Clear();
    panel->Play();
    // Named before the wait, as platform/tasks/Task.h asks of anything a wait is built from. `panel`
    // lives in this routine's frame for as long as the wait, so the condition holds it by reference:
    // small enough for std::function to keep without allocating.
    const std::function<bool()> finished = [&panel] { return !panel || panel->IsComplete(); };
    co_await platform::WaitUntil(finished);
}

void SetActiveAll(const std::vector<platform::Ref<platform::ParticleSystem>>& particles, bool active) {
    for (const auto& particle : particles)
        if (platform::ParticleSystem* p = particle.Get())
            p->GetGameObject().SetActive(active);
}

}  // namespace

void SuccessAnimationController::Awake() {
    _particleDuration = GetParticleDuration(confettiParticles);
    StopParticle();
}

float SuccessAnimationController::GetParticleDuration(
    const std::vector<platform::Ref<platform::ParticleSystem>>& particles) {
    float duration = 0.0f;
    for (const auto& particle : particles)
        if (const platform::ParticleSystem* p = particle.Get())
            duration = std::max(duration, p->Duration());
    return duration;
}

void SuccessAnimationController::PlayParticle() {
    SetActiveAll(confettiParticles, true);
}

void SuccessAnimationController::StopParticle() {
    SetActiveAll(confettiParticles, false);
}

platform::Task<void> SuccessAnimationController::PlayParticleCoroutine() {
    PlayParticle();
    co_await platform::WaitForSeconds(_particleDuration);
    StopParticle();
}

platform::Task<void> SuccessAnimationController::PlayCoroutine() {
    // A confetti routine of an earlier success would cut this one short when it ends.
    StopRoutine(_particleRoutine);
    _particleRoutine = StartRoutine(PlayParticleCoroutine());
    co_await platform::WaitForSeconds(kPanelDelay);
    co_await PlayPanel(*gameUI, platform::Ref<ResultUIAnimation>(gameUI->GetSuccessUIAnimation()));
}

platform::Task<void> FailAnimationController::PlayCoroutine() {
    co_await PlayPanel(*gameUI, platform::Ref<ResultUIAnimation>(gameUI->GetFailUIAnimation()));
}
