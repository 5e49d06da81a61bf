#include "platform/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"

namespace platform {

bool AnimatorStateInfo::IsName(std::string_view name) const {
    return Animator::StringToHash(name) == shortNameHash;
}

Animator::Animator() : _stageHandler(MakeStageHandler()) {}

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
    if (_current < 0 && IsActiveAndEnabled())
        EnterState(_default, 0.0f);
}

void Animator::SetDefaultState(std::string_view name) {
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
    _time = static_cast<double>(normalizedTime) * std::max(length, 0.0f);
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
    info.normalizedTime = info.length > 0.0f ? static_cast<float>(_time / info.length) : 1.0f;
    return info;
}

void Animator::BindFloat(std::string name, std::function<void(float)> setter) {
    _floats[std::move(name)] = std::move(setter);
}

void Animator::OnEnable() {
    _stageConnection = GetEngine().Stage(FrameStage::Animators).ConnectShared(_stageHandler);
    EnterState(_default, 0.0f);
}

void Animator::OnDisable() {
    _stageConnection.Disconnect();
}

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
    double t = _time;
    if (clip.length > 0.0f)
        t = clip.loop ? std::fmod(t, static_cast<double>(clip.length))
                      : std::min(t, static_cast<double>(clip.length));
    const float time = static_cast<float>(std::max(t, 0.0));
    struct Euler {
        Transform* target;
        Vector3 angles;
    };
    std::vector<Euler> eulers;
    for (std::size_t i = 0; i < clip.tracks.size(); ++i) {
        const AnimationTrack& track = clip.tracks[i];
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
            case AnimatedProperty::LocalEulerX:
            case AnimatedProperty::LocalEulerY:
            case AnimatedProperty::LocalEulerZ: {
                auto it = std::find_if(eulers.begin(), eulers.end(),
                                       [&](const Euler& e) { return e.target == target; });
                if (it == eulers.end())
                    it = eulers.insert(eulers.end(), Euler{target, Vector3(0.0f)});
                it->angles[static_cast<int>(track.property) -
                           static_cast<int>(AnimatedProperty::LocalEulerX)] = v;
                break;
            }
            case AnimatedProperty::GroupAlpha:
                if (auto* g = target->GetGameObject().GetComponent<CanvasGroup>())
                    g->SetAlpha(v);
                break;
            case AnimatedProperty::Active:
                target->GetGameObject().SetActive(v > 0.5f);
                break;
            case AnimatedProperty::Float:
                break;
        }
    }
    for (const Euler& e : eulers)
        e.target->SetLocalEulerAngles(e.angles);
}

void Animator::FireEvents(double from, double to, bool includeFrom) {
    const State* s = Current();
    if (s == nullptr || !s->clip || s->clip->events.empty())
        return;
    const double clipLength = s->clip->length;
    auto passed = [&](double t) { return (includeFrom ? t >= from : t > from) && t <= to; };
    // Most frames pass no event: those allocate nothing.
    bool any = false;
    for (const AnimationEvent& e : s->clip->events) {
        if (!s->clip->loop || clipLength <= 0.0) {
            any = any || passed(e.time);
            continue;
        }
        const long first = std::max(static_cast<long>(std::floor(from / clipLength)), 0L);
        const long last = std::min(static_cast<long>(std::floor(to / clipLength)), first + 100);
        for (long k = first; k <= last && !any; ++k)
            any = passed(e.time + static_cast<double>(k) * clipLength);
    }
    if (!any)
        return;
    const ClipPtr clip = s->clip;  // a handler may switch states
    std::vector<AnimationEvent> events = clip->events;
    std::stable_sort(events.begin(), events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    const double length = clip->length;
    std::vector<int> fired;
    auto inWindow = [&](double t) { return (includeFrom ? t >= from : t > from) && t <= to; };
    if (!clip->loop || length <= 0.0) {
        for (const AnimationEvent& e : events)
            if (inWindow(e.time))
                fired.push_back(e.value);
    } else {
        long first = static_cast<long>(std::floor(from / length));
        long last = std::min(static_cast<long>(std::floor(to / length)), first + 100);
        for (long k = std::max(first, 0L); k <= last; ++k)
            for (const AnimationEvent& e : events)
                if (inWindow(e.time + static_cast<double>(k) * length))
                    fired.push_back(e.value);
    }
    for (int value : fired) {
        if (!IsAlive())
            return;
        Engine::Guarded([&] { _events.Raise(value); });
        for (auto* receiver : GetGameObject().GetComponents<IAnimationEventReceiver>()) {
            auto* c = dynamic_cast<Component*>(receiver);
            if (c != nullptr && !c->IsActiveAndEnabled())
                continue;
            Engine::Guarded([&] { receiver->OnAnimationEvent(value); });
        }
    }
}

void Animator::Advance(float seconds) {
    const State* s = Current();
    if (s == nullptr)
        return;
    const double before = _time;
    _time += static_cast<double>(seconds) * _speed * s->speed;
    const bool first = _fresh;
    _fresh = false;
    ApplyPose();
    FireEvents(before, _time, first);
}

}  // namespace platform
