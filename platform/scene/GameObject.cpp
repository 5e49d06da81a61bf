/*
 * Keeps an object's own state and components, and hands activation changes and new components to
 * the engine, which runs the callbacks.
 */
#include "platform/scene/GameObject.h"

#include "platform/scene/Engine.h"

namespace platform {

GameObject::GameObject(Engine& engine, std::string name, std::unique_ptr<Transform> transform)
    : _engine(&engine), _name(std::move(name)) {
    _transform = transform.get();
    _transform->_gameObject = this;
    _components.push_back(std::move(transform));
}

GameObject::~GameObject() = default;

void GameObject::SetLayer(int layer) {
    if (layer >= 0 && layer < 32)
        _layer = layer;
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (Transform* child : _transform->Children())
        child->GetGameObject().SetLayerRecursively(layer);
}

void GameObject::SetActive(bool active) {
    if (!IsAlive() || _activeSelf == active)
        return;
    // Stored even under an inactive parent, where RefreshActivation finds nothing to change yet.
    _activeSelf = active;
    _engine->RefreshActivation(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // Owner and list entry come first, since OnAttached may run Awake before it returns.
    c._gameObject = this;
    _components.push_back(std::move(component));
    _engine->OnAttached(c);
}

void GameObject::OnParentChanged() {
    _engine->RefreshActivation(*this);
}

}  // namespace platform
