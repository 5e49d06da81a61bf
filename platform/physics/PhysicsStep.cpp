// The step: transforms and kinematic targets into the bodies, the sweep of fast bodies, contacts,
// ODE's step, and the bodies back into their transforms.
#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace platform {

using namespace physics_detail;

namespace {

// ODE empties a joint group of up to 1024 joints without allocating.
constexpr int kJointsPerGroup = 1024;
// A contact's error reduction and softness.
constexpr double kContactErp = 0.25;
constexpr double kContactCfm = 1e-5;

}  // namespace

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
        const bool moved = position != record.writtenPosition || rotation != record.writtenRotation;
        if (moved) {
            SetBodyPose(record, position, rotation);
            record.writtenPosition = position;
            record.writtenRotation = rotation;
            dBodyEnable(record.body);
        }
        record.movingKinematic = false;
        if (!rb._hasTargetPosition && !rb._hasTargetRotation) {
            if (rb._isKinematic) {
                dBodySetLinearVel(record.body, 0, 0, 0);
                dBodySetAngularVel(record.body, 0, 0, 0);
            }
            continue;
        }
        const Vector3 targetPosition = rb._hasTargetPosition ? rb._targetPosition : position;
        const Quaternion targetRotation = rb._hasTargetRotation ? rb._targetRotation : rotation;
        if (!rb._isKinematic) {
            SetBodyPose(record, targetPosition, targetRotation);
            dBodyEnable(record.body);
            continue;
        }
        // Velocities that carry the body origin from its pose to the target over the step.
        const Vector3 from = ToVector(dBodyGetPosition(record.body));
        const Vector3 to = targetPosition + targetRotation * record.centerOfMass;
        const Vector3 velocity = (to - from) / dt;
        Quaternion delta = targetRotation * glm::inverse(rotation);
        if (delta.w < 0.0f)
            delta = -delta;
        const float sinHalf = glm::length(Vector3(delta.x, delta.y, delta.z));
        Vector3 angular(0.0f);
        if (sinHalf > 1e-7f) {
            const float angle = 2.0f * std::atan2(sinHalf, delta.w);
            angular = Vector3(delta.x, delta.y, delta.z) / sinHalf * (angle / dt);
        }
        dBodySetLinearVel(record.body, velocity.x, velocity.y, velocity.z);
        dBodySetAngularVel(record.body, angular.x, angular.y, angular.z);
        record.movingKinematic = glm::dot(velocity, velocity) > 0.0f || glm::dot(angular, angular) > 0.0f;
    }
}

void PhysicsWorld::Impl::NearCallback(void* data, dGeomID a, dGeomID b) {
    static_cast<Impl*>(data)->Near(a, b);
}

void PhysicsWorld::Impl::Near(dGeomID a, dGeomID b) {
    auto* ga = static_cast<GeomRecord*>(dGeomGetData(a));
    auto* gb = static_cast<GeomRecord*>(dGeomGetData(b));
    if (ga->trigger || gb->trigger) {
        if (!(ga->trigger && gb->trigger))
            NearTrigger(ga->trigger ? *ga : *gb, ga->trigger ? *gb : *ga);
        return;
    }
    dBodyID ba = dGeomGetBody(a);
    dBodyID bb = dGeomGetBody(b);
    const bool dynA = ba != nullptr && !dBodyIsKinematic(ba);
    const bool dynB = bb != nullptr && !dBodyIsKinematic(bb);
    if (!dynA && !dynB)
        return;
    const bool awakeA = dynA && dBodyIsEnabled(ba);
    const bool awakeB = dynB && dBodyIsEnabled(bb);
    if (!awakeA && !awakeB) {
        // Two sleepers, or a sleeper on something fixed: nothing to solve, unless a moving
        // kinematic body (the pusher) reaches it.
        const bool pushA = ba != nullptr && !dynA && ga->body->movingKinematic;
        const bool pushB = bb != nullptr && !dynB && gb->body->movingKinematic;
        if (!pushA && !pushB)
            return;
    }
    const int n = dCollide(a, b, kMaxContacts, &contacts[0].geom, sizeof(dContact));
    if (n <= 0)
        return;
    if (dynA && !awakeA)
        dBodyEnable(ba);
    if (dynB && !awakeB)
        dBodyEnable(bb);
    // A kinematic body at rest acts as fixed ground: joined to it, resting bodies would share an
    // island with a body that never sleeps and so never sleep themselves.
    dBodyID jointA = dynA || (ba != nullptr && ga->body->movingKinematic) ? ba : nullptr;
    dBodyID jointB = dynB || (bb != nullptr && gb->body->movingKinematic) ? bb : nullptr;
    const double mu = 0.5 * (double(ga->friction) + gb->friction);
    const double bounce = std::max(ga->bounciness, gb->bounciness);
    for (int i = 0; i < n; ++i) {
        dContact& c = contacts[i];
        c.surface.mode = dContactApprox1 | dContactSoftERP | dContactSoftCFM;
        c.surface.mu = mu;
        c.surface.soft_erp = kContactErp;
        c.surface.soft_cfm = kContactCfm;
        if (bounce > 0.0) {
            c.surface.mode |= dContactBounce;
            c.surface.bounce = bounce;
            c.surface.bounce_vel = 0.2;
        }
        dJointID joint = dJointCreateContact(world, ContactGroup(), &c);
        dJointAttach(joint, jointA, jointB);
    }
    contactCount += n;
}

dJointGroupID PhysicsWorld::Impl::ContactGroup() {
    if (jointsInGroup == kJointsPerGroup) {
        jointsInGroup = 0;
        if (++groupInUse == contactGroups.size())
            contactGroups.push_back(dJointGroupCreate(0));
    }
    ++jointsInGroup;
    return contactGroups[groupInUse];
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
                const Vector3 position = rb._hasTargetPosition ? rb._targetPosition : record.writtenPosition;
                const Quaternion rotation =
                    rb._hasTargetRotation ? rb._targetRotation : record.writtenRotation;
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
        rb._hasTargetPosition = rb._hasTargetRotation = false;
        if (!dBodyIsEnabled(record.body))
            continue;
        Transform& t = rb.GetTransform();
        const Quaternion rotation = NormalizeOrIdentity(ToQuaternion(dBodyGetQuaternion(record.body)));
        const Vector3 position = ToVector(dBodyGetPosition(record.body)) - rotation * record.centerOfMass;
        t.SetPositionAndRotation(position, rotation);
        record.writtenPosition = t.Position();
        record.writtenRotation = t.Rotation();
    }
}
void PhysicsWorld::Impl::Step(float dt) {
    stepping = true;
    SyncIn(dt);
    if (owner._continuousCollision)
        SweepFastBodies(dt);
    contactCount = 0;
    pairsNow.clear();
    dSpaceCollide(space, this, &NearCallback);
    dRandSetSeed(randomSeed);
    dWorldQuickStep(world, dt);
    randomSeed = dRandGetSeed();
    for (std::size_t i = 0; i <= groupInUse; ++i)
        dJointGroupEmpty(contactGroups[i]);
    groupInUse = 0;
    jointsInGroup = 0;
    WriteBack();
    FindEnters();
    stepping = false;
    SendEnters();
}

}  // namespace platform
