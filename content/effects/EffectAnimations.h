#pragma once
// The authored curves, clips and particle looks of the payout effects.

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationCurve.h"

namespace platform {
class ParticleSystem;
}

namespace content {

namespace effects {
// The popup clip: its body rises and pops, then fades out; seconds.
inline constexpr float kPopupClipLength = 1.2f;
inline constexpr const char* kPopupBodyPath = "Body";
// World units the popup's body stands above the point it is put at, and rises by over the clip: the
// payout puts popups below the board's front edge, where the prizes fall, out of the player's sight
// behind the tray; lifted, they show just above the edge.
inline constexpr float kPopupLift = 1.3f;
inline constexpr float kPopupRise = 0.45f;
// The largest scale of the popup's pop.
inline constexpr float kPopupPeakScale = 1.15f;
// The chest clip, seconds, and the times of its events (start particles, start the coins, stop
// particles), all strictly inside the clip and in the order the coins need.
inline constexpr float kChestClipLength = 2.0f;
inline constexpr float kChestStartParticlesTime = 0.15f;
inline constexpr float kChestCoinSignalTime = 0.9f;
inline constexpr float kChestStopParticlesTime = 1.5f;
inline constexpr const char* kChestModelPath = "ChestModel";
inline constexpr const char* kChestParticlesPath = "Particles";
}  // namespace effects

// The target marker's pulse over 0..1: equal ends, so that the repetition is seamless.
platform::AnimationCurve TargetPulseCurve();
// The coin flight's path parameter over its normalised time: 0 to 1, slow at both ends.
platform::AnimationCurve FlightMovingCurve();
// The flying prize's scale factor over its normalised time: it swells a little, then shrinks.
platform::AnimationCurve FlightScalingCurve();
// The glint light's brightness over its sweep: up and down again, 0 at both ends.
platform::AnimationCurve GlintIntensityCurve();
// The popup body's local height over the seconds of its clip: lifted, it rises fast, then slows.
platform::AnimationCurve CoinValuePopupRiseCurve();

// The "+{0}" popup: the child "Body" rises and pops while MeshAlpha holds 1, then MeshAlpha fades to 0.
// The root is never animated, so the pool can place it.
platform::ClipPtr CoinValuePopupClip();
// The chest announcement: the chest model pops and shakes, the particle object is shown throughout,
// and the events 0 (particles on), 2 (coins) and 1 (particles off) come in that order.
platform::ClipPtr ChestBonusClip();

// Gold confetti thrown up once when its object is activated (the coin-flow particle pool).
void ConfigureConfetti(platform::ParticleSystem& particles);
// Sparkles around the chest, started and stopped by the chest clip.
void ConfigureChestSparkles(platform::ParticleSystem& particles);

}  // namespace content
