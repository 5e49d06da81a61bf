/*
 * Moves values over time and gives out handles to the running tweens. A factory fills a core and
 * TweenSystem adds it to its engine's running list; each update then adds the frame's delta to the
 * elapsed time and calls Goto, which captures the start value once and applies the new position. A
 * core that reaches its duration goes through Finish, which ends it and runs its callbacks. A
 * sequence is itself a core that drives its steps through the same Goto, so a step leaves the
 * running list. Handles and the list share ownership, and clearing the active flag is what ends a
 * tween.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/PooledAllocator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace platform {

namespace detail {

struct TweenCore {
    virtual ~TweenCore() = default;
    float duration = 0.0f;
    float elapsed = 0.0f;
    bool active = true;
    bool started = false;
    // Set when a sequence takes the tween over and not cleared again: the system then stops
    // advancing it and the sequence calls Goto instead.
    bool inSequence = false;
    bool hasLink = false;
    Ref<Object> link;
    EaseFunction ease;
    std::vector<std::function<void()>, PooledAllocator<std::function<void()>>> onComplete;

    // A tween without a link counts as alive; hasLink tells that case apart from a link whose
    // object is gone.
    bool TargetAlive() const { return !hasLink || link.Alive(); }
    float Ease(float t) const { return ease ? ease(t) : Tweens::DefaultEase(t); }

    // Places the tween at `time` seconds from its start; false when its target is gone.
    virtual bool Goto(float time) {
        // Checked before Capture and Apply, because both may go through the target.
        if (!TargetAlive())
            return false;
        if (!started) {
            // The start value is read on the first call, not at creation, so a step that begins
            // late in a sequence starts from what earlier steps left behind.
            started = true;
            Capture();
        }
        // A zero duration lands on the end value at once, which also avoids dividing by zero. Time
        // past the end is held: 1.2 s into a 1 s tween gives t = 1.
        float t = duration > 0.0f ? std::clamp(time / duration, 0.0f, 1.0f) : 1.0f;
        Apply(t);
        return true;
    }
    virtual void Capture() {}
    // t: normalised time, not yet eased.
    virtual void Apply(float t) = 0;

    void Finish() {
        // Cleared before the callbacks run, so a callback that asks its own handle finds the tween
        // ended, and completing it again does nothing.
        active = false;
        for (auto& cb : onComplete)
            if (cb)
                Engine::Guarded(cb);
    }
};

template <class T>
struct ValueTween : TweenCore {
    // Both functions are called without a check, so they must not be empty: the getter once at the
    // start, the setter on each update.
    std::function<T()> get;
    std::function<void(const T&)> set;
    T start{}, end{};
    void Capture() override { start = get(); }
    // The eased value is not clamped here, so an ease may overshoot: from 2 to 4 with an eased
    // value of 1.1, the setter receives 4.2.
    void Apply(float t) override {
        float e = Ease(t);
        set(start + (end - start) * e);
    }
};

struct RotationTween : TweenCore {
    Ref<Transform> target;
    Quaternion start = IdentityQuaternion(), end = IdentityQuaternion();
    void Capture() override { start = target->LocalRotation(); }
    void Apply(float t) override {
        // Slerp clamps; an overshooting ease is held at the ends.
        target->SetLocalRotation(Slerp(start, end, Ease(t)));
    }
};

// Splits the tween into legs, each running from the previous leg's target (or the rest scale) to
// its own. Build fixes the timing of the legs when the tween is made; Capture fills in their
// targets once the rest scale is known.
struct PunchTween : TweenCore {
    struct Leg {
        float end = 1.0f;  // normalised end time
        Vector3 target{1.0f};
    };
    // Legs kept inside the tween up to this many; more go to the heap.
    static constexpr int kInlineLegs = 16;

    Ref<Transform> target;
    Vector3 punch{0.0f};
    int vibrato = 10;
    float elasticity = 1.0f;
    Vector3 rest{1.0f};
    int legCount = 0;
    std::array<Leg, kInlineLegs> inlineLegs{};
    std::vector<Leg> heapLegs;

    // Depends on legCount, so it gives the right storage only after Build has set the count and
    // sized the heap list.
    Leg* Legs() { return legCount <= kInlineLegs ? inlineLegs.data() : heapLegs.data(); }

    // Needs duration and vibrato to be set already and must run before the first Goto. Vibrato 10
    // over 0.5 s gives 5 legs; over 2 s it gives 20, which go to the heap.
    void Build() {
        legCount = std::max(2, static_cast<int>(std::floor(static_cast<float>(vibrato) * duration)));
        if (legCount > kInlineLegs)
            heapLegs.resize(static_cast<std::size_t>(legCount));
        Leg* legs = Legs();
        const int n = legCount;
        // Leg i lasts (i + 1) / total of the tween, so the legs get longer towards the end. With 5
        // legs the total is 15 and they end at about 0.07, 0.2, 0.4, 0.67 and 1.
        float total = static_cast<float>(n * (n + 1)) * 0.5f;
        float acc = 0.0f;
        for (int i = 0; i < n; ++i) {
            acc += static_cast<float>(i + 1) / total;
            // The last end is set to exactly 1 because the summed fractions may miss it by
            // rounding.
            legs[i].end = i == n - 1 ? 1.0f : acc;
        }
    }
    void Capture() override {
        // Rest is whatever the scale is at the first update, and the last leg returns to exactly
        // this value.
        rest = target->LocalScale();
        Leg* legs = Legs();
        const int n = legCount;
        for (int i = 0; i < n; ++i) {
            // Later swings shrink linearly. With 5 legs and elasticity 1 the offsets from rest are
            // +1, -0.8, +0.6, -0.4 and 0 times the punch; with elasticity 0 the odd legs stop at
            // rest instead of crossing it.
            float decay = static_cast<float>(n - i) / static_cast<float>(n);
            if (i == n - 1)
                legs[i].target = rest;
            else if (i == 0)
                legs[i].target = rest + punch;
            else if (i % 2 == 1)
                legs[i].target = rest - punch * (Clamp01(elasticity) * decay);
            else
                legs[i].target = rest + punch * decay;
        }
    }
    void Apply(float t) override {
        const Leg* legs = Legs();
        int leg = 0;
        // Finds the leg that holds t; a t exactly on a boundary still belongs to the earlier leg,
        // at its end. The bound on leg keeps the search inside the list.
        while (leg + 1 < legCount && t > legs[leg].end)
            ++leg;
        float begin = leg == 0 ? 0.0f : legs[leg - 1].end;
        float span = legs[leg].end - begin;
        float u = span > 0.0f ? std::clamp((t - begin) / span, 0.0f, 1.0f) : 1.0f;
        Vector3 from = leg == 0 ? rest : legs[leg - 1].target;
        // The ease shapes each leg separately, not the whole punch. With 5 legs, t = 0.3 is
        // halfway through the third leg, and the default ease puts the scale 75% of the way to
        // that leg's target.
        target->SetLocalScale(from + (legs[leg].target - from) * Ease(u));
    }
};

struct SequenceCore : TweenCore {
    // A step's start is in seconds from the start of the sequence. Intervals are stored as done,
    // since they only take up time.
    struct Step {
        float start = 0.0f;
        std::shared_ptr<TweenCore> tween;  // null: an interval
        bool done = false;
    };
    std::vector<Step, PooledAllocator<Step>> steps;
    // Start of the step or interval appended last, which is where Join places its tween.
    float lastStart = 0.0f;
    // A sequence's own time runs linearly unless an ease is set on it.
    SequenceCore() { ease = Tweens::Linear; }

    bool Goto(float time) override {
        if (!TargetAlive())
            return false;
        started = true;
        float t = duration > 0.0f ? std::clamp(time / duration, 0.0f, 1.0f) : 1.0f;
        Apply(t);
        return true;
    }
    void Apply(float t) override {
        float time = duration > 0.0f ? Ease(t) * duration : 0.0f;
        // The last update uses the full duration whatever the ease returns at 1, so an ease that
        // ends short of 1 does not hold back the last steps.
        if (t >= 1.0f)
            time = duration;
        for (Step& s : steps) {
            // Done steps are not applied again, so an ease that moves backwards does not undo a
            // finished step.
            if (s.done || !s.tween || time < s.start)
                continue;
            // A step killed through its own handle is passed over, but its time stays in the
            // sequence as a gap.
            if (!s.tween->active) {
                s.done = true;
                continue;
            }
            // One large delta can finish several steps in a single pass. They are handled in list
            // order, so a step's final value is written before a later one captures its start.
            float local = time - s.start;
            if (!s.tween->Goto(local)) {
                s.done = true;  // its target is gone: skipped without a callback
                s.tween->active = false;
                continue;
            }
            s.tween->elapsed = std::min(local, s.tween->duration);
            if (local >= s.tween->duration) {
                s.done = true;
                s.tween->Finish();
            }
        }
    }
};

// Tweens' memory is pooled by kind.
template <class T>
std::shared_ptr<T> MakeCore() {
    // Puts the core and its reference counts in one pooled block.
    return std::allocate_shared<T>(PooledAllocator<T>());
}

}  // namespace detail

using detail::TweenCore;

namespace {

// The engine's tween system, advanced at the tween stage of every frame.
struct TweenService {
    explicit TweenService(Engine& e) : engine(e) {
        connection =
            engine.Stage(FrameStage::Tweens).Connect([this] { system.Update(Time::DeltaTime(engine)); });
    }
    Engine& engine;
    TweenSystem system;
    // Declared after system and so destroyed before it. The stage callback captures this, so the
    // service must not move while connected.
    ScopedConnection connection;
};

template <class T>
Tween MakeValue(Engine& engine, std::function<T()> get, std::function<void(const T&)> set, const T& end,
                float duration, Object* link) {
    auto core = detail::MakeCore<detail::ValueTween<T>>();
    core->get = std::move(get);
    core->set = std::move(set);
    core->end = end;
    // A negative duration is treated as zero: the end value is written on the first update.
    core->duration = std::max(duration, 0.0f);
    // Without a link nothing ends the tween early, so whatever the getter and setter refer to must
    // outlive it.
    if (link != nullptr) {
        core->hasLink = true;
        core->link = Ref<Object>(link);
    }
    return TweenSystem::For(engine).Add(core);
}

}  // namespace

TweenSystem& TweenSystem::For(Engine& engine) {
    return engine.GetOrAddService<TweenService>().system;
}

Tween TweenSystem::Add(const std::shared_ptr<TweenCore>& core) {
    // The list shares ownership, so the tween runs on even if the caller drops the handle. Nothing
    // is read or written until the next update.
    _running.push_back(core);
    return Tween(core);
}

// The core must be a SequenceCore: the Sequence methods cast to it without a check.
Sequence TweenSystem::AddSequence(const std::shared_ptr<TweenCore>& core) {
    _running.push_back(core);
    return Sequence(core);
}

void TweenSystem::Update(float dt) {
    // Tweens made by callbacks during this update start with the next one.
    const std::size_t count = _running.size();
    for (std::size_t i = 0; i < count; ++i) {
        // A copy, not a reference: a callback may start a tween, and growing the list would move
        // its elements.
        std::shared_ptr<TweenCore> core = _running[i];
        if (!core->active || core->inSequence)
            continue;
        // Elapsed may end slightly above the duration, for example 1.01 after a 0.03 s frame at
        // 0.98 of a 1 s tween; Goto clamps the position.
        core->elapsed += dt;
        if (!core->Goto(core->elapsed)) {
            core->active = false;
            continue;
        }
        if (core->elapsed >= core->duration)
            core->Finish();
    }
    // Also removes tweens that became steps since the last update; their sequence keeps them alive
    // from here on.
    std::erase_if(_running, [](const std::shared_ptr<TweenCore>& c) { return !c->active || c->inSequence; });
}

// --- Handles ---

bool Tween::IsActive() const {
    // Turns false as soon as the target is gone, even before the next update drops the tween.
    return _core && _core->active && _core->TargetAlive();
}
float Tween::Duration() const {
    return _core ? _core->duration : 0.0f;
}
float Tween::Elapsed() const {
    return _core ? _core->elapsed : 0.0f;
}

namespace {
void CompleteCore(TweenCore& core) {
    if (!core.active || core.inSequence)
        return;  // a step completes with its sequence
    // A tween that has not started yet captures its start value here first. For a sequence this
    // one call passes through the remaining steps in order, so their callbacks run before its own.
    if (core.Goto(core.duration)) {
        core.elapsed = core.duration;
        core.Finish();
    } else {
        core.active = false;
    }
}
}  // namespace

void Tween::Complete() {
    if (_core)
        CompleteCore(*_core);
}

void Tween::Kill(bool complete) {
    if (complete) {
        Complete();
        return;
    }
    // Unlike completing, this also works on a step: the sequence then skips it.
    if (_core)
        _core->active = false;
}

Tween& Tween::SetEase(EaseFunction ease) {
    // An empty function brings back the default ease, OutQuad, on a sequence as well.
    if (_core)
        _core->ease = std::move(ease);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (_core)
        _core->onComplete.push_back(std::move(callback));
    return *this;
}

Tween& Tween::SetLink(Object& object) {
    if (_core) {
        _core->hasLink = true;
        _core->link = Ref<Object>(&object);
    }
    return *this;
}

Sequence& Sequence::Append(Tween tween) {
    auto* seq = static_cast<detail::SequenceCore*>(_core.get());
    // Adding a sequence to itself is refused, as it would own itself and recurse in Goto.
    if (seq == nullptr || !tween._core || tween._core == _core)
        return *this;
    tween._core->inSequence = true;
    seq->lastStart = seq->duration;
    seq->steps.push_back({seq->duration, tween._core, false});
    // The tween's duration is read now, so steps added later to a nested sequence do not lengthen
    // this one. Appending 1 s, an interval of 0.5 s and 2 s gives starts of 0, 1 and 1.5 and a
    // total of 3.5.
    seq->duration += tween._core->duration;
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    auto* seq = static_cast<detail::SequenceCore*>(_core.get());
    if (seq == nullptr || !tween._core || tween._core == _core)
        return *this;
    tween._core->inSequence = true;
    seq->steps.push_back({seq->lastStart, tween._core, false});
    // The sequence grows only if the joined tween ends later: joining 3 s to a step that starts at
    // 1.5 moves a total of 3.5 to 4.5.
    seq->duration = std::max(seq->duration, seq->lastStart + tween._core->duration);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto* seq = static_cast<detail::SequenceCore*>(_core.get());
    if (seq == nullptr)
        return *this;
    seq->lastStart = seq->duration;
    seq->steps.push_back({seq->duration, nullptr, true});
    seq->duration += std::max(seconds, 0.0f);
    return *this;
}

// --- Factories ---

namespace Tweens {

float Linear(float t) {
    return t;
}
float OutQuad(float t) {
    // Fast at first, then slowing: t = 0.5 gives 0.75.
    return t * (2.0f - t);
}

Tween ScaleTo(Transform& target, const Vector3& end, float duration) {
    Ref<Transform> t(&target);
    return MakeValue<Vector3>(
        target.GetEngine(), [t] { return t->LocalScale(); }, [t](const Vector3& v) { t->SetLocalScale(v); },
        end, duration, &target);
}

Tween LocalMoveTo(Transform& target, const Vector3& end, float duration) {
    Ref<Transform> t(&target);
    return MakeValue<Vector3>(
        target.GetEngine(), [t] { return t->LocalPosition(); },
        [t](const Vector3& v) { t->SetLocalPosition(v); }, end, duration, &target);
}

// The value tweens of a target hold it by pointer only (small enough for std::function to keep
// without allocating): their link to the target guards every call, so a tween of a target that is
// gone is never applied.
Tween MoveTo(Transform& target, const Vector3& end, float duration) {
    Transform* t = &target;
    return MakeValue<Vector3>(
        target.GetEngine(), [t] { return t->Position(); }, [t](const Vector3& v) { t->SetPosition(v); }, end,
        duration, &target);
}

Tween LocalRotateTo(Transform& target, const Quaternion& end, float duration) {
    auto core = detail::MakeCore<detail::RotationTween>();
    core->target = Ref<Transform>(&target);
    core->end = end;
    core->duration = std::max(duration, 0.0f);
    core->hasLink = true;
    core->link = Ref<Object>(&target);
    return TweenSystem::For(target.GetEngine()).Add(core);
}

Tween PunchScale(Transform& target, const Vector3& punch, float duration, int vibrato, float elasticity) {
    auto core = detail::MakeCore<detail::PunchTween>();
    core->target = Ref<Transform>(&target);
    core->punch = punch;
    core->duration = std::max(duration, 0.0f);
    core->vibrato = vibrato;
    core->elasticity = elasticity;
    core->hasLink = true;
    core->link = Ref<Object>(&target);
    // Comes after duration and vibrato are set, since the leg count is computed from both.
    core->Build();
    return TweenSystem::For(target.GetEngine()).Add(core);
}

// SetAlpha clamps to 0..1, so an overshooting ease is held at those limits here.
Tween FadeTo(CanvasGroup& target, float end, float duration) {
    CanvasGroup* g = &target;
    return MakeValue<float>(
        target.GetEngine(), [g] { return g->Alpha(); }, [g](const float& a) { g->SetAlpha(a); }, end,
        duration, &target);
}

Tween FadeTo(Graphic& target, float end, float duration) {
    Graphic* g = &target;
    return MakeValue<float>(
        target.GetEngine(), [g] { return g->GetColor().a; }, [g](const float& a) { g->SetAlpha(a); }, end,
        duration, &target);
}

Tween FadeTo(MeshRenderer& target, float end, float duration) {
    MeshRenderer* r = &target;
    return MakeValue<float>(
        target.GetEngine(), [r] { return r->GetColor().a; }, [r](const float& a) { r->SetAlpha(a); }, end,
        duration, &target);
}

Tween ColorTo(Graphic& target, const Color& end, float duration) {
    Graphic* g = &target;
    // Carried as a Vector4 so that the shared arithmetic of ValueTween covers the four channels.
    // Alpha is written too, not only the colour.
    auto get = [g] {
        const Color& c = g->GetColor();
        return Vector4(c.r, c.g, c.b, c.a);
    };
    auto set = [g](const Vector4& v) { g->SetColor(Color{v.x, v.y, v.z, v.w}); };
    return MakeValue<Vector4>(target.GetEngine(), get, set, Vector4(end.r, end.g, end.b, end.a), duration,
                              &target);
}

Tween To(Engine& engine, std::function<float()> getter, std::function<void(float)> setter, float end,
         float duration, Object* link) {
    return MakeValue<float>(
        engine, std::move(getter), [s = std::move(setter)](const float& v) { s(v); }, end, duration, link);
}

Tween To(Engine& engine, std::function<Vector3()> getter, std::function<void(const Vector3&)> setter,
         const Vector3& end, float duration, Object* link) {
    return MakeValue<Vector3>(engine, std::move(getter), std::move(setter), end, duration, link);
}

Sequence CreateSequence(Engine& engine) {
    return TweenSystem::For(engine).AddSequence(detail::MakeCore<detail::SequenceCore>());
}

int Kill(Engine& engine, Object& target, bool complete) {
    auto& list = TweenSystem::For(engine).Running();
    int n = 0;
    // Works on a copy because completing runs callbacks, which may add to or remove from the list
    // during the loop.
    const std::vector<std::shared_ptr<TweenCore>> running = list;
    for (auto& core : running) {
        // Steps are left alone even when linked to the target; they end with their sequence or
        // when their own target is gone.
        if (!core->active || core->inSequence || !core->hasLink || !core->link.Is(&target))
            continue;
        if (complete)
            CompleteCore(*core);
        core->active = false;
        ++n;
    }
    std::erase_if(list, [](const std::shared_ptr<TweenCore>& c) { return !c->active; });
    return n;
}

void KillAll(Engine& engine) {
    auto& list = TweenSystem::For(engine).Running();
    // Cleared before the list is emptied, so handles still held elsewhere see their tweens as
    // ended. No callbacks run.
    for (auto& core : list)
        core->active = false;
    list.clear();
}

int ActiveCount(Engine& engine) {
    int n = 0;
    for (auto& core : TweenSystem::For(engine).Running())
        n += core->active && !core->inSequence && core->TargetAlive() ? 1 : 0;
    return n;
}

Tween To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration,
         Object* link) {
    return To(Engine::Get(), std::move(getter), std::move(setter), end, duration, link);
}

Tween To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, const Vector3& end,
         float duration, Object* link) {
    return To(Engine::Get(), std::move(getter), std::move(setter), end, duration, link);
}

Sequence CreateSequence() {
    return CreateSequence(Engine::Get());
}

int ActiveCount() {
    return ActiveCount(Engine::Get());
}

}  // namespace Tweens

}  // namespace platform
