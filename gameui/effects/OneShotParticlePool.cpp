/*
 * Builds its slots once in Awake, then lends them out by switching their objects on and off. Play
 * looks for an inactive slot, activates it and notes the time; Update switches it off when its
 * time is up. The slot list and the list of play times share one index, so they must stay equally
 * long.
 */
#include "gameui/effects/OneShotParticlePool.h"

#include <algorithm>

#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

using platform::ParticleSystem;

// Leaves out the slots, play times and _built: Awake appends to the slot list, so carried-over
// slots would push the count past the play times.
OneShotParticlePool::OneShotParticlePool(const OneShotParticlePool& other)
    : platform::Component(other),
      _particleSystem(other._particleSystem),
      MaxParticleCount(other.MaxParticleCount),
      ParticleDuration(other.ParticleDuration) {}

void OneShotParticlePool::Awake() {
    const int count = std::max(MaxParticleCount, 1);
    _particleSystems.reserve(static_cast<std::size_t>(count));
    ParticleSystem* original = _particleSystem.Get();
    // Hidden before the loop so that slot 0 starts out free and the copies are made from an
    // inactive object.
    if (original != nullptr)
        original->GetGameObject().SetActive(false);
    _particleSystems.push_back(_particleSystem);
    for (int i = 1; i < count; ++i) {
        if (original == nullptr) {
            // Without a template the slots are still added, but empty, which keeps both lists the
            // same length. Slot then gives null and Play finds nothing.
            _particleSystems.emplace_back();
            continue;
        }
        const platform::Transform& from = original->GetTransform();
        platform::GameObject& copy = GetEngine().Instantiate(original->GetGameObject(), &GetTransform());
        // The copy's parent is the pool, not the template's parent, so the template's world pose
        // is set explicitly.
        copy.GetTransform().SetPositionAndRotation(from.Position(), from.Rotation());
        copy.SetActive(false);
        _particleSystems.push_back(platform::MakeRef(copy.GetComponent<ParticleSystem>()));
    }
    _particlePlayTimes.assign(static_cast<std::size_t>(count), 0.0);
    _built = true;
}

// Null means either an index out of range or an empty slot. The -1 of GetIndexOfFree ends here
// too, which lets Play pass it on unchecked.
ParticleSystem* OneShotParticlePool::Slot(int index) const {
    if (index < 0 || index >= SlotCount())
        return nullptr;
    return _particleSystems[static_cast<std::size_t>(index)].Get();
}

ParticleSystem* OneShotParticlePool::Play() {
    return PlayAt(GetIndexOfFree());
}

ParticleSystem* OneShotParticlePool::PlayAt(int index) {
    ParticleSystem* slot = Slot(index);
    if (slot == nullptr)
        return nullptr;
    slot->GetGameObject().SetActive(true);
    _particlePlayTimes[static_cast<std::size_t>(index)] = GetEngine().Time().time;
    return slot;
}

// Goes by the object's own flag, so a slot in use under a hidden ancestor still counts as busy.
int OneShotParticlePool::GetIndexOfFree() const {
    if (!_built)
        return -1;
    for (int i = 0; i < SlotCount(); ++i) {
        const ParticleSystem* slot = Slot(i);
        if (slot != nullptr && !slot->GetGameObject().ActiveSelf())
            return i;
    }
    return -1;
}

void OneShotParticlePool::Update() {
    const double now = GetEngine().Time().time;
    for (int i = 0; i < SlotCount(); ++i) {
        ParticleSystem* slot = Slot(i);
        if (slot == nullptr || !slot->GetGameObject().ActiveSelf())
            continue;
        // A copy played at 10.0 with a duration of 2 is hidden on the first update at 12.0 or
        // later.
        if (now >= _particlePlayTimes[static_cast<std::size_t>(i)] + ParticleDuration)
            slot->GetGameObject().SetActive(false);
    }
}

void OneShotParticlePool::ClearPlayed() {
    std::fill(_particlePlayTimes.begin(), _particlePlayTimes.end(), 0.0);
}

void OneShotParticlePool::StopAll() {
    if (!_built)
        return;
    for (int i = 0; i < SlotCount(); ++i)
        if (ParticleSystem* slot = Slot(i))
            slot->GetGameObject().SetActive(false);
    ClearPlayed();
}

void OneShotParticlePool::RemapReferences(const platform::ReferenceRemapper& remap) {
    remap(_particleSystem);
}
