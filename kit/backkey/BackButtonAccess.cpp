/*
 * Finds or makes the back-key manager and supplies the two permission hooks that it asks on each
 * key press. Instance and CreateInstance pass every manager they newly find or make through Adopt,
 * which remembers it and binds its hooks to this facade. Task calls go through Instance, so they
 * reach a manager found by name as well as a remembered one.
 */
#include "kit/backkey/BackButtonAccess.h"

#include "kit/backkey/BackButtonLayer.h"
#include "platform/scene/Engine.h"

namespace {
const char* const kObjectName = "BackButtonManager";
}  // namespace

BackButtonAccess& BackButtonAccess::Of(platform::Engine& engine) {
    return engine.GetOrAddService<BackButtonAccess>();
}

// Replaces whatever hooks the manager had, so permission handlers belong on the facade and not on
// the manager.
void BackButtonAccess::Adopt(BackButtonManager& manager) {
    _remembered = platform::MakeRef(&manager);
    // The facade is a service of the engine, so it outlives every manager of that engine.
    manager.PermitBackButton = [this] { return BackButtonPermit(); };
    manager.PermitMinimumBackButtonLayer = [this] { return BackButtonPermitMinimumLayer(); };
}

BackButtonManager* BackButtonAccess::Instance() {
    // The reference yields null once the manager is destroyed, and the search by name then starts
    // again.
    if (BackButtonManager* manager = _remembered.Get())
        return manager;
    platform::GameObject* object = _engine.FindObject(kObjectName);
    if (object == nullptr)
        return nullptr;
    BackButtonManager* manager = object->GetComponent<BackButtonManager>();
    if (manager != nullptr)
        Adopt(*manager);
    return manager;
}

BackButtonManager* BackButtonAccess::CreateInstance() {
    if (BackButtonManager* manager = Instance())
        return manager;
    platform::GameObject& object = _engine.CreateObject(kObjectName);
    BackButtonManager& manager = object.AddComponent<BackButtonManager>();
    Adopt(manager);
    _engine.MarkPersistent(object);
    return &manager;
}

void BackButtonAccess::AutoCreateInstance(platform::Engine& engine) {
    Of(engine).CreateInstance();
}

void BackButtonAccess::AddIfNeeded(BackButtonManager::Task task) {
    // Without a manager the task is dropped, not kept for later, so CreateInstance has to come
    // first.
    if (BackButtonManager* manager = Instance())
        manager->AddIfNeeded(std::move(task));
}

void BackButtonAccess::Remove(const BackButtonManager::Task& task) {
    if (BackButtonManager* manager = Instance())
        manager->Remove(task);
}

platform::Connection BackButtonAccess::ConnectPermitBackButton(platform::PermissionHook<> handler) {
    // One flag goes by reference through all handlers: if the second of three refuses, the third
    // sees false and returns without calling its function.
    return _permitEvent.Connect([handler = std::move(handler)](bool& permitted) {
        if (!permitted || !handler)
            return;
        try {
            permitted = handler();
        } catch (...) {
            // A handler that fails counts as permitting.
        }
    });
}

bool BackButtonAccess::BackButtonPermit() {
    bool permitted = true;
    _permitEvent.Raise(permitted);
    return permitted;
}

int BackButtonAccess::BackButtonPermitMinimumLayer() const {
    // During a transition the minimum is 50, which shuts out Popup (10) and Transition (40);
    // otherwise it is 0, which still leaves out System (-1).
    const bool wiping = IsAppWipeWorking && IsAppWipeWorking();
    return wiping ? BackButtonLayerUtil::ToId(BackButtonLayer::Loading) : 0;
}
