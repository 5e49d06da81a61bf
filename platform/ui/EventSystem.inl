#pragma once
// Template parts of EventSystem.h.

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace platform::ExecuteEvents {

template <class T>
bool HasHandler(const GameObject& object) {
    for (T* h : object.GetComponents<T>()) {
        auto* c = dynamic_cast<Component*>(h);
        if (c != nullptr && c->IsActiveAndEnabled())
            return true;
    }
    return false;
}

template <class T>
GameObject* GetEventHandler(GameObject* object) {
    for (Transform* t = object != nullptr ? &object->GetTransform() : nullptr; t != nullptr;
         t = t->Parent()) {
        GameObject& go = t->GetGameObject();
        if (go.IsAlive() && HasHandler<T>(go))
            return &go;
    }
    return nullptr;
}

template <class T, class F>
bool Execute(GameObject* object, F&& fn) {
    if (object == nullptr || !object->IsAlive())
        return false;
    bool any = false;
    for (T* h : object->GetComponents<T>()) {
        auto* c = dynamic_cast<Component*>(h);
        if (c == nullptr || !c->IsActiveAndEnabled())
            continue;
        any = true;
        Engine::Guarded([&] { fn(*h); });
    }
    return any;
}

}  // namespace platform::ExecuteEvents
