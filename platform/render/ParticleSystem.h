#pragma once
// Particle systems simulated on the CPU in world space and drawn as camera-facing quads.
//
// A system emits for its duration (again and again when looping), then stops emitting; it is playing
// from Play until it has stopped emitting and its last particle has died. Headless it is the same
// record, so game code can test IsPlaying without a window.

#include <cstdint>
#include <random>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/render/Texture.h"
#include "platform/scene/Component.h"

namespace platform {

struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    float age = 0.0f;       // seconds lived
    float lifetime = 1.0f;  // seconds
    float size = 0.1f;      // world units
    Color color;
};

enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

class ParticleSystem : public Component {
public:
    ParticleSystem() = default;
    PLATFORM_COPYABLE_COMPONENT(ParticleSystem)

    // --- Main settings ---
    // Seconds of one emission cycle.
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    // Plays whenever its object becomes active (on by default).
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }
    float StartLifetime() const { return _startLifetime; }
    void SetStartLifetime(float seconds) {
        _startLifetime = seconds;
        ReserveRoom();
    }
    // World units per second.
    float StartSpeed() const { return _startSpeed; }
    void SetStartSpeed(float speed) { _startSpeed = speed; }
    float StartSize() const { return _startSize; }
    void SetStartSize(float size) { _startSize = size; }
    const Color& StartColor() const { return _startColor; }
    void SetStartColor(const Color& color) { _startColor = color; }
    // A second colour: each particle takes a random blend between the two.
    const Color& StartColor2() const { return _startColor2; }
    void SetStartColor2(const Color& color) { _startColor2 = color; }
    // Multiple of 9.81 m/s² pulling down the world y axis.
    float GravityModifier() const { return _gravity; }
    void SetGravityModifier(float g) { _gravity = g; }
    // Particles per second while emitting.
    float EmissionRate() const { return _rate; }
    void SetEmissionRate(float perSecond) {
        _rate = perSecond;
        ReserveRoom();
    }
    // Particles emitted at once at the start of every cycle.
    int BurstCount() const { return _burst; }
    void SetBurstCount(int count) {
        _burst = count;
        ReserveRoom();
    }
    // Half-angle in degrees of the cone around the object's up axis that particles start in.
    float ConeAngle() const { return _coneAngle; }
    void SetConeAngle(float degrees) { _coneAngle = degrees; }
    int MaxParticles() const { return _maxParticles; }
    void SetMaxParticles(int count) {
        _maxParticles = count;
        ReserveRoom();
    }
    // Drawn on each particle; null draws a soft dot.
    const TexturePtr& GetTexture() const { return _texture; }
    void SetTexture(TexturePtr texture) { _texture = std::move(texture); }
    void SetRandomSeed(std::uint32_t seed) { _random.seed(seed); }

    // --- Playing ---
    // Starts (or restarts) emitting from the start of the cycle; with children, the particle systems
    // of the descendants too.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
    // Removes every live particle.
    void Clear(bool withChildren = true);
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _emitting; }
    bool IsStopped() const { return !_playing; }
    // Seconds into the current cycle.
    float PlaybackTime() const { return _cycleTime; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& Particles() const { return _particles; }
    // Advances the simulation (the system does it every frame with the scaled delta time).
    void Simulate(float deltaSeconds);

protected:
    // Makes its engine's lists of drawn renderers.
    void OnAttach() override;
    // Joins the drawn particle systems (and plays, when it plays on awake); leaves them, stopped and
    // cleared.
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    // Makes the room for what a cycle keeps alive at once (its burst and a lifetime of its rate), so
    // that neither playing nor emitting allocates: when the settings change, and again on Play.
    void ReserveRoom();
    void Emit(int count);
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);

    float _duration = 5.0f;
    bool _loop = false;
    bool _playOnAwake = true;
    float _startLifetime = 1.0f;
    float _startSpeed = 2.0f;
    float _startSize = 0.1f;
    Color _startColor;
    Color _startColor2;
    float _gravity = 0.0f;
    float _rate = 10.0f;
    int _burst = 0;
    float _coneAngle = 25.0f;
    int _maxParticles = 1000;
    TexturePtr _texture;

    bool _playing = false;
    bool _emitting = false;
    bool _burstDone = false;
    float _cycleTime = 0.0f;
    float _emitCarry = 0.0f;
    std::vector<Particle> _particles;
    std::minstd_rand _random{12345u};
};

}  // namespace platform
