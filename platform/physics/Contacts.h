#pragma once
// The contact pass of the step (inside the physics world, shared by its sources only): the pairs
// that the broad phase (BroadPhase.h) finds, their points spread and joined to the solver as contact joints,
// in groups emptied after the solver has run.

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/physics/BroadPhase.h"
#include "platform/physics/PhysicsRecords.h"

namespace platform::physics_detail {

struct SleepingPass;
struct TriggerPass;
class WorkerPool;

struct ContactPass {
    ContactPass(WorldState& s, SleepingPass& sleeping, TriggerPass& triggers)
        : state(s), sleepingPass(sleeping), triggerPass(triggers) {}

    // For dSpaceCollide, with this pass as its data.
    static void NearCallback(void* data, dGeomID a, dGeomID b);
    // The points of a pair tested ahead (CollideOnWorkers): `count` of them from `first` in
    // testedPoints; a count below zero: not tested.
    struct Tested {
        int first;
        int count;
    };
    // The pair's contacts: `ahead`, when given and tested, holds its points.
    void Near(dGeomID a, dGeomID b, const Tested* ahead = nullptr);
    // The pass over the broad phase's pairs, their contact tests run on the workers first: the same
    // joints in the same order as the broad phase calling Near pair by pair (which it falls back to
    // when the pairs outgrow the storage).
    void CollideOnWorkers(BroadPhase& broadPhase, WorkerPool& workers);
    // Grows the storage of the pairs tested ahead (outside the step, as geoms are made).
    void Reserve(std::size_t geomCount);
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
    // The pairs of CollideOnWorkers and their tests. The points are kept in one block per chunk of
    // pairs; a pair whose points do not fit in its chunk's block is left to Near.
    std::vector<BroadPhase::PairFound> pairsFound;
    std::vector<Tested> tested;
    std::unique_ptr<dContactGeom[]> testedPoints;
    std::size_t testedPointCapacity = 0;
};

}  // namespace platform::physics_detail
