#pragma once
// The animator: named states, each playing a clip, advanced at the engine's animator stage with
// scaled time. One layer (0).
//
// - Normalised time is state time / clip length. For a clip that does not loop it keeps growing
//   past 1 while the clip holds its last pose; a clip of length 0 or less reads 1.
// - Enabling the animator (every activation) puts it back in its default state at time 0 and
//   applies that pose at once. A disabled or inactive animator does not advance and keeps its time.
// - Events of the clip fire when the state time passes them: every event in (previous, now], and
//   on the first update of a state also those at time 0; in clip order. They go to Event() and to
//   every enabled IAnimationEventReceiver on the animator's object.
// - The state-name hash is 32-bit FNV-1a of the name.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationClip.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {

class Transform;

struct AnimatorStateInfo {
    float normalizedTime = 0.0f;
    int shortNameHash = 0;
    float length = 0.0f;  // seconds
    bool loop = false;
    bool IsName(std::string_view name) const;
};

class IAnimationEventReceiver {
public:
    virtual ~IAnimationEventReceiver() = default;
    virtual void OnAnimationEvent(int value) = 0;
};

class Animator : public Component {
public:
    Animator();
    Animator(const Animator& other);
    PLATFORM_COPYABLE_COMPONENT(Animator)

    static int StringToHash(std::string_view name);

    // The first state added is the default state.
    void AddState(std::string name, ClipPtr clip, float speed = 1.0f);
    void SetDefaultState(std::string_view name);
    // Switches to `state` at `normalizedTime` (layer 0 only); an unknown state logs an error.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0.0f);
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // Multiplies the advance of every state.
    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    // The setter that Float tracks of this name drive (for example a component's fade value).
    void BindFloat(std::string name, std::function<void(float)> setter);
    Sink<int> AnimationEvents() { return _events; }

    // Advances by `seconds` (the animator stage does it with the scaled delta), applies the pose and
    // fires the events passed.
    void Advance(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct State {
        std::string name;
        int hash = 0;
        ClipPtr clip;
        float speed = 1.0f;
    };
    const State* Current() const;
    void EnterState(int index, float normalizedTime);
    void ApplyPose();
    void FireEvents(double from, double to, bool includeFrom);
    Transform* Resolve(std::size_t trackIndex, const AnimationTrack& track);

    std::vector<State> _states;
    int _default = 0;
    int _current = -1;
    double _time = 0.0;  // seconds into the current state
    bool _fresh = true;  // no update yet in this state
    float _speed = 1.0f;
    std::map<std::string, std::function<void(float)>, std::less<>> _floats;
    std::vector<Ref<Transform>> _bound;  // per track of the current clip
    InstanceEvent<int> _events;
    // The handler of the animator stage, made with the animator so that enabling it allocates nothing.
    std::shared_ptr<std::function<void()>> MakeStageHandler();
    std::shared_ptr<std::function<void()>> _stageHandler;
    ScopedConnection _stageConnection;
};

}  // namespace platform
