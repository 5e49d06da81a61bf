#pragma once
// The sweep of fast bodies and the push-out (inside the physics world, shared by its sources only; the
// rules are in FastBodySweep.cpp): after the solver, a body that moved further than its contacts
// hold is tried along its path, and what ends the step deep in a part is put out of it.

#include <vector>

#include "platform/physics/PhysicsRecords.h"

namespace platform::physics_detail {

struct SweepPass {
    explicit SweepPass(WorldState& s) : state(s) {}

    // Every dynamic body that moved further in the step than its contacts can be trusted to hold is
    // tried along the path it took.
    void SweepMovedBodies();
    // Puts the bodies that end the step deep in a part (a static geom, the pusher) out of it.
    void PushOut();
    // Calls PartCallback (with data, a PartContact) for each part whose bounds meet the geom's.
    void CollideWithParts(const GeomRecord& geom, void* data) const;

    WorldState& state;
    // The solid geoms of the parts (static geoms and kinematic bodies) with their bounds, gathered
    // for PushOut (storage kept): a body is tried against these few rather than the whole space.
    struct Part {
        GeomRecord* record;
        dReal bounds[6];
    };
    std::vector<Part> parts;
    // The points of the pair at hand as the sweep collides it.
    dContact contacts[kMaxContacts];
};

}  // namespace platform::physics_detail
