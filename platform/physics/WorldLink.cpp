// The one way a rigid body or a collider joins, leaves and quits its world.
#include "platform/physics/WorldLink.h"

#include "platform/physics/PhysicsWorldImpl.h"

namespace platform::physics_detail {

template <class TRecord>
WorldLink<TRecord>::~WorldLink() {
    // Both are null if the component was never enabled or the world went first and called Forget,
    // so a dead world is not touched here.
    if (_world != nullptr && _record != nullptr)
        _world->_impl->DestroyRecord(*_record);
}

template <class TRecord>
bool WorldLink<TRecord>::InSimulation() const {
    return _record != nullptr && _record->inSimulation;
}

template <class TRecord>
template <class TComponent>
void WorldLink<TRecord>::Join(TComponent& component) {
    // Only the first enable makes a record; later ones re-enter the same one.
    if (_record == nullptr) {
        _world = &PhysicsWorld::Attach(component.GetEngine());
        _record = &_world->_impl->CreateRecord(component);
    }
    _world->_impl->Enter(*_record);
}

template <class TRecord>
void WorldLink<TRecord>::Leave() {
    // Leaving twice, or before any Join, does nothing.
    if (InSimulation())
        _world->_impl->Leave(*_record);
}

// The member bodies live in this source, so each record type used elsewhere must be instantiated
// here.
template class WorldLink<BodyRecord>;
template class WorldLink<GeomRecord>;
// Instantiating the class does not instantiate its member template Join, so each component type
// needs its own line.
template void WorldLink<BodyRecord>::Join(Rigidbody&);
template void WorldLink<GeomRecord>::Join(Collider&);

}  // namespace platform::physics_detail
