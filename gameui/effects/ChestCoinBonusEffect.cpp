/*
 * Play, the clip's events and Update share three flags that describe one run of the effect. Play
 * opens the run, event 2 marks the point after which a new request comes too late for it, and
 * Update polls the animator to end the run or start the clip again. Clear drops the run without
 * raising OnEndEffect.
 */
#include "gameui/effects/ChestCoinBonusEffect.h"

#include "foundation/animation/AnimCallbackEvent.h"
#include "platform/animation/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/GameObject.h"

namespace {
constexpr int kBaseLayer = 0;
}  // namespace

void ChestCoinBonusEffect::RemapReferences(const platform::ReferenceRemapper& remap) {
    remap(ps);
    remap(animator);
    remap(animCallbackEvent);
}

void ChestCoinBonusEffect::Play() {
    // Before event 2 a second request is served by the event still to come; after it, however many
    // requests come, they share one replay.
    if (_isPlaying && _coinSignalRaised)
        _replay = true;
    if (!_isPlaying) {
        _coinSignalRaised = false;
        _replay = false;
    }
    if (auto* a = animator.Get())
        a->GetGameObject().SetActive(true);
    _isPlaying = true;
}

void ChestCoinBonusEffect::Clear() {
    if (auto* a = animator.Get())
        a->GetGameObject().SetActive(false);
    if (auto* p = ps.Get())
        p->GetGameObject().SetActive(false);
    _isPlaying = false;
    _coinSignalRaised = false;
    _replay = false;
}

void ChestCoinBonusEffect::OnCallAnimEvent(int index) {
    switch (index) {
        case kStartParticlesEvent:
            if (auto* p = ps.Get())
                p->Play(true);
            break;
        case kStopParticlesEvent:
            if (auto* p = ps.Get())
                p->Stop(true);
            break;
        case kCoinSpawnStartEvent:
            // Set before raising, so that a listener calling Play from the event already counts as
            // late and gets a replay.
            _coinSignalRaised = true;
            _onCoinSpawnStart.Raise();
            break;
        default:
            break;
    }
}

void ChestCoinBonusEffect::Awake() {
    Clear();
    if (auto* receiver = animCallbackEvent.Get())
        receiver->SetCallback([this](int index) { OnCallAnimEvent(index); });
}

void ChestCoinBonusEffect::Update() {
    platform::Animator* a = animator.Get();
    if (a == nullptr || !a->GetGameObject().ActiveSelf())
        return;
    if (a->GetCurrentAnimatorStateInfo(kBaseLayer).normalizedTime < 1.0f)
        return;
    if (_replay) {
        // Re-enabling the animator puts it back in its default state at time 0.
        _replay = false;
        // The replay has its own event 2 ahead; left true, a request before it would add another
        // run. _isPlaying stays true throughout.
        _coinSignalRaised = false;
        a->SetEnabled(false);
        a->SetEnabled(true);
        return;
    }
    // Hidden and marked idle before raising, so that a listener may call Play at once and have a
    // fresh run that nothing here hides again.
    a->GetGameObject().SetActive(false);
    _isPlaying = false;
    _onEndEffect.Raise();
}
