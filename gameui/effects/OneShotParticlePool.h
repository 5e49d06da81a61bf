#pragma once
// A fixed set of copies of one particle effect (the template is slot 0). Play takes the free copy of
// lowest index and shows it, and it is hidden again ParticleDuration seconds of game time later; a
// busy copy is never restarted. A slot is free exactly while its copy's own active flag is off.

#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
class ParticleSystem;
}

class OneShotParticlePool : public platform::Component {
public:
    OneShotParticlePool() = default;
    // Copies the settings; the copy builds its own slots when first activated.
    OneShotParticlePool(const OneShotParticlePool& other);
    PLATFORM_COPYABLE_COMPONENT(OneShotParticlePool)
    void RemapReferences(const platform::ReferenceRemapper& remap) override;

    // The played copy, or null when every slot is busy (or the pool is not built yet).
    platform::ParticleSystem* Play();
    // The number of slots once built (at least 1), else 0.
    int SlotCount() const { return static_cast<int>(_particleSystems.size()); }
    platform::ParticleSystem* Slot(int index) const;

    // The template effect, which plays when its object is activated; it becomes slot 0.
    platform::Ref<platform::ParticleSystem> _particleSystem;
    // Slots, the template included; below 1 counts as 1.
    int MaxParticleCount = 10;
    // Seconds of game time a played copy stays shown.
    float ParticleDuration = 2.0f;

protected:
    // Builds the slots.
    void Awake() override;
    void OnDisable() override { StopAll(); }
    void Update() override;

private:
    platform::ParticleSystem* PlayAt(int index);
    int GetIndexOfFree() const;
    void ClearPlayed();
    void StopAll();

    std::vector<platform::Ref<platform::ParticleSystem>> _particleSystems;
    // Game time of each slot's last play; 0 after a stop.
    std::vector<double> _particlePlayTimes;
    bool _built = false;
};
