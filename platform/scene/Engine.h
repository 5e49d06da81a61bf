#pragma once
// The engine: owns the scene, runs the frame loop and the lifecycle callbacks, keeps time.
//
// Frame order (see platform/README.md):
//   input systems -> pending Starts -> fixed steps (FixedUpdate, then fixed-step systems: the physics
//   world step and its trigger notifications) -> pending Starts -> Update -> routines and tasks ->
//   tween systems -> animator systems -> LateUpdate -> deferred frees -> draw systems.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scheduler.h"
#include "platform/scene/TriggerListener.h"

namespace platform {

enum class FrameStage { Input, FixedStep, Tweens, Animators, Draw };

struct TimeState {
    int frameCount = 0;      // frames begun so far; 1 during the first frame
    float deltaTime = 0.0f;  // scaled seconds of this frame (the fixed delta inside a step)
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;      // seconds per physics step
    float maximumDeltaTime = 0.3333f;  // a longer frame is cut to this, bounding physics catch-up
    float timeScale = 1.0f;
    double time = 0.0;  // scaled seconds since start
    double unscaledTime = 0.0;
    double fixedTime = 0.0;  // scaled seconds of the physics steps taken
    bool inFixedStep = false;
};

class Engine final : public ITriggerListener {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that most recently started or ran a frame; null when none exists.
    static Engine* Current();
    // As Current, but throws std::logic_error when there is none.
    static Engine& Get();

    // --- Scene ---
    // A new object at the top of the tree or under `parent`, with an identity local pose.
    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // The same with a transform of a derived type (for example an interface rectangle).
    template <class TTransform>
    GameObject& CreateObjectWith(std::string name, Transform* parent = nullptr) {
        return CreateObjectImpl(std::move(name), parent, std::make_unique<TTransform>());
    }
    // Copies a template tree under `parent` (its local pose kept). Components are copied with their
    // settings, references inside the tree point at the copies, references outside stay. The copy
    // is inactive when the template is inactive.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    // Marks an object (with its children) or a component destroyed at once: it gets OnDisable and
    // OnDestroy now and no callback after; its memory is freed at the end of the frame.
    void Destroy(Object* object);
    void Destroy(Object& object) { Destroy(&object); }
    // The living top-level objects in creation order.
    std::vector<GameObject*> Roots() const;
    // The same into a list the caller keeps (cleared first), for frame work that must not allocate.
    void Roots(std::vector<GameObject*>& out) const;
    // The first living object with this name, searched depth first from the roots.
    GameObject* FindObject(std::string_view name) const;
    // Keeps a top-level object when the scene's objects are destroyed.
    void MarkPersistent(GameObject& object);
    // Destroys every top-level object not marked persistent (a scene change).
    void DestroySceneObjects();

    // --- Start-up ---
    // Work this engine does once before the program's first scene is built, such as objects that
    // live for the whole run. Hooks are kept by name: registering a name again replaces its hook in
    // its place. They run in registration order.
    void RegisterBeforeFirstScene(std::string name, std::function<void(Engine&)> hook);
    // Makes this engine current and runs its registered hooks, once (later calls do nothing; a hook
    // registered by a hook does not run); a hook that throws is logged and the others still run. The
    // program calls it just before it builds its first scene.
    void RunBeforeFirstScene();

    // --- Time and the frame loop ---
    const TimeState& Time() const { return _time; }
    void SetTimeScale(float scale);
    void SetFixedDeltaTime(float seconds);
    void SetMaximumDeltaTime(float seconds);
    // The frame delta of Step(); 1/60 s unless changed.
    void SetHeadlessFrameDelta(float seconds) { _headlessDelta = seconds; }
    float HeadlessFrameDelta() const { return _headlessDelta; }
    // Runs one frame of `unscaledDelta` seconds.
    void Frame(float unscaledDelta);
    // Runs one frame of the headless frame delta.
    void Step() { Frame(_headlessDelta); }
    void RunFrames(int count);
    // Steps headless frames until Quit (or `maxFrames`, when not negative); returns the exit code.
    int RunUntilQuit(int maxFrames = -1);

    // Hooks for the engine's subsystems, called at their stage of every frame (FixedStep: every
    // physics step).
    Sink<> Stage(FrameStage stage) { return _stages[static_cast<std::size_t>(stage)]; }

    Scheduler& GetScheduler() { return *_scheduler; }

    // --- Quit ---
    // Ends the loop after the current frame. A non-zero exit code is never replaced by a later 0.
    void Quit(int exitCode = 0);
    bool QuitRequested() const { return _quitRequested; }
    int ExitCode() const { return _exitCode; }

    // Runs a callback of `component` only if it is alive, awoken, enabled and active; an exception
    // escaping it is logged at exception level. Returns whether it ran.
    template <class F>
    bool Invoke(Component& component, F&& callback) {
        if (!component.IsAlive() || !component._awoken || !component.IsActiveAndEnabled())
            return false;
        Guarded(std::forward<F>(callback));
        return true;
    }
    // Runs `callback`, logging an exception that escapes it.
    template <class F>
    static void Guarded(F&& callback) {
        try {
            callback();
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }

    // Trigger enter, from the physics world: delivers to every enabled component of `receiver`.
    void SendTriggerEnter(GameObject& receiver, Collider& other) override;

    std::size_t ObjectCount() const { return _objects.size(); }

    // --- Services ---
    // One instance of T per engine (the physics world, the tween system...), made on first request
    // with `make` (or T's constructor taking the engine) and destroyed with the engine, after every
    // object, newest first.
    template <class T>
    T* FindService() const {
        for (const auto& [type, service] : _services)
            if (type == std::type_index(typeid(T)))
                return static_cast<T*>(service.get());
        return nullptr;
    }
    template <class T, class Make>
    T& GetOrAddService(Make&& make) {
        if (T* existing = FindService<T>())
            return *existing;
        std::shared_ptr<T> created(make());
        T& ref = *created;
        _services.emplace_back(std::type_index(typeid(T)), std::move(created));
        return ref;
    }
    template <class T>
    T& GetOrAddService() {
        return GetOrAddService<T>([this] { return std::make_shared<T>(*this); });
    }

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    GameObject& CreateObjectImpl(std::string name, Transform* parent, std::unique_ptr<Transform> transform);
    GameObject& CloneTree(const GameObject& original, Transform* parent,
                          std::unordered_map<const Object*, Object*>& copies,
                          std::vector<Component*>& copiedComponents);
    void Register(Component& component);
    void OnAttached(Component& component);
    void RefreshActivation(GameObject& object);
    void AwakeComponent(Component& component);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void OnComponentEnabledChanged(Component& component);
    void RunPendingStarts();
    // Calls `call` on every started behaviour alive and active, but those whose type leaves the
    // `pass` callback empty.
    template <class F>
    void ForEachBehaviour(std::uint8_t pass, F&& call);
    void FreeDestroyed();

    TimeState _time;
    float _headlessDelta = 1.0f / 60.0f;
    double _fixedAccumulator = 0.0;
    std::uint64_t _nextOrder = 0;
    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Component*> _behaviours;  // every non-transform component, creation order
    std::vector<Component*> _pendingStarts;
    // The batch being started, swapped with _pendingStarts so that both keep their room.
    std::vector<Component*> _startsRunning;
    bool _runningStarts = false;
    // The children RefreshActivation works through, a stack for its nested calls.
    std::vector<Transform*> _activationChildren;
    std::vector<GameObject*> _componentsToFree;
    bool _freePending = false;
    std::vector<Event<>> _stages;
    std::unique_ptr<Scheduler> _scheduler;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> _services;
    bool _quitRequested = false;
    int _exitCode = 0;
    struct StartupHook {
        std::string name;
        std::function<void(Engine&)> hook;
    };
    std::vector<StartupHook> _startupHooks;
    bool _ranBeforeFirstScene = false;
    Engine* _previousCurrent = nullptr;
};

// Short-hands for an engine's time.
namespace Time {
inline const TimeState& State(const Engine& engine) {
    return engine.Time();
}
inline float DeltaTime(const Engine& engine) {
    return State(engine).deltaTime;
}
inline float UnscaledDeltaTime(const Engine& engine) {
    return State(engine).unscaledDeltaTime;
}
inline float FixedDeltaTime(const Engine& engine) {
    return State(engine).fixedDeltaTime;
}
// Scaled seconds since start, as float; use TimeAsDouble for differences over long sessions.
inline float TimeSinceStart(const Engine& engine) {
    return static_cast<float>(State(engine).time);
}
inline double TimeAsDouble(const Engine& engine) {
    return State(engine).time;
}
inline int FrameCount(const Engine& engine) {
    return State(engine).frameCount;
}
inline float TimeScale(const Engine& engine) {
    return State(engine).timeScale;
}
}  // namespace Time

}  // namespace platform
