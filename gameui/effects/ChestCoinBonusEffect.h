#pragma once
// The animation announcing a chest's bonus coins. Play shows the animator's object, whose clip sends
// integer events through AnimCallbackEvent: 0 starts the particles, 1 stops them, 2 raises
// OnCoinSpawnStart. When the clip's normalised time reaches 1 the object is hidden, IsPlaying turns
// false and OnEndEffect is raised.
//
// A Play that comes while the clip plays does not restart it; when it comes after this play's event 2
// the clip plays once more at its end, so that the late request gets its own event 2.
//
// Place this component on an always-active object, with the animator (and its AnimCallbackEvent) on a
// child and the particle system below: hiding the animator's object must not stop this end check.

#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
class Animator;
class ParticleSystem;
}  // namespace platform

class AnimCallbackEvent;

class ChestCoinBonusEffect : public platform::Component {
public:
    // The clip's events.
    static constexpr int kStartParticlesEvent = 0;
    static constexpr int kStopParticlesEvent = 1;
    static constexpr int kCoinSpawnStartEvent = 2;

    ChestCoinBonusEffect() = default;
    PLATFORM_COPYABLE_COMPONENT(ChestCoinBonusEffect)
    void RemapReferences(const platform::ReferenceRemapper& remap) override;

    // Shows the animator's object (its clip starts from the default state); IsPlaying from now on.
    void Play();
    // Hides the animator's and the particle system's objects; not playing.
    void Clear();
    // The handler of the clip's events.
    void OnCallAnimEvent(int index);

    bool IsPlaying() const { return _isPlaying; }
    void SetIsPlaying(bool isPlaying) { _isPlaying = isPlaying; }

    platform::Sink<> OnEndEffect() { return _onEndEffect; }
    platform::Sink<> OnCoinSpawnStart() { return _onCoinSpawnStart; }

    // The effect's particles.
    platform::Ref<platform::ParticleSystem> ps;
    // Plays the effect clip; its object is shown while the effect plays.
    platform::Ref<platform::Animator> animator;
    // Receives the clip's events; on the animator's object.
    platform::Ref<AnimCallbackEvent> animCallbackEvent;

protected:
    // First activation: Clear, then the event handler is set.
    void Awake() override;
    // The end check.
    void Update() override;

private:
    platform::InstanceEvent<> _onEndEffect;
    platform::InstanceEvent<> _onCoinSpawnStart;
    bool _isPlaying = false;
    // Event 2 came in the current play of the clip.
    bool _coinSignalRaised = false;
    // A request came after this play's event 2: play the clip again at its end.
    bool _replay = false;
};
