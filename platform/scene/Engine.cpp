/*
 * Owns the scene's objects and drives them through their lifecycle callbacks and the frame loop.
 * New and cloned components are registered, then woken, enabled and started as activation allows;
 * _behaviours and _pendingStarts refer to them by raw pointers that own nothing. Destroy only
 * marks things dead, and FreeDestroyed, run late in the frame, drops those raw pointers before it
 * releases the memory. Callbacks may create, destroy or toggle objects, so state is checked again
 * after they run. They go through Guarded, so an exception in one is logged and the rest go on.
 */
#include "platform/scene/Engine.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

namespace {
Engine* g_current = nullptr;
// Components queued for their first Start before the start list grows; the room is kept between
// frames, so a frame of play that starts fewer allocates nothing for it.
constexpr std::size_t kStartsReserve = 256;
// Handlers of each frame stage (every enabled animator and tween runner) with room made with the
// engine, so that enabling a pooled object's animator in play allocates nothing for the stage.
constexpr std::size_t kStageHandlersReserve = 256;

// The living engines, the most recently started or run last: when the current one goes, the one
// before it becomes current, whatever order the engines end in.
std::vector<Engine*>& LiveEngines() {
    // Built on first use, so the list exists even for an engine created during static
    // initialisation.
    static std::vector<Engine*> engines;
    return engines;
}

void MakeCurrent(Engine* engine) {
    auto& live = LiveEngines();
    // Erasing first keeps an engine in the list once: with A, B alive, MakeCurrent(A) leaves B, A.
    std::erase(live, engine);
    live.push_back(engine);
    g_current = engine;
}

void CollectTree(GameObject& root, std::vector<GameObject*>& out) {
    // An object comes before its descendants, so Destroy calls back parents before their children.
    out.push_back(&root);
    for (Transform* child : root.GetTransform().Children())
        CollectTree(child->GetGameObject(), out);
}
}  // namespace

// One event for each FrameStage value, which serves as the index; a new stage needs a larger
// count. _time is declared before _scheduler, so it is already constructed when passed on.
Engine::Engine() : _stages(5), _scheduler(std::make_unique<Scheduler>(_time)) {
    _pendingStarts.reserve(kStartsReserve);
    _startsRunning.reserve(kStartsReserve);
    for (Event<>& stage : _stages)
        stage.Reserve(kStageHandlersReserve);
    MakeCurrent(this);
}

Engine::~Engine() {
    g_current = this;  // callbacks during tear-down see this engine
    _scheduler->StopAll();
    // Destroy frees nothing, so the pointers in this list stay valid to the end of the loop.
    for (GameObject* root : Roots())
        Destroy(root);
    // Again, for routines that OnDisable or OnDestroy callbacks have started since the first call.
    _scheduler->StopAll();
    _behaviours.clear();
    _pendingStarts.clear();
    _objects.clear();
    // Popped one by one because clear() promises no order; a service may rely on one made before
    // it.
    while (!_services.empty())
        _services.pop_back();
    // Last of the parts, so that destructors of objects and services can still reach the
    // scheduler.
    _scheduler.reset();
    std::erase(LiveEngines(), this);
    // With A, B alive and B current, ending A makes A current for its callbacks, then B again.
    g_current = LiveEngines().empty() ? nullptr : LiveEngines().back();
}

Engine* Engine::Current() {
    return g_current;
}

Engine& Engine::Get() {
    if (g_current == nullptr)
        throw std::logic_error("no engine exists");
    return *g_current;
}

// --- Scene -------------------------------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name, Transform* parent) {
    return CreateObjectImpl(std::move(name), parent, std::make_unique<Transform>());
}

GameObject& Engine::CreateObjectImpl(std::string name, Transform* parent,
                                     std::unique_ptr<Transform> transform) {
    // A plain new, since the constructor is private and make_unique cannot call it.
    auto owned = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), std::move(transform)));
    GameObject& object = *owned;
    // Objects and components draw from one counter. This transform gets its number here because it
    // does not pass through Register.
    object._transform->_order = ++_nextOrder;
    _objects.push_back(std::move(owned));
    if (parent != nullptr && parent->IsAlive()) {
        object._transform->_parent = parent;
        parent->_children.push_back(object._transform);
    }
    const GameObject* parentObject = parent != nullptr ? &parent->GetGameObject() : nullptr;
    // Set directly: the new object holds only its transform, so there are no callbacks to run.
    object._activeInHierarchy = parentObject == nullptr || parentObject->ActiveInHierarchy();
    return object;
}

void Engine::Register(Component& component) {
    component._order = ++_nextOrder;
    // Transforms stay out of the list, so the update passes never visit them.
    if (dynamic_cast<Transform*>(&component) == nullptr)
        _behaviours.push_back(&component);
    Guarded([&] { component.OnAttach(); });
}

void Engine::OnAttached(Component& component) {
    Register(component);
    // On an inactive object the component is only registered; RefreshActivation wakes it when the
    // object becomes active.
    if (!component._gameObject->ActiveInHierarchy())
        return;
    AwakeComponent(component);
    // Awake runs even for a disabled component, OnEnable does not. The state is read after Awake,
    // which may have changed it.
    if (component.IsActiveAndEnabled())
        EnableComponent(component);
}

void Engine::AwakeComponent(Component& component) {
    if (component._awoken)
        return;
    // Set before the call, so Awake runs once even if it re-enters here or throws.
    component._awoken = true;
    Guarded([&] { component.Awake(); });
}

void Engine::EnableComponent(Component& component) {
    // _enabledCalled pairs the callbacks: OnEnable cannot run twice without an OnDisable between.
    if (component._enabledCalled || !component.IsAlive())
        return;
    component._enabledCalled = true;
    // A component disabled and enabled again before its Start is queued twice; RunPendingStarts
    // skips the second entry by _started.
    if (!component._started)
        _pendingStarts.push_back(&component);
    Guarded([&] { component.OnEnable(); });
}

void Engine::DisableComponent(Component& component) {
    if (!component._enabledCalled)
        return;
    // Cleared before the callback, so an OnDisable that disables or destroys its own component
    // does not run again.
    component._enabledCalled = false;
    _scheduler->StopOwner(&component);
    Guarded([&] { component.OnDisable(); });
}

void Engine::OnComponentEnabledChanged(Component& component) {
    // Before Awake or on an inactive object the flag alone is enough; activation reads it later.
    if (!component._awoken || !component._gameObject->ActiveInHierarchy())
        return;
    if (component._enabled)
        EnableComponent(component);
    else
        DisableComponent(component);
}

void Engine::RefreshActivation(GameObject& object) {
    if (!object.IsAlive())
        return;
    const Transform* parent = object._transform->Parent();
    bool active = object._activeSelf && (parent == nullptr || parent->GetGameObject().ActiveInHierarchy());
    // Descendants depend on this object only through this value, so when it is unchanged the whole
    // subtree can be skipped.
    if (active == object._activeInHierarchy)
        return;
    // Stored before the callbacks, which then see the new state, and so do the children below.
    object._activeInHierarchy = active;
    // Components added by these callbacks run their own lifecycle on attach; iterate by index.
    std::size_t count = object._components.size();
    for (std::size_t i = 0; i < count && i < object._components.size(); ++i) {
        Component& c = *object._components[i];
        if (!c.IsAlive() || dynamic_cast<Transform*>(&c) != nullptr)
            continue;
        if (object._activeInHierarchy != active)
            break;  // a callback changed it again
        if (active) {
            AwakeComponent(c);
            if (c.IsActiveAndEnabled())
                EnableComponent(c);
        } else {
            DisableComponent(c);
        }
    }
    // The children as they are now, on a stack shared by the nested calls, which keeps its storage.
    const std::size_t first = _activationChildren.size();
    const auto& children = object._transform->Children();
    _activationChildren.insert(_activationChildren.end(), children.begin(), children.end());
    const std::size_t end = _activationChildren.size();
    // By index, since nested calls may reallocate the stack. Each works above `end` and shrinks
    // back to its own start, so entries from `first` to `end` stay in place.
    for (std::size_t i = first; i < end; ++i)
        if (Transform* child = _activationChildren[i]; child->IsAlive())
            RefreshActivation(child->GetGameObject());
    _activationChildren.resize(first);
}

GameObject& Engine::CloneTree(const GameObject& original, Transform* parent,
                              std::unordered_map<const Object*, Object*>& copies,
                              std::vector<Component*>& copiedComponents) {
    std::unique_ptr<Component> transformCopy = original._transform->CloneComponent();
    if (dynamic_cast<Transform*>(transformCopy.get()) == nullptr)
        throw std::logic_error("a transform copied into something else");
    // The copy passes from one owner to the next in one step.
    std::unique_ptr<Transform> ownTransform(static_cast<Transform*>(transformCopy.release()));
    Transform* t = ownTransform.get();
    GameObject& copy = CreateObjectImpl(original._name, nullptr, std::move(ownTransform));
    copy._layer = original._layer;
    copy._activeSelf = original._activeSelf;
    // CreateObjectImpl made it active; false lets RefreshActivation see a change and run Awake
    // once the whole tree is ready.
    copy._activeInHierarchy = false;
    if (parent != nullptr) {
        t->_parent = parent;
        parent->_children.push_back(t);
    }
    copies[&original] = &copy;
    copies[original._transform] = t;
    for (const auto& c : original._components) {
        // The transform is already copied. Destroyed components get no copy and no entry in the
        // map.
        if (c.get() == original._transform || !c->IsAlive())
            continue;
        std::unique_ptr<Component> cc = c->CloneComponent();
        Component& ref = *cc;
        // The owner and the place in the list are set first because Register calls OnAttach.
        ref._gameObject = &copy;
        copy._components.push_back(std::move(cc));
        // Not OnAttached: Awake must wait until references are remapped.
        Register(ref);
        copies[c.get()] = &ref;
        copiedComponents.push_back(&ref);
    }
    for (Transform* child : original._transform->Children())
        if (child->IsAlive())
            CloneTree(child->GetGameObject(), t, copies, copiedComponents);
    return copy;
}

GameObject& Engine::Instantiate(const GameObject& original, Transform* parent) {
    if (!original.IsAlive())
        throw MissingReferenceError("cannot copy a destroyed object");
    // A destroyed parent counts as none, so the copy lands at the top level.
    if (parent != nullptr && !parent->IsAlive())
        parent = nullptr;
    std::unordered_map<const Object*, Object*> copies;
    std::vector<Component*> copied;
    GameObject& root = CloneTree(original, parent, copies, copied);
    ReferenceRemapper remapper(copies);
    // Only after the whole tree is copied, since a component may refer to one cloned later, and
    // before activation, so that Awake sees the copies.
    for (Component* c : copied)
        c->RemapReferences(remapper);
    root.GetTransform().MarkChanged();
    RefreshActivation(root);
    return root;
}

void Engine::Destroy(Object* object) {
    if (object == nullptr || !object->IsAlive())
        return;
    if (auto* go = dynamic_cast<GameObject*>(object)) {
        std::vector<GameObject*> tree;
        CollectTree(*go, tree);
        // Each pass covers the whole tree before the next: OnDisable, then OnDestroy, then marking
        // dead. Callbacks can thus still reach other objects of the tree alive.
        for (GameObject* o : tree)
            for (auto& c : o->_components)
                if (c->IsAlive())
                    DisableComponent(*c);
        // Components that never got Awake get no OnDestroy either.
        for (GameObject* o : tree)
            for (auto& c : o->_components)
                if (c->IsAlive() && c->_awoken && dynamic_cast<Transform*>(c.get()) == nullptr)
                    Guarded([&] { c->OnDestroy(); });
        if (!go->IsAlive())
            return;  // destroyed again from inside its own callbacks
        for (GameObject* o : tree) {
            for (auto& c : o->_components)
                c->MarkDead();
            o->_activeInHierarchy = false;
            o->MarkDead();
        }
        // Only the top object leaves its parent; descendants stay linked within the dead tree.
        go->_transform->DetachFromParent();
        _freePending = true;
        return;
    }
    auto* component = dynamic_cast<Component*>(object);
    if (component == nullptr)
        return;
    if (dynamic_cast<Transform*>(component) != nullptr) {
        Log::Error("a transform cannot be destroyed on its own; destroy its object");
        return;
    }
    DisableComponent(*component);
    // Checked again because OnDisable may itself have destroyed the component.
    if (component->_awoken && component->IsAlive())
        Guarded([&] { component->OnDestroy(); });
    component->MarkDead();
    // FreeDestroyed searches only the listed owners. One listed twice does no harm: the second
    // search finds nothing.
    if (component->_gameObject != nullptr)
        _componentsToFree.push_back(component->_gameObject);
    _freePending = true;
}

std::vector<GameObject*> Engine::Roots() const {
    std::vector<GameObject*> roots;
    Roots(roots);
    return roots;
}

void Engine::Roots(std::vector<GameObject*>& out) const {
    out.clear();
    // Objects are appended when created and erasing keeps their order, hence creation order.
    for (const auto& o : _objects)
        if (o->IsAlive() && o->_transform->Parent() == nullptr)
            out.push_back(o.get());
}

namespace {
GameObject* FindInTree(GameObject& object, std::string_view name) {
    if (object.Name() == name)
        return &object;
    // Activation is not checked, so inactive objects are found too.
    for (Transform* child : object.GetTransform().Children())
        if (child->IsAlive())
            if (GameObject* found = FindInTree(child->GetGameObject(), name))
                return found;
    return nullptr;
}
}  // namespace

GameObject* Engine::FindObject(std::string_view name) const {
    for (GameObject* root : Roots())
        if (GameObject* found = FindInTree(*root, name))
            return found;
    return nullptr;
}

void Engine::MarkPersistent(GameObject& object) {
    // The flag goes on the topmost ancestor, as DestroySceneObjects looks only at roots: marking a
    // nested child keeps its whole tree.
    Transform& root = object.GetTransform().Root();
    root.GetGameObject()._persistent = true;
}

void Engine::DestroySceneObjects() {
    // A callback may destroy a later root in the list; its memory is still there and Destroy
    // ignores it.
    for (GameObject* root : Roots())
        if (!root->_persistent)
            Destroy(root);
}

void Engine::RegisterBeforeFirstScene(std::string name, std::function<void(Engine&)> hook) {
    auto it = std::find_if(_startupHooks.begin(), _startupHooks.end(),
                           [&](const StartupHook& h) { return h.name == name; });
    if (it != _startupHooks.end()) {
        it->hook = std::move(hook);
        return;
    }
    _startupHooks.push_back({std::move(name), std::move(hook)});
}

void Engine::RunBeforeFirstScene() {
    MakeCurrent(this);
    if (_ranBeforeFirstScene)
        return;
    // Set before the hooks run, so a hook that calls this again returns at once.
    _ranBeforeFirstScene = true;
    // A copy: a hook may register others, which do not run.
    const std::vector<StartupHook> hooks = _startupHooks;
    for (const auto& h : hooks)
        if (h.hook)
            Guarded([&] { h.hook(*this); });
}

void Engine::SendTriggerEnter(GameObject& receiver, Collider& other) {
    if (!receiver.ActiveInHierarchy())
        return;
    // By index: components added by a handler wait for the next entry, and nothing is allocated.
    const std::size_t count = receiver._components.size();
    for (std::size_t i = 0; i < count && i < receiver._components.size(); ++i) {
        Component* c = receiver._components[i].get();
        if (c == receiver._transform)
            continue;
        // Invoke checks the state each time: if one handler deactivates the receiver, the
        // remaining components are skipped.
        Invoke(*c, [&] { c->OnTriggerEnter(other); });
    }
}

// --- Frame loop ----------------------------------------------------------------------------------

void Engine::SetTimeScale(float scale) {
    // At 0 no scaled time passes and no fixed steps build up, yet Update and LateUpdate still run.
    _time.timeScale = scale < 0.0f ? 0.0f : scale;
}

void Engine::SetFixedDeltaTime(float seconds) {
    // A step of zero would never drain the accumulator, and the loop in Frame would not end.
    if (seconds > 0.0f)
        _time.fixedDeltaTime = seconds;
}

void Engine::SetMaximumDeltaTime(float seconds) {
    if (seconds > 0.0f)
        _time.maximumDeltaTime = seconds;
}

void Engine::RunPendingStarts() {
    // A Start that reaches here again leaves its new components to the loop already running.
    if (_runningStarts)
        return;
    _runningStarts = true;
    // Components enabled by a Start land in the emptied list and start in the next round of this
    // same call.
    while (!_pendingStarts.empty()) {
        _startsRunning.swap(_pendingStarts);
        // They are queued in the order they were enabled; sorting makes them start in creation
        // order.
        std::sort(_startsRunning.begin(), _startsRunning.end(),
                  [](const Component* a, const Component* b) { return a->_order < b->_order; });
        for (Component* c : _startsRunning) {
            // One disabled since queueing is dropped here, and enabling it again queues it anew.
            if (!c->IsAlive() || c->_started || !c->IsActiveAndEnabled())
                continue;
            c->_started = true;
            Guarded([&] { c->Start(); });
        }
        _startsRunning.clear();
    }
    _runningStarts = false;
}

template <class F>
void Engine::ForEachBehaviour(std::uint8_t pass, F&& call) {
    // Components created during the pass wait for the next one. The checks read the component's own
    // fields first (IsActiveAndEnabled too), its object's, which live elsewhere in memory, last.
    std::size_t count = _behaviours.size();
    // By index, since callbacks may grow the list. Removal happens only in FreeDestroyed, so
    // positions hold during a pass.
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = _behaviours[i];
        if ((c->_emptyPasses & pass) != 0 || !c->_started || !c->IsActiveAndEnabled())
            continue;
        Guarded([&] { call(*c); });
    }
}

void Engine::Frame(float unscaledDelta) {
    if (g_current != this)
        MakeCurrent(this);
    // The cut applies to unscaled time too: a 0.5 s frame counts as 0.3333 s, at most 16 steps of
    // 0.02 s from an empty accumulator.
    float dt = unscaledDelta < 0.0f ? 0.0f : std::min(unscaledDelta, _time.maximumDeltaTime);
    ++_time.frameCount;
    _time.unscaledDeltaTime = dt;
    _time.deltaTime = dt * _time.timeScale;
    _time.unscaledTime += dt;
    _time.time += _time.deltaTime;

    _stages[static_cast<std::size_t>(FrameStage::Input)].Raise();
    RunPendingStarts();

    _fixedAccumulator += _time.deltaTime;
    const double fixed = _time.fixedDeltaTime;
    const float frameDelta = _time.deltaTime;
    // The remainder carries over: frames of 1/60 s with steps of 0.02 s give no step in the first
    // frame, then one in each of the next five. The small tolerance keeps rounding from delaying a
    // step that is due.
    while (_fixedAccumulator + 1e-9 >= fixed) {
        _fixedAccumulator -= fixed;
        _time.fixedTime += fixed;
        _time.inFixedStep = true;
        _time.deltaTime = _time.fixedDeltaTime;
        ForEachBehaviour(Component::kNoFixedUpdate, [](Component& c) { c.FixedUpdate(); });
        _stages[static_cast<std::size_t>(FrameStage::FixedStep)].Raise();
        _time.inFixedStep = false;
        // Restored before pending Starts run, so they read the frame's delta, not the step's.
        _time.deltaTime = frameDelta;
        RunPendingStarts();
    }

    RunPendingStarts();
    ForEachBehaviour(Component::kNoUpdate, [](Component& c) { c.Update(); });
    _scheduler->Step();
    _stages[static_cast<std::size_t>(FrameStage::Tweens)].Raise();
    _stages[static_cast<std::size_t>(FrameStage::Animators)].Raise();
    ForEachBehaviour(Component::kNoLateUpdate, [](Component& c) { c.LateUpdate(); });
    // Before drawing, so that stage works on a scene cleared of the dead; what a draw handler
    // destroys waits for the next frame.
    FreeDestroyed();
    _stages[static_cast<std::size_t>(FrameStage::Draw)].Raise();
}

void Engine::RunFrames(int count) {
    for (int i = 0; i < count; ++i)
        Step();
}

int Engine::RunUntilQuit(int maxFrames) {
    // A negative limit means none, and 0 runs no frame. A quit requested earlier returns at once.
    for (int i = 0; !_quitRequested && (maxFrames < 0 || i < maxFrames); ++i)
        Step();
    return _exitCode;
}

void Engine::FreeDestroyed() {
    if (!_freePending)
        return;
    // Cleared first, so a Destroy made by a destructor below requests another run.
    _freePending = false;
    // Drop the loop's pointers while every destroyed object is still in memory.
    std::erase_if(_behaviours, [](const Component* c) { return !c->IsAlive(); });
    std::erase_if(_pendingStarts, [](const Component* c) { return !c->IsAlive(); });
    std::vector<GameObject*> owners;
    owners.swap(_componentsToFree);
    // Before _objects is pruned, while the owners can still be read. Dead owners are skipped,
    // since they go with all their components below.
    for (GameObject* o : owners)
        if (o->IsAlive())
            std::erase_if(o->_components, [](const std::unique_ptr<Component>& c) { return !c->IsAlive(); });
    std::erase_if(_objects, [](const std::unique_ptr<GameObject>& o) { return !o->IsAlive(); });
}

void Engine::Quit(int exitCode) {
    _quitRequested = true;
    // The first non-zero code wins: Quit(0), Quit(3), Quit(5) gives 3.
    if (_exitCode == 0)
        _exitCode = exitCode;
}

}  // namespace platform
