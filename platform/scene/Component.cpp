/*
 * Carries a component's requests through its object to the engine, which is told of enabled
 * changes and whose scheduler runs the routines.
 */
#include "platform/scene/Component.h"

#include <stdexcept>
#include <typeinfo>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace platform {

Component::~Component() = default;

// This and the two accessors below need an owning object, so they cannot be used in a component's
// constructor.
Transform& Component::GetTransform() const {
    return _gameObject->GetTransform();
}
Engine& Component::GetEngine() const {
    return _gameObject->GetEngine();
}
const std::string& Component::Name() const {
    return _gameObject->Name();
}

bool Component::IsActiveAndEnabled() const {
    return _enabled && IsAlive() && _gameObject != nullptr && _gameObject->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    // Setting the same value again does not notify the engine.
    if (_enabled == enabled)
        return;
    _enabled = enabled;
    // Before the component joins an object only the flag is stored.
    if (_gameObject != nullptr && IsAlive())
        GetEngine().OnComponentEnabledChanged(*this);
}

RoutineHandle Component::StartRoutine(Task<void> routine) {
    if (!IsActiveAndEnabled()) {
        Log::Error("Routine '" + (_gameObject ? _gameObject->Name() : std::string()) +
                   "' could not be started because the component is inactive");
        return {};
    }
    // Passing `this` as owner is what lets StopAllRoutines find the routine later.
    return GetEngine().GetScheduler().Start(std::move(routine), this);
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (_gameObject != nullptr)
        GetEngine().GetScheduler().Stop(handle);
}

void Component::StopAllRoutines() {
    if (_gameObject != nullptr)
        GetEngine().GetScheduler().StopOwner(this);
}

// The default for types without the macro: copying one fails at run time, naming the actual
// derived type.
std::unique_ptr<Component> Component::CloneComponent() const {
    throw std::logic_error(std::string("component type ") + typeid(*this).name() +
                           " cannot be copied; declare PLATFORM_COPYABLE_COMPONENT");
}

}  // namespace platform
