/*
 * Simulates particles on the CPU: Play arms a system, Update calls Simulate once with the frame's
 * time, and Simulate moves the living particles, drops the expired ones and calls Emit for bursts
 * and the steady rate. _emitting says whether new particles come, _playing whether Simulate does
 * anything; a system that stopped emitting keeps playing until its last particle dies. Particles
 * take position and direction from the transform when emitted and do not follow the object
 * afterwards.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Renderers.h"
#include "platform/scene/Engine.h"

namespace platform {

namespace {

// `f` for every particle system of the object and its descendants, inactive ones included, depth first
// in child order; walked in place (`f` never changes the tree), so that it allocates nothing.
template <class F>
void ForEachInTree(const GameObject& object, F& f) {
    for (const auto& c : object.Components())
        if (c->IsAlive())
            if (auto* p = dynamic_cast<ParticleSystem*>(c.get()))
                f(*p);
    for (Transform* child : object.GetTransform().Children())
        ForEachInTree(child->GetGameObject(), f);
}

}  // namespace

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    // The walk starts at the own object, so other particle systems on that same object are reached
    // too.
    ForEachInTree(GetGameObject(), f);
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        // Restarts the cycle but leaves living particles alone. The burst is only armed here; the
        // next Simulate emits it.
        p._playing = true;
        p._emitting = true;
        p._burstDone = false;
        p._cycleTime = 0.0f;
        p._emitCarry = 0.0f;
        p.ReserveRoom();
    });
}

void ParticleSystem::ReserveRoom() {
    // Estimates how many live at once: burst 10, rate 20 and lifetime 2 give 10 + 40 + 1 = 51, or
    // 30 when _maxParticles is 30. It is a starting capacity, not a limit; overlapping looped
    // bursts can still make the vector grow.
    const float alive = static_cast<float>(std::max(_burst, 0)) +
                        std::max(_rate, 0.0f) * std::max(_startLifetime, 0.0f) + 1.0f;
    const float most = static_cast<float>(std::max(_maxParticles, 0));
    const auto room = static_cast<std::size_t>(std::min(alive, most));
    if (_particles.capacity() < room)
        _particles.reserve(room);
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
    ForSelfAndChildren(withChildren, [behavior](ParticleSystem& p) {
        p._emitting = false;
        if (behavior == ParticleStopBehavior::StopEmittingAndClear)
            p._particles.clear();
        // Particles still alive keep the system playing so that they can finish; Simulate clears
        // the flag after the last one.
        if (p._particles.empty())
            p._playing = false;
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        p._particles.clear();
        if (!p._emitting)
            p._playing = false;
    });
}

void ParticleSystem::OnAttach() {
    Renderers::For(GetEngine());
}

void ParticleSystem::OnEnable() {
    Renderers::Join(*this);
    // Without children, since each system follows its own _playOnAwake when it is enabled.
    if (_playOnAwake)
        Play(false);
}

void ParticleSystem::OnDisable() {
    _emitting = false;
    _playing = false;
    _particles.clear();
    Renderers::Leave(*this);
}

void ParticleSystem::Update() {
    Simulate(Time::DeltaTime(GetEngine()));
}

void ParticleSystem::Emit(int count) {
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const Transform& t = GetTransform();
    Vector3 origin = t.Position();
    Quaternion rotation = t.Rotation();
    float cone = std::clamp(_coneAngle, 0.0f, 180.0f) * kDeg2Rad;
    // Particles beyond _maxParticles are dropped, not queued for later.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < _maxParticles; ++i) {
        // A direction uniformly spread over the cone's cap around local up.
        float cosMax = std::cos(cone);
        // Equal steps of the cosine cover equal areas of the cap, which equal steps of the angle
        // would not. For a cone of 60 degrees cosMax is 0.5, and a draw of 0.5 gives 0.75, about
        // 41 degrees from up. Angle 0 goes straight up, 180 covers the whole sphere.
        float cosTheta = 1.0f - unit(_random) * (1.0f - cosMax);
        // The max stops a rounding error below zero from turning into NaN.
        float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        float phi = unit(_random) * 6.2831853f;
        Vector3 local{sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
        Particle p;
        p.position = origin;
        p.velocity = rotation * local * _startSpeed;
        p.lifetime = std::max(_startLifetime, 1e-3f);
        p.size = _startSize;
        // One draw serves all four channels, so the colour lies on the line between the two start
        // colours.
        float blend = unit(_random);
        p.color = Color{_startColor.r + (_startColor2.r - _startColor.r) * blend,
                        _startColor.g + (_startColor2.g - _startColor.g) * blend,
                        _startColor.b + (_startColor2.b - _startColor.b) * blend,
                        _startColor.a + (_startColor2.a - _startColor.a) * blend};
        _particles.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    // A step of 0 passes: nothing moves, but an armed burst is still emitted.
    if (!_playing || dt < 0.0f)
        return;
    const Vector3 gravity{0.0f, -9.81f * _gravity, 0.0f};
    for (Particle& p : _particles) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
    }
    // Runs before emission, so expired particles free their places under _maxParticles. New ones
    // are added after the move and start at age 0.
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });

    if (_emitting) {
        if (!_burstDone) {
            Emit(_burst);
            _burstDone = true;
        }
        float duration = std::max(_duration, 1e-3f);
        float remaining = dt;
        while (remaining > 0.0f && _emitting) {
            // Cuts the step at the end of the cycle: with duration 1, cycle time 0.9 and 0.3 to
            // go, a looping system does 0.1, starts over with a burst, then does 0.2.
            float step = std::min(remaining, duration - _cycleTime);
            _emitCarry += step * _rate;
            // The fraction is carried over, so low rates stay exact on average: rate 5 in steps of
            // 0.5 gives 2.5, emits 2, then 0.5 + 2.5 emits 3.
            int count = static_cast<int>(_emitCarry);
            _emitCarry -= static_cast<float>(count);
            Emit(count);
            _cycleTime += step;
            remaining -= step;
            if (_cycleTime >= duration) {
                if (_loop) {
                    _cycleTime = 0.0f;
                    Emit(_burst);
                } else {
                    _emitting = false;
                }
            }
            // A slice without length would not reduce `remaining`, and the loop could run forever.
            if (step <= 0.0f)
                break;
        }
    }
    if (!_emitting && _particles.empty())
        _playing = false;
}

}  // namespace platform
