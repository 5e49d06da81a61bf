#pragma once
// The sleeping pass of the step (inside the physics world, shared by its sources only; the rules are
// in Sleeping.cpp): bodies still for long enough fall asleep, a sleeper that an awake body disturbs
// wakes, and the woken get their contacts with what stays still.

#include <vector>

#include "platform/physics/PhysicsRecords.h"

namespace platform::physics_detail {

struct ContactPass;

struct SleepingPass {
    SleepingPass(WorldState& s, ContactPass& contacts);

    // Puts the bodies that have been still for long enough to sleep.
    void FallAsleep();
    // Whether something lies under the body's centre of mass, within its reach.
    bool Supported(const BodyRecord& record);
    // Notes a point the body touches, for HeldAllAround at the next step.
    void NoteSupport(BodyRecord& record, const dReal* point);
    // Whether the points it touched in the last step lie all around its centre of mass.
    static bool HeldAllAround(BodyRecord& record);
    // Two axes across gravity, for NoteSupport, and gravity's direction; set at the start of each step.
    void SupportAxes();
    // For a cylinder, the sine of the angle between its axis and level (0 standing on its rim, 1 lying
    // flat); -1 for any other shape.
    double AxisFromLevel(const GeomRecord& g) const;
    // Whether the body is a lone cylinder that stood on its rim on one fixed part, touching nothing
    // else, at the step before.
    bool StandsAloneOnItsRim(const BodyRecord& record) const;
    // Wakes a sleeper during the contact pass, noting its start.
    void Wake(BodyRecord& record);
    // Whether an awake body (its geom `mover`) touching a sleeper at the n points of the contact pass
    // wakes it.
    bool Disturbs(const GeomRecord& mover, const BodyRecord& sleeper, int n) const;
    // Contacts of the bodies woken during the contact pass with what stays still this step.
    void WokenContacts();
    static void WokenCallback(void* data, dGeomID a, dGeomID b);

    WorldState& state;
    ContactPass& contactPass;
    double supportAcross[3] = {1, 0, 0};
    double supportAhead[3] = {0, 0, 1};
    double supportDown[3] = {0, -1, 0};
    std::vector<BodyRecord*> woken;
    BodyRecord* wokenInContact = nullptr;
};

}  // namespace platform::physics_detail
