#pragma once
// Scene objects: a name, a layer, an activation flag, a transform and components.

#include <memory>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace platform {

class Engine;

class GameObject : public Object {
public:
    ~GameObject() override;
    GameObject(const GameObject&) = delete;

    Engine& GetEngine() const { return *_engine; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // Layer index 0..31; names are looked up through Layers.
    int Layer() const { return _layer; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    Transform& GetTransform() const { return *_transform; }

    bool ActiveSelf() const { return _activeSelf; }
    // Active itself and every ancestor active; false once destroyed.
    bool ActiveInHierarchy() const { return _activeInHierarchy && IsAlive(); }
    // Changing activation runs Awake/OnEnable or OnDisable on the affected components at once.
    void SetActive(bool active);

    // Adds a component; on an active object its Awake and OnEnable run before this returns.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }

    // The first living component that is a T (by class, base or interface), in component order.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : _components)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get()))
                    return t;
        return nullptr;
    }
    // The first living component whose class is exactly T.
    template <class T>
    T* GetComponentExact() const {
        for (const auto& c : _components) {
            const Component& component = *c;
            if (component.IsAlive() && typeid(component) == typeid(T))
                return static_cast<T*>(c.get());
        }
        return nullptr;
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : _components)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get()))
                    out.push_back(t);
        return out;
    }
    // On this object or the nearest parent that has one.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const Transform* t = _transform; t != nullptr; t = t->Parent()) {
            const GameObject& go = t->GetGameObject();
            if (!includeInactive && !go.ActiveInHierarchy())
                continue;
            if (T* found = go.GetComponent<T>())
                return found;
        }
        return nullptr;
    }
    // On this object or a descendant, depth first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy())
            return nullptr;
        if (T* found = GetComponent<T>())
            return found;
        for (Transform* child : _transform->Children())
            if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // The same into `out` (emptied first), whose storage is reused.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        out.clear();
        CollectInChildren(out, includeInactive);
    }

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class Engine;
    friend class Transform;
    GameObject(Engine& engine, std::string name, std::unique_ptr<Transform> transform);
    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !ActiveInHierarchy())
            return;
        for (const auto& c : _components)
            if (c->IsAlive())
                if (auto* t = dynamic_cast<T*>(c.get()))
                    out.push_back(t);
        for (Transform* child : _transform->Children())
            child->GetGameObject().CollectInChildren(out, includeInactive);
    }

    Engine* _engine;
    std::string _name;
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = false;
    bool _persistent = false;
    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;  // the transform first
};

}  // namespace platform
