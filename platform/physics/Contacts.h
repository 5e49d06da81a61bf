#pragma once
// The contact pass of the step (inside the physics world, shared by its sources only): the pairs
// that the broad phase (BroadPhase.h) finds, their points spread and joined to the solver as contact joints,
// in groups emptied after the solver has run.

#include <cstddef>
#include <vector>

#include "platform/physics/PhysicsRecords.h"

namespace platform::physics_detail {

struct SleepingPass;
struct TriggerPass;

struct ContactPass {
    ContactPass(WorldState& s, SleepingPass& sleeping, TriggerPass& triggers)
        : state(s), sleepingPass(sleeping), triggerPass(triggers) {}

    // For dSpaceCollide, with this pass as its data.
    static void NearCallback(void* data, dGeomID a, dGeomID b);
    void Near(dGeomID a, dGeomID b);
    // Joins the n contacts in `contacts` (between ga and gb, in that order) to the solver.
    void AddContacts(const GeomRecord& ga, const GeomRecord& gb, int n, dBodyID jointA, dBodyID jointB);
    // The share (0 to 1) of rolling friction a body's geom gets where it touches a part on a rim.
    double RimRollingShare(const GeomRecord& g) const;
    dJointGroupID ContactGroup();
    // Empties the groups in use once the solver has run on their joints.
    void EmptyGroups();
    double DeepestOf(int n) const;

    WorldState& state;
    SleepingPass& sleepingPass;
    TriggerPass& triggerPass;
    // Contact joints go into groups of at most kJointsPerGroup: emptying a larger group makes ODE
    // allocate a list of its joints at every step.
    std::vector<dJointGroupID> contactGroups;
    std::size_t groupInUse = 0;
    int jointsInGroup = 0;
    // Contact points joined in the current step.
    int contactCount = 0;
    // The points of the pair at hand, as the pass (and the passes it calls) collides them.
    dContact contacts[kMaxContacts];
};

}  // namespace platform::physics_detail
