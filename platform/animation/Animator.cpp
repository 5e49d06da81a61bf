/*
 * Plays one state's clip at a time. While the component is enabled, a frame-stage handler advances
 * the clock, writes the pose to the tracked objects and then raises the events the clock has just
 * passed. Entering a state sets the clock, forgets the resolved track targets and poses at once,
 * but leaves its events to the next advance. The clock runs on unwrapped past the end of a clip;
 * posing, event passes and the reported normalized time each derive what they need from it.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"

namespace platform {

namespace {

bool IsEuler(AnimatedProperty property) {
    return property == AnimatedProperty::LocalEulerX || property == AnimatedProperty::LocalEulerY ||
           property == AnimatedProperty::LocalEulerZ;
}

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const {
    return Animator::StringToHash(name) == shortNameHash;
}

Animator::Animator() : _stageHandler(MakeStageHandler()) {}

// The copy takes the states, default and speed, but not the playback position, float bindings or
// listeners. It needs its own handler, because the handler captures this and a shared one would
// advance the source.
Animator::Animator(const Animator& other)
    : Component(other),
      _states(other._states),
      _default(other._default),
      _speed(other._speed),
      _stageHandler(MakeStageHandler()) {
    _bound.reserve(other._bound.capacity());
}

std::shared_ptr<std::function<void()>> Animator::MakeStageHandler() {
    return std::make_shared<std::function<void()>>([this] {
        if (IsActiveAndEnabled())
            Advance(Time::DeltaTime(GetEngine()));
    });
}

// 32-bit FNV-1a. The cast to an unsigned byte makes characters above 127 hash alike whether or not
// char is signed.
int Animator::StringToHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<std::uint8_t>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

void Animator::AddState(std::string name, ClipPtr clip, float speed) {
    int hash = StringToHash(name);
    // The pose of any state binds its tracks without allocating.
    if (clip)
        _bound.reserve(clip->tracks.size());
    _states.push_back({std::move(name), hash, std::move(clip), speed});
    // OnEnable finds no state to enter if it runs before any is added, so playback starts here
    // once the default index exists.
    if (_current < 0 && IsActiveAndEnabled())
        EnterState(_default, 0.0f);
}

void Animator::SetDefaultState(std::string_view name) {
    // Among duplicate names the last becomes the default, whereas Play enters the first; an
    // unknown name leaves the default as it was.
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == name)
            _default = static_cast<int>(i);
}

const Animator::State* Animator::Current() const {
    return _current >= 0 && _current < static_cast<int>(_states.size()) ? &_states[_current] : nullptr;
}

void Animator::EnterState(int index, float normalizedTime) {
    if (index < 0 || index >= static_cast<int>(_states.size()))
        return;
    _current = index;
    const State& s = _states[index];
    float length = s.clip ? s.clip->length : 0.0f;
    // The start is not wrapped: 1.5 on a 2-second clip sets 3 seconds, which a looping clip shows
    // as second 1 and any other as its last pose.
    _time = static_cast<double>(normalizedTime) * std::max(length, 0.0f);
    // Lets the next advance count an event lying exactly on the start time, such as one at 0.
    _fresh = true;
    _bound.assign(s.clip ? s.clip->tracks.size() : 0, Ref<Transform>());
    ApplyPose();
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (layer != 0)
        return;
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].name == state) {
            EnterState(static_cast<int>(i), normalizedTime);
            return;
        }
    Log::Error("Animator.Play: state not found: " + std::string(state));
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int) const {
    AnimatorStateInfo info;
    const State* s = Current();
    if (s == nullptr)
        return info;
    info.shortNameHash = s->hash;
    info.length = s->clip ? s->clip->length : 0.0f;
    info.loop = s->clip && s->clip->loop;
    // Counts passes too: 5 seconds into a looping 2-second clip reads 2.5. A state without a clip
    // or length reads as finished.
    info.normalizedTime = info.length > 0.0f ? static_cast<float>(_time / info.length) : 1.0f;
    return info;
}

void Animator::BindFloat(std::string name, std::function<void(float)> setter) {
    _floats[std::move(name)] = std::move(setter);
}

void Animator::OnEnable() {
    _stageConnection = GetEngine().Stage(FrameStage::Animators).ConnectShared(_stageHandler);
    // Enabling again restarts the default state from its beginning instead of resuming.
    EnterState(_default, 0.0f);
}

void Animator::OnDisable() {
    _stageConnection.Disconnect();
}

// Looks a track's target up once and remembers it; a target that has gone or was not found is
// searched for again at each call.
Transform* Animator::Resolve(std::size_t i, const AnimationTrack& track) {
    if (i >= _bound.size())
        return nullptr;
    if (Transform* t = _bound[i].Get())
        return t;
    Transform* t = GetTransform().Find(track.path);
    _bound[i] = Ref<Transform>(t);
    return t;
}

void Animator::ApplyPose() {
    const State* s = Current();
    if (s == nullptr || !s->clip)
        return;
    const AnimationClip& clip = *s->clip;
    // At 5 seconds a 2-second clip is sampled at 1 when looping and at 2 when not; a clock driven
    // below 0 by a negative speed holds the pose at 0.
    double t = _time;
    if (clip.length > 0.0f)
        t = clip.loop ? std::fmod(t, static_cast<double>(clip.length))
                      : std::min(t, static_cast<double>(clip.length));
    const float time = static_cast<float>(std::max(t, 0.0));
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        const AnimationTrack& track = clip.tracks[i];
        if (IsEuler(track.property))
            continue;
        const float v = track.curve.Evaluate(time);
        if (track.property == AnimatedProperty::Float) {
            auto it = _floats.find(track.name);
            if (it != _floats.end() && it->second)
                it->second(v);
            continue;
        }
        Transform* target = Resolve(i, track);
        if (target == nullptr)
            continue;
        switch (track.property) {
            case AnimatedProperty::LocalPositionX:
            case AnimatedProperty::LocalPositionY:
            case AnimatedProperty::LocalPositionZ: {
                Vector3 p = target->LocalPosition();
                p[static_cast<int>(track.property) - static_cast<int>(AnimatedProperty::LocalPositionX)] = v;
                target->SetLocalPosition(p);
                break;
            }
            case AnimatedProperty::LocalScaleX:
            case AnimatedProperty::LocalScaleY:
            case AnimatedProperty::LocalScaleZ: {
                Vector3 sc = target->LocalScale();
                sc[static_cast<int>(track.property) - static_cast<int>(AnimatedProperty::LocalScaleX)] = v;
                target->SetLocalScale(sc);
                break;
            }
            case AnimatedProperty::GroupAlpha:
                if (auto* g = target->GetGameObject().GetComponent<CanvasGroup>())
                    g->SetAlpha(v);
                break;
            case AnimatedProperty::Active:
                target->GetGameObject().SetActive(v > 0.5f);
                break;
            default:
                break;
        }
    }
    // The angles last, each target's at once from all of its angle tracks (an axis no track drives is
    // 0), gathered at its first track: no storage.
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        if (!IsEuler(clip.tracks[i].property))
            continue;
        Transform* target = Resolve(i, clip.tracks[i]);
        if (target == nullptr)
            continue;
        bool seen = false;
        for (std::size_t j = 0; j < i && !seen; ++j)
            seen = IsEuler(clip.tracks[j].property) && Resolve(j, clip.tracks[j]) == target;
        if (seen)
            continue;
        // Y at 90 and Z at 10 on one target give a single call with (0, 90, 10), made at whichever
        // track comes first.
        Vector3 angles(0.0f);
        for (std::size_t j = i; j < clip.tracks.size(); ++j) {
            const AnimationTrack& track = clip.tracks[j];
            if (IsEuler(track.property) && Resolve(j, track) == target)
                angles[static_cast<int>(track.property) - static_cast<int>(AnimatedProperty::LocalEulerX)] =
                    track.curve.Evaluate(time);
        }
        target->SetLocalEulerAngles(angles);
    }
}

void Animator::FireEvents(double from, double to, bool includeFrom) {
    const State* s = Current();
    if (s == nullptr || !s->clip || s->clip->events.empty())
        return;
    const ClipPtr clip = s->clip;  // a handler may switch states
    const std::vector<AnimationEvent>& events = clip->events;
    const double length = clip->length;
    // Consecutive advances share a boundary, so the window normally leaves its start out: an event
    // at 0.5 fires in the step ending at 0.5 and not again in the next.
    auto inWindow = [&](double t) { return (includeFrom ? t >= from : t > from) && t <= to; };
    // The events of one pass of the clip (shifted by `offset` seconds) in the window, in time order
    // (ties in the clip's order), each found after the one before: no storage.
    auto raisePass = [&](double offset) {
        constexpr std::size_t kNone = ~std::size_t{0};
        std::size_t last = kNone;
        for (;;) {
            std::size_t next = kNone;
            for (std::size_t i = 0; i < events.size(); ++i) {
                if (!inWindow(events[i].time + offset))
                    continue;
                // Events at 0.2, 0.1 and 0.1 are raised by index as 1, 2, 0; the strict comparison
                // in sooner keeps ties in order.
                const bool after = last == kNone || events[i].time > events[last].time ||
                                   (events[i].time == events[last].time && i > last);
                const bool sooner = next == kNone || events[i].time < events[next].time;
                if (after && sooner)
                    next = i;
            }
            if (next == kNone)
                return true;
            last = next;
            // An earlier handler may have destroyed this component; false also stops the passes
            // still to come.
            if (!IsAlive())
                return false;
            const int value = events[next].value;
            Engine::Guarded([&] { _events.Raise(value); });
            // By index: a handler may add components to the object.
            const auto& components = GetGameObject().Components();
            for (std::size_t c = 0; c < components.size(); ++c) {
                Component& component = *components[c];
                auto* receiver = dynamic_cast<IAnimationEventReceiver*>(&component);
                if (receiver == nullptr || !component.IsAlive() || !component.IsActiveAndEnabled())
                    continue;
                Engine::Guarded([&] { receiver->OnAnimationEvent(value); });
            }
        }
    };
    if (!clip->loop || length <= 0.0) {
        raisePass(0.0);
        return;
    }
    // A step from 3.5 to 4.5 in a 2-second loop covers passes 1 and 2, so an event at 0.25 is
    // tested at 2.25 and 4.25 and fires once. The cap limits one step to 101 passes; events of
    // later ones are dropped.
    const long first = static_cast<long>(std::floor(from / length));
    const long last = std::min(static_cast<long>(std::floor(to / length)), first + 100);
    for (long k = std::max(first, 0L); k <= last; ++k)
        if (!raisePass(static_cast<double>(k) * length))
            return;
}

void Animator::Advance(float seconds) {
    const State* s = Current();
    if (s == nullptr)
        return;
    const double before = _time;
    _time += static_cast<double>(seconds) * _speed * s->speed;
    // Cleared before anything below can call Play: a handler that enters a new state sets the flag
    // again, and that must survive until the next advance.
    const bool first = _fresh;
    _fresh = false;
    ApplyPose();
    FireEvents(before, _time, first);
}

}  // namespace platform
