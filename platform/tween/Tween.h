#pragma once
// Tweens: values driven from their current value to a target over a duration, advanced once per
// frame with scaled time at the engine's tween stage.
//
// Rules:
// - A tween takes its start value at its first update. It first advances in the frame it was made
//   (when made before the tween stage) by that frame's whole delta.
// - Eases are functions of normalised time (0 -> 0, 1 -> 1). The default ease is OutQuad
//   (`Tweens::DefaultEase`); any other comes from the easing library, for example
//   `[](float t) { return Easing::EaseUtil::EaseOutCubic(t, 1, 0, 1); }`.
// - A sequence runs its steps one after another, each taking its start value when it begins. Its
//   own time runs linearly; an ease set on a sequence remaps it, and each step keeps its own ease.
// - Complete() writes the end values of every remaining step, runs the completion callbacks and
//   ends the tween; Kill() ends it and writes nothing. Both do nothing on an ended tween.
// - Tweens on the same property run in creation order, so the last one made wins.
// - Tweens keep running while their target is inactive; a tween whose target is destroyed is
//   dropped at its next update without a callback.
// - Handles stay safe after the end: an ended tween is simply inactive.
// - Each engine runs its own tweens: a tween of a target runs on the target's engine; the others are
//   made on the engine they are given (their forms without one, for this layer and tests, mean the
//   current engine).

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/scene/Object.h"

namespace platform {

class CanvasGroup;
class Engine;
class Graphic;
class MeshRenderer;
class Transform;

using EaseFunction = std::function<float(float)>;

namespace detail {
struct TweenCore;
}

// A handle to a tween or sequence.
class Tween {
public:
    Tween() = default;

    // Not ended, not killed, target alive.
    bool IsActive() const;
    // Seconds from start to end (a sequence: of all its steps).
    float Duration() const;
    // Seconds advanced so far.
    float Elapsed() const;
    void Complete();
    // complete = true is Complete(); otherwise stops where it is.
    void Kill(bool complete = false);
    Tween& SetEase(EaseFunction ease);
    Tween& OnComplete(std::function<void()> callback);
    // Drops the tween when `object` is destroyed (value tweens made with a target have it already).
    Tween& SetLink(Object& object);

    explicit operator bool() const { return IsActive(); }
    bool operator==(const Tween& other) const { return _core == other._core; }

protected:
    friend class Sequence;
    friend class TweenSystem;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {}
    std::shared_ptr<detail::TweenCore> _core;
};

class Sequence : public Tween {
public:
    Sequence() = default;
    // Runs `tween` after everything appended so far; the tween now belongs to the sequence.
    Sequence& Append(Tween tween);
    // Runs `tween` at the same time as the step appended last.
    Sequence& Join(Tween tween);
    // Waits `seconds` after everything appended so far.
    Sequence& AppendInterval(float seconds);
    Sequence& SetEase(EaseFunction ease) {
        Tween::SetEase(std::move(ease));
        return *this;
    }

private:
    friend class TweenSystem;
    using Tween::Tween;
};

namespace Tweens {
float Linear(float t);
float OutQuad(float t);
// The ease of every tween that is not given one: OutQuad.
inline constexpr float (*DefaultEase)(float) = OutQuad;

// Local scale to `end`.
Tween ScaleTo(Transform& target, const Vector3& end, float duration);
// Local position to `end`.
Tween LocalMoveTo(Transform& target, const Vector3& end, float duration);
// World position to `end`.
Tween MoveTo(Transform& target, const Vector3& end, float duration);
// Local rotation to `end` along the short way.
Tween LocalRotateTo(Transform& target, const Quaternion& end, float duration);
// Pushes the local scale by `punch` and springs back to where it was, in max(2, vibrato * duration)
// legs that shrink towards the end; elasticity 0..1 scales the swings to the other side.
Tween PunchScale(Transform& target, const Vector3& punch, float duration, int vibrato = 10,
                 float elasticity = 1.0f);
// Group alpha to `end`.
Tween FadeTo(CanvasGroup& target, float end, float duration);
// Colour alpha of a graphic or a mesh renderer to `end`.
Tween FadeTo(Graphic& target, float end, float duration);
Tween FadeTo(MeshRenderer& target, float end, float duration);
Tween ColorTo(Graphic& target, const Color& end, float duration);
// Any float through a getter and a setter, on `engine`; dropped when `link` (if not null) is destroyed.
Tween To(Engine& engine, std::function<float()> getter, std::function<void(float)> setter, float end,
         float duration, Object* link);
Tween To(Engine& engine, std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
         const Vector3& end, float duration, Object* link);
Sequence CreateSequence(Engine& engine);
// Kills every tween of `engine` linked to `target` (optionally completing them); returns how many.
int Kill(Engine& engine, Object& target, bool complete);
void KillAll(Engine& engine);
// Tweens and sequences of `engine` running at the top level (not counting steps inside sequences).
int ActiveCount(Engine& engine);

// The same on the current engine.
Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration,
         Object* link = nullptr);
Tween To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, const Vector3& end,
         float duration, Object* link = nullptr);
Sequence CreateSequence();
int ActiveCount();
}  // namespace Tweens

// The engine's tweens: one per engine, made on first use, advanced at the tween stage.
class TweenSystem {
public:
    // Room for this many tweens running at once is made with the system, so that starting one in
    // play allocates nothing for the list.
    static constexpr std::size_t RunningReserve = 128;
    TweenSystem() { _running.reserve(RunningReserve); }
    static TweenSystem& For(Engine& engine);
    // Starts running `core` and returns its handle.
    Tween Add(const std::shared_ptr<detail::TweenCore>& core);
    Sequence AddSequence(const std::shared_ptr<detail::TweenCore>& core);
    void Update(float deltaSeconds);
    std::vector<std::shared_ptr<detail::TweenCore>>& Running() { return _running; }

private:
    std::vector<std::shared_ptr<detail::TweenCore>> _running;
};

}  // namespace platform
