// The contacts of the moving kinematic bodies: each is put where it ends the step, collided with the
// dynamic bodies there, and put back; the overlap it will have travelled into is taken off each point,
// so that it pushes what it reaches during the step instead of passing into it.
#include <algorithm>

#include "platform/physics/Contacts.h"
#include "platform/physics/KinematicContacts.h"
#include "platform/physics/Sleeping.h"

namespace platform::physics_detail {

void KinematicPass::KinematicContacts(float dt) {
    stepLength = dt;
    for (auto& b : state.bodies) {
        BodyRecord& record = *b;
        if (!record.inSimulation || !record.movingKinematic)
            continue;
        // Where it will be at the end of the step: a body it reaches during the step is in contact
        // from the start, so that the kinematic body pushes it instead of passing into it.
        const Vector3 start = ToVector(dBodyGetPosition(record.body));
        dQuaternion startTurn;
        dBodyCopyQuaternion(record.body, startTurn);
        dBodySetPosition(record.body, record.endOrigin.x, record.endOrigin.y, record.endOrigin.z);
        dQuaternion endTurn;
        FromQuaternion(record.endRotation, endTurn);
        dBodySetQuaternion(record.body, endTurn);
        kinematicInContact = &record;
        for (GeomRecord* g : record.geoms)
            if (!g->trigger)
                dSpaceCollide2(g->geom, reinterpret_cast<dGeomID>(state.space), this, &KinematicCallback);
        kinematicInContact = nullptr;
        dBodySetPosition(record.body, start.x, start.y, start.z);
        dBodySetQuaternion(record.body, startTurn);
    }
}

void KinematicPass::KinematicCallback(void* data, dGeomID a, dGeomID b) {
    auto& pass = *static_cast<KinematicPass*>(data);
    BodyRecord& mover = *pass.kinematicInContact;
    GeomRecord *ga, *gb;
    if (!OwnPair(a, b, &mover, ga, gb) || gb->body == nullptr)
        return;
    dBodyID other = gb->body->body;
    if (dBodyIsKinematic(other))
        return;
    dContact* contacts = pass.contactPass.contacts;
    const int n = Collide(ga->geom, gb->geom, kMaxContacts, &contacts[0].geom, sizeof(dContact));
    if (n <= 0)
        return;
    if (!dBodyIsEnabled(other))
        pass.sleepingPass.Wake(*gb->body);
    // The sweep judges the other body's end pose against the mover where it will be.
    gb->body->NoteTouch(ga, pass.contactPass.DeepestOf(n));
    // The overlap at the end pose less what the mover travels toward the other body in the step: the
    // overlap there is now, or nothing when they only meet during the step.
    for (int i = 0; i < n; ++i) {
        dContactGeom& c = contacts[i].geom;
        dVector3 velocity;
        dBodyGetPointVel(mover.body, c.pos[0], c.pos[1], c.pos[2], velocity);
        const double toward =
            -(velocity[0] * c.normal[0] + velocity[1] * c.normal[1] + velocity[2] * c.normal[2]);
        c.depth = std::max(0.0, c.depth - std::max(0.0, toward) * pass.stepLength);
    }
    pass.contactPass.AddContacts(*ga, *gb, n, mover.body, other);
}

}  // namespace platform::physics_detail
