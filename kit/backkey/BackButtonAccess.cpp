#include "kit/backkey/BackButtonAccess.h"

#include "kit/backkey/BackButtonLayer.h"
#include "platform/scene/Engine.h"

namespace {
const char* const kObjectName = "BackButtonManager";

platform::Ref<BackButtonManager>& Remembered() {
    static platform::Ref<BackButtonManager> instance;
    return instance;
}

// Each handler sees whether the chain still permits; one that refuses makes the later ones pass.
platform::Event<bool&>& PermitEvent() {
    static platform::Event<bool&> event;
    return event;
}

bool Playing() {
    return platform::Engine::Current() != nullptr;
}
}  // namespace

std::function<bool()> BackButtonAccess::IsAppWipeWorking = [] { return false; };

void BackButtonAccess::Adopt(BackButtonManager& manager) {
    Remembered() = platform::MakeRef(&manager);
    manager.PermitBackButton = &BackButtonAccess::BackButtonPermit;
    manager.PermitMinimumBackButtonLayer = &BackButtonAccess::BackButtonPermitMinimumLayer;
}

BackButtonManager* BackButtonAccess::Instance() {
    if (BackButtonManager* manager = Remembered().Get())
        return manager;
    if (!Playing())
        return nullptr;
    platform::GameObject* object = platform::Engine::Current()->FindObject(kObjectName);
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
    if (!Playing())
        return nullptr;
    platform::Engine& engine = *platform::Engine::Current();
    platform::GameObject& object = engine.CreateObject(kObjectName);
    BackButtonManager& manager = object.AddComponent<BackButtonManager>();
    Adopt(manager);
    engine.MarkPersistent(object);
    return &manager;
}

void BackButtonAccess::AutoCreateInstance() {
    CreateInstance();
}

void BackButtonAccess::AddIfNeeded(BackButtonManager::Task task) {
    if (BackButtonManager* manager = Instance())
        manager->AddIfNeeded(std::move(task));
}

void BackButtonAccess::Remove(const BackButtonManager::Task& task) {
    if (BackButtonManager* manager = Instance())
        manager->Remove(task);
}

platform::Connection BackButtonAccess::ConnectPermitBackButton(platform::PermissionHook<> handler) {
    return PermitEvent().Connect([handler = std::move(handler)](bool& permitted) {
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
    if (!Playing())
        return false;
    bool permitted = true;
    PermitEvent().Raise(permitted);
    return permitted;
}

int BackButtonAccess::BackButtonPermitMinimumLayer() {
    const bool wiping = IsAppWipeWorking && IsAppWipeWorking();
    return wiping ? BackButtonLayerUtil::ToId(BackButtonLayer::Loading) : 0;
}
