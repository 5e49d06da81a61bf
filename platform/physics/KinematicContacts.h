#pragma once
// The contacts of the moving kinematic bodies (the pusher), found at their poses at the end of the
// step (inside the physics world, shared by its sources only).

#include "platform/physics/PhysicsRecords.h"

namespace platform::physics_detail {

struct ContactPass;
struct SleepingPass;

struct KinematicPass {
    KinematicPass(WorldState& s, ContactPass& contacts, SleepingPass& sleeping)
        : state(s), contactPass(contacts), sleepingPass(sleeping) {}

    // Contacts of the moving kinematic bodies, found at their poses at the end of the step.
    void KinematicContacts(float dt);
    static void KinematicCallback(void* data, dGeomID a, dGeomID b);

    WorldState& state;
    ContactPass& contactPass;
    SleepingPass& sleepingPass;
    // The moving kinematic body whose contacts KinematicContacts is finding.
    BodyRecord* kinematicInContact = nullptr;
    float stepLength = 0.0f;
};

}  // namespace platform::physics_detail
