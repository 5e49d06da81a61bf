#pragma once
// Components: the behaviour attached to scene objects, with the engine's lifecycle callbacks.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/scene/Object.h"

namespace platform {

class Collider;
class Engine;
class GameObject;
class Transform;
template <class T>
class Task;
struct RoutineHandle;

class Component : public Object {
public:
    ~Component() override;

    GameObject& GetGameObject() const { return *_gameObject; }
    Transform& GetTransform() const;
    Engine& GetEngine() const;
    const std::string& Name() const;

    // A disabled component gets no callbacks; its object may still be active.
    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Alive, enabled and its object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Runs `routine` synchronously to its first wait, then from the routine stage of later frames.
    // The routine stops when this component is disabled, deactivated or destroyed. Starting one on an
    // inactive component logs an error and returns an empty handle.
    RoutineHandle StartRoutine(Task<void> routine);
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // A copy of this component with its authored settings, for copies of templates. Types that may
    // sit in a template declare PLATFORM_COPYABLE_COMPONENT(Type).
    virtual std::unique_ptr<Component> CloneComponent() const;
    // Declares the component's reference fields so that copies of a tree point inside the copy.
    virtual void RemapReferences(const ReferenceRemapper&) {}

protected:
    Component() = default;
    // Copies the settings only: the copy belongs to no object and has not been awoken yet.
    Component(const Component& other) : Object(other), _enabled(other._enabled) {}

    // On joining an object (added, or copied with its template), active or not: for making the room it
    // will need in its engine ahead of the frames that use it.
    virtual void OnAttach() {}
    // Lifecycle, called only while alive, enabled and active in the hierarchy (Awake: active only).
    virtual void Awake() {}     // once, when the object is first active
    virtual void OnEnable() {}  // every activation, synchronously
    virtual void Start() {}     // once, before the first step or frame callback
    // FixedUpdate: every physics step, before the world steps; Update: every frame; LateUpdate: every
    // frame, after routines, tweens, animators. Left as these, they mark the component's type as not
    // needing them, and the engine's frame passes skip it from then on (so an override never calls
    // these base versions: that would take its component out of the pass).
    virtual void FixedUpdate() { _emptyPasses |= kNoFixedUpdate; }
    virtual void Update() { _emptyPasses |= kNoUpdate; }
    virtual void LateUpdate() { _emptyPasses |= kNoLateUpdate; }
    virtual void OnTriggerEnter(Collider&) {}  // a body entered this object's trigger
    virtual void OnDisable() {}                // every deactivation, and before OnDestroy
    virtual void OnDestroy() {}                // once, when destroyed (only if it was awoken)

private:
    friend class Engine;
    friend class GameObject;
    GameObject* _gameObject = nullptr;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _enabledCalled = false;  // OnEnable ran without a matching OnDisable
    std::uint64_t _order = 0;     // creation order, for callback order
    // The frame passes whose callback this component's type leaves empty (found on the first call).
    static constexpr std::uint8_t kNoFixedUpdate = 1, kNoUpdate = 2, kNoLateUpdate = 4;
    std::uint8_t _emptyPasses = 0;
};

}  // namespace platform

// Gives a component type its copy for templates (the copy constructor carries its settings).
#define PLATFORM_COPYABLE_COMPONENT(Type)                                    \
    std::unique_ptr<::platform::Component> CloneComponent() const override { \
        return std::make_unique<Type>(*this);                                \
    }
