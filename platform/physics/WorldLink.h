#pragma once
// The link of a rigid body or a collider to its record in its engine's physics world.

namespace platform {

class Component;
class PhysicsWorld;

namespace physics_detail {

// Made at the component's first enable, kept while it is disabled (the record only leaves the
// simulation), freed with the component. A copied component starts unlinked and links itself when it
// is enabled.
template <class TRecord>
class WorldLink {
public:
    WorldLink() = default;
    WorldLink(const WorldLink&) {}
    WorldLink& operator=(const WorldLink&) = delete;
    ~WorldLink();

    // The world joined, or null while never enabled.
    PhysicsWorld* World() const { return _world; }
    TRecord* Record() const { return _record; }
    // Whether the record takes part in the simulation now.
    bool InSimulation() const;

    // At enable: attaches the engine's world, makes the record on first use, enters the simulation.
    template <class TComponent>
    void Join(TComponent& component);
    // At disable: out of the simulation, record kept.
    void Leave();
    // The world goes first: it forgets the record without freeing it through the component.
    void Forget() {
        _world = nullptr;
        _record = nullptr;
    }

private:
    PhysicsWorld* _world = nullptr;
    TRecord* _record = nullptr;
};

}  // namespace physics_detail

}  // namespace platform
