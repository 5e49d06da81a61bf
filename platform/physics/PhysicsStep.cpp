// The step: transforms and kinematic targets into the bodies, sleeping, the contact passes, ODE's
// step, the sweep of fast bodies, and the bodies back into their transforms.
#include <cmath>

#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace platform {

using namespace physics_detail;

// Geoms go first: a frame that changed marks its body's mass dirty, and the second loop then
// updates the mass before it derives any pose or velocity from `centerOfMass`.
void PhysicsWorld::Impl::SyncIn(float dt) {
    for (auto& g : geoms) {
        GeomRecord& record = *g;
        if (!record.inSimulation)
            continue;
        if (record.collider->GetGameObject().Layer() != record.layer)
            ApplyLayer(record);
        if (record.body == nullptr) {
            RefreshStaticGeom(record, false);
        } else if (RefreshGeomFrame(*record.body, record)) {
            record.body->massDirty = true;
        }
    }
    for (auto& b : bodies) {
        BodyRecord& record = *b;
        if (!record.inSimulation)
            continue;
        if (record.massDirty)
            UpdateMass(record);
        Rigidbody& rb = *record.rigidbody;
        const Transform& t = rb.GetTransform();
        const Vector3 position = t.Position();
        const Quaternion rotation = t.Rotation();
        // Exact comparison works because WriteBack stores what it reads back from the transform,
        // rounding included: any difference is a change made outside the step. The body is then
        // moved and woken.
        const bool moved = position != record.writtenPosition || rotation != record.writtenRotation;
        if (moved) {
            SetBodyPose(record, position, rotation);
            record.writtenPosition = position;
            record.writtenRotation = rotation;
            dBodyEnable(record.body);
        }
        record.movingKinematic = false;
        // A kinematic body without a target is held at zero velocity, or the world step would
        // carry it on at whatever speed it had left.
        if (!rb._hasTargetPosition && !rb._hasTargetRotation) {
            if (rb._isKinematic) {
                dBodySetLinearVel(record.body, 0, 0, 0);
                dBodySetAngularVel(record.body, 0, 0, 0);
            }
            continue;
        }
        const Vector3 targetPosition = rb._hasTargetPosition ? rb._targetPosition : position;
        const Quaternion targetRotation = rb._hasTargetRotation ? rb._targetRotation : rotation;
        // A dynamic body jumps to its target at once, with no velocity derived from the distance.
        if (!rb._isKinematic) {
            SetBodyPose(record, targetPosition, targetRotation);
            dBodyEnable(record.body);
            continue;
        }
        // Velocities that carry the body origin from its pose to the target over the step.
        const Vector3 from = ToVector(dBodyGetPosition(record.body));
        // ODE's origin is the centre of mass, so the target gets the turned offset too. With no
        // turn, target (1, 0, 0) and centre (0, 0.1, 0) give (1, 0.1, 0); from (0.9, 0.1, 0) with
        // dt 0.02 that is 5 units/s along x.
        const Vector3 to = targetPosition + targetRotation * record.centerOfMass;
        const Vector3 velocity = (to - from) / dt;
        Quaternion delta = targetRotation * glm::inverse(rotation);
        // q and -q are the same turn; a non-negative w picks the shorter way round, at most half a
        // turn. Without it a turn of 30° could come out as 330° the other way.
        if (delta.w < 0.0f)
            delta = -delta;
        const float sinHalf = glm::length(Vector3(delta.x, delta.y, delta.z));
        Vector3 angular(0.0f);
        // Below this there is no usable axis, and dividing by `sinHalf` could blow up; the spin
        // stays zero.
        if (sinHalf > 1e-7f) {
            // A quarter turn about y has w = y = 0.707: atan2 gives π/4, the angle is π/2, and
            // with dt 0.02 the spin is 78.5 rad/s about y.
            const float angle = 2.0f * std::atan2(sinHalf, delta.w);
            angular = Vector3(delta.x, delta.y, delta.z) / sinHalf * (angle / dt);
        }
        dBodySetLinearVel(record.body, velocity.x, velocity.y, velocity.z);
        dBodySetAngularVel(record.body, angular.x, angular.y, angular.z);
        record.movingKinematic = glm::dot(velocity, velocity) > 0.0f || glm::dot(angular, angular) > 0.0f;
        record.endOrigin = to;
        record.endRotation = targetRotation;
    }
}

void PhysicsWorld::Impl::NoteStarts() {
    for (auto& b : bodies) {
        BodyRecord& record = *b;
        // Read before the next line clears the count, which still holds the touches of the step
        // before.
        record.touchedMore = record.touchingCount > 1;
        record.touchingCount = 0;
        record.aroundCount = 0;
        record.underCentre = false;
        record.wokenThisStep = false;
        record.moved = false;
        record.atAnEdge = false;
        record.started =
            record.inSimulation && !record.rigidbody->_isKinematic && dBodyIsEnabled(record.body);
        if (!record.started)
            continue;
        dCopyVector3(record.startPosition, dBodyGetPosition(record.body));
        dBodyCopyQuaternion(record.body, record.startTurn);
    }
}

void PhysicsWorld::Impl::WriteBack() {
    for (auto& b : bodies) {
        BodyRecord& record = *b;
        if (!record.inSimulation)
            continue;
        Rigidbody& rb = *record.rigidbody;
        if (rb._isKinematic) {
            if (rb._hasTargetPosition || rb._hasTargetRotation) {
                Transform& t = rb.GetTransform();
                // Whichever half has no target keeps the pose last written.
                const Vector3 position = rb._hasTargetPosition ? rb._targetPosition : record.writtenPosition;
                const Quaternion rotation =
                    rb._hasTargetRotation ? rb._targetRotation : record.writtenRotation;
                // The exact target replaces wherever the velocities led, so no integration error
                // builds up from step to step.
                SetBodyPose(record, position, rotation);
                dBodySetLinearVel(record.body, 0, 0, 0);
                dBodySetAngularVel(record.body, 0, 0, 0);
                t.SetPositionAndRotation(position, rotation);
                record.writtenPosition = t.Position();
                record.writtenRotation = t.Rotation();
                rb._hasTargetPosition = rb._hasTargetRotation = false;
            }
            continue;
        }
        // Cleared ahead of the awake test, so that a body asleep by now does not jump to the same
        // target again at the next step.
        rb._hasTargetPosition = rb._hasTargetRotation = false;
        if (!dBodyIsEnabled(record.body))
            continue;
        Transform& t = rb.GetTransform();
        const Quaternion rotation = NormalizeOrIdentity(ToQuaternion(dBodyGetQuaternion(record.body)));
        // The reverse of the offset added in SyncIn: from the centre of mass back to the object's
        // origin.
        const Vector3 position = ToVector(dBodyGetPosition(record.body)) - rotation * record.centerOfMass;
        t.SetPositionAndRotation(position, rotation);
        record.writtenPosition = t.Position();
        record.writtenRotation = t.Rotation();
    }
}
// The order matters: NoteStarts runs after SyncIn and FallAsleep, so the start poses include moved
// transforms and leave out bodies no longer enabled, and WriteBack follows the sweep, so
// transforms get the corrected poses.
void PhysicsWorld::Impl::Step(float dt) {
    stepping = true;
    sleepingPass.SupportAxes();
    SyncIn(dt);
    sleepingPass.FallAsleep();
    NoteStarts();
    contactPass.contactCount = 0;
    triggerPass.pairsNow.clear();
    if (contactWorkers.Threads() > 0)
        contactPass.CollideOnWorkers(broadPhase, contactWorkers);
    else
        broadPhase.Collide(&contactPass, &physics_detail::ContactPass::NearCallback, true);
    kinematicPass.KinematicContacts(dt);
    sleepingPass.WokenContacts();
    // The generator is shared by the whole process: this world's seed goes in before the solver
    // draws from it and is taken out again after.
    dRandSetSeed(randomSeed);
    dWorldQuickStep(world, dt);
    randomSeed = dRandGetSeed();
    // Only after the world step, which solves the contact joints held in these groups.
    contactPass.EmptyGroups();
    // The sweep judges the bodies' end poses against the kinematic bodies where they end the step.
    for (auto& b : bodies)
        if (b->inSimulation && b->movingKinematic) {
            dBodySetPosition(b->body, b->endOrigin.x, b->endOrigin.y, b->endOrigin.z);
            dQuaternion q;
            FromQuaternion(b->endRotation, q);
            dBodySetQuaternion(b->body, q);
        }
    if (owner._continuousCollision) {
        sweepPass.SweepMovedBodies();
        sweepPass.PushOut();
    }
    WriteBack();
    triggerPass.FindEnters();
    // Lowered before the listener is called, since Simulate and the thread setters return without
    // effect while it is up.
    stepping = false;
    triggerPass.SendEnters(owner._triggerListener);
}

}  // namespace platform
