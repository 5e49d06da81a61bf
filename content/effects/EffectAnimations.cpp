/*
 * Turns the effect constants of the header into keyframe curves, animation clips and particle
 * settings for the payout effects. Each curve or clip function builds a fresh object on each call,
 * while the two configure functions copy a constant look onto a particle system the caller owns.
 * Clip tracks find their targets by child name, so the object trees built in PayoutEffects.cpp
 * must use the same path constants. Keys are written as time, value, incoming slope and outgoing
 * slope, and their times must rise within a curve.
 */
#include "content/effects/EffectAnimations.h"

#include <memory>

#include "gameui/effects/MergeableCoinValueAnimation.h"
#include "platform/render/ParticleSystem.h"

using platform::AnimatedProperty;
using platform::AnimationClip;
using platform::AnimationCurve;
using platform::Keyframe;

namespace content {

namespace {

// The same curve on the three axes of a child's local scale.
void ScaleTracks(AnimationClip& clip, const char* path, const AnimationCurve& curve) {
    clip.Track(path, AnimatedProperty::LocalScaleX, curve)
        .Track(path, AnimatedProperty::LocalScaleY, curve)
        .Track(path, AnimatedProperty::LocalScaleZ, curve);
}

// The authored settings of a particle look.
struct ParticleLook {
    // The looks below fill these fields by position, so a field added or moved here shifts their
    // values unless both are changed too.
    float duration;  // seconds of a cycle
    bool loop;
    bool playOnAwake;
    float lifetime;  // seconds
    float speed;     // world units per second
    float size;      // world units
    platform::Color color, color2;
    // Confetti's 0.6 is about 5.9 m/s², so a piece thrown straight up at 2.2 rises about 0.41
    // units and is back at its start after 0.75 s, within its 1.2 s life.
    float gravity;    // multiple of 9.81 m/s²
    float rate;       // particles per second
    // A looping look repeats this at each new cycle.
    int burst;        // particles at the start of a cycle
    float coneAngle;  // degrees
};

// A burst thrown up once, falling back; and a steady spray while the chest clip lets it run.
// clang-format off
const ParticleLook kConfetti{0.3f, false, true, 1.2f, 2.2f, 0.05f, {1.0f, 0.85f, 0.2f, 1.0f},
                             {1.0f, 0.55f, 0.1f, 1.0f}, 0.6f, 0.0f, 40, 35.0f};
// The chest clip runs this from 0.15 s to 1.5 s, shorter than the 2 s cycle, so a play gets one
// burst of 20 and about 60 x 1.35 = 81 sprayed particles.
const ParticleLook kChestSparkles{2.0f, true, false, 0.8f, 1.2f, 0.06f, {1.0f, 0.95f, 0.5f, 1.0f},
                                  {1.0f, 1.0f, 1.0f, 1.0f}, 0.2f, 60.0f, 20, 60.0f};
// clang-format on

void Apply(platform::ParticleSystem& p, const ParticleLook& look) {
    p.SetDuration(look.duration);
    p.SetLoop(look.loop);
    p.SetPlayOnAwake(look.playOnAwake);
    p.SetStartLifetime(look.lifetime);
    p.SetStartSpeed(look.speed);
    p.SetStartSize(look.size);
    p.SetStartColor(look.color);
    p.SetStartColor2(look.color2);
    p.SetGravityModifier(look.gravity);
    p.SetEmissionRate(look.rate);
    p.SetBurstCount(look.burst);
    p.SetConeAngle(look.coneAngle);
}

}  // namespace

AnimationCurve TargetPulseCurve() {
    // The slopes are 0 at both ends as well, so the repeat shows no jerk in speed.
    return AnimationCurve({{0.0f, 1.0f, 0.0f, 0.0f}, {0.5f, 1.12f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

AnimationCurve FlightMovingCurve() {
    return AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
}

AnimationCurve FlightScalingCurve() {
    // The last incoming slope of -1 keeps the prize shrinking right up to its arrival instead of
    // easing to a stop at half size.
    return AnimationCurve({{0.0f, 1.0f, 0.0f, 0.0f}, {0.3f, 1.25f, 0.0f, 0.0f}, {1.0f, 0.5f, -1.0f, 0.0f}});
}

AnimationCurve GlintIntensityCurve() {
    return AnimationCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
}

AnimationCurve CoinValuePopupRiseCurve() {
    using namespace effects;
    // The steep start does most of the climb early: from 1.3 to 1.75 in all, the body is already
    // at about 1.69 after 0.6 s. The popup stacking is given this same curve, so a change here
    // reaches both the clip and the stacking.
    return AnimationCurve(
        {{0.0f, kPopupLift, 0.0f, 1.2f}, {kPopupClipLength, kPopupLift + kPopupRise, 0.1f, 0.0f}});
}

platform::ClipPtr CoinValuePopupClip() {
    using namespace effects;
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "CoinValuePopup";
    clip->length = kPopupClipLength;
    const AnimationCurve rise = CoinValuePopupRiseCurve();
    // Opens at half size, overshoots at 0.15 s and is back to 1 at 0.3 s; the equal last two keys
    // with flat slopes hold it there.
    const AnimationCurve pop({{0.0f, 0.5f, 0.0f, 0.0f},
                              {0.15f, kPopupPeakScale, 0.0f, 0.0f},
                              {0.3f, 1.0f, 0.0f, 0.0f},
                              {kPopupClipLength, 1.0f, 0.0f, 0.0f}});
    // Half transparent at 0.95 s and gone at 1.2 s. The clip length must stay above 0.7 s to keep
    // these keys in order.
    const AnimationCurve fade(
        {{0.0f, 1.0f, 0.0f, 0.0f}, {0.7f, 1.0f, 0.0f, 0.0f}, {kPopupClipLength, 0.0f, 0.0f, 0.0f}});
    // Only the height is tracked; the clip leaves the body's x, z and rotation alone, and the
    // rotation belongs to its billboard.
    clip->Track(kPopupBodyPath, AnimatedProperty::LocalPositionY, rise)
        .Float(MergeableCoinValueAnimation::MeshAlphaBinding, fade);
    ScaleTracks(*clip, kPopupBodyPath, pop);
    return clip;
}

platform::ClipPtr ChestBonusClip() {
    using namespace effects;
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "ChestBonus";
    clip->length = kChestClipLength;
    // Zero at both ends, so the chest grows from nothing and is gone when the clip ends. The size
    // factor of the effect sits on a child of the animated model, because these tracks overwrite
    // the model's own scale.
    const AnimationCurve pop({{0.0f, 0.0f, 0.0f, 0.0f},
                              {0.25f, 1.2f, 0.0f, 0.0f},
                              {0.4f, 1.0f, 0.0f, 0.0f},
                              {1.7f, 1.0f, 0.0f, 0.0f},
                              {kChestClipLength, 0.0f, 0.0f, 0.0f}});
    // Degrees about z. The chest waits for the pop to finish, rocks, and comes to rest exactly
    // when the coins are signalled; that time must stay above 0.8 s to keep the keys in order.
    const AnimationCurve shake({{0.0f, 0.0f, 0.0f, 0.0f},
                                {0.5f, 0.0f, 0.0f, 0.0f},
                                {0.6f, 8.0f, 0.0f, 0.0f},
                                {0.7f, -8.0f, 0.0f, 0.0f},
                                {0.8f, 6.0f, 0.0f, 0.0f},
                                {kChestCoinSignalTime, 0.0f, 0.0f, 0.0f},
                                {kChestClipLength, 0.0f, 0.0f, 0.0f}});
    ScaleTracks(*clip, kChestModelPath, pop);
    // X and y are held at 0 so that only the shake turns the model; its backward tilt is set on
    // the child for the same reason. The event numbers are identifiers and not an order: 0 comes
    // at 0.15 s, 2 at 0.9 s and 1 at 1.5 s, before the model starts to shrink at 1.7 s.
    clip->Track(kChestModelPath, AnimatedProperty::LocalEulerX, AnimationCurve::Constant(0.0f, 1.0f, 0.0f))
        .Track(kChestModelPath, AnimatedProperty::LocalEulerY, AnimationCurve::Constant(0.0f, 1.0f, 0.0f))
        .Track(kChestModelPath, AnimatedProperty::LocalEulerZ, shake)
        .Track(kChestParticlesPath, AnimatedProperty::Active,
               AnimationCurve::Constant(0.0f, kChestClipLength, 1.0f))
        .Event(kChestStartParticlesTime, 0)
        .Event(kChestCoinSignalTime, 2)
        .Event(kChestStopParticlesTime, 1);
    return clip;
}

void ConfigureConfetti(platform::ParticleSystem& particles) {
    // This look plays on awake, so it is applied while the object is still inactive, as
    // BuildDollerFlow does.
    Apply(particles, kConfetti);
}

void ConfigureChestSparkles(platform::ParticleSystem& particles) {
    // This look loops and does not start by itself: it needs the clip's events both to begin and
    // to end.
    Apply(particles, kChestSparkles);
}

}  // namespace content
