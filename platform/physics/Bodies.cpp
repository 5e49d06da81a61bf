// Rigid bodies: their bodies in ODE (settings, pose, mass from the colliders they gather), and the
// Rigidbody members that reach into the world.
#include <algorithm>

#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace platform {

using namespace physics_detail;

namespace {

// Goes through ODE's own quaternion because dRfromQ fills the padded 3 by 4 layout of dMatrix3
// that dMassRotate expects.
void ToMatrix(const Quaternion& q, dMatrix3 out) {
    dQuaternion dq;
    physics_detail::FromQuaternion(q, dq);
    dRfromQ(out, dq);
}

}  // namespace

// The ODE body keeps a raw pointer to its record. That pointer stays valid while `bodies` grows,
// because the record lives on the heap and only its unique_ptr moves. Pose, colliders and mass are
// not set until Enter.
PhysicsWorld::Impl::BodyRecord& PhysicsWorld::Impl::CreateRecord(Rigidbody& rb) {
    auto record = std::make_unique<BodyRecord>();
    record->rigidbody = &rb;
    record->body = dBodyCreate(world);
    dBodySetData(record->body, record.get());
    record->geoms.reserve(2);
    bodies.push_back(std::move(record));
    return *bodies.back();
}

// The geoms outlive the body, so their links to the record and to the ODE body are cut before
// either goes. Removing the record comes last; the reference must not be used after it.
void PhysicsWorld::Impl::DestroyRecord(BodyRecord& record) {
    for (GeomRecord* g : record.geoms) {
        g->body = nullptr;
        dGeomSetBody(g->geom, nullptr);
        g->dirty = true;
    }
    record.geoms.clear();
    dBodyDestroy(record.body);
    RemoveRecord(bodies, record);
}

void PhysicsWorld::Impl::ApplyBodySettings(BodyRecord& record) {
    Rigidbody& rb = *record.rigidbody;
    // ODE's own idle detection is switched off, so it does not put bodies to sleep by itself.
    dBodySetAutoDisableFlag(record.body, 0);
    if (rb._isKinematic) {
        dBodySetKinematic(record.body);
    } else {
        dBodySetDynamic(record.body);
        // Dynamic mode brings back the mass ODE last stored, which may be out of date, so a new
        // computation is requested.
        record.massDirty = true;
    }
    dBodySetGravityMode(record.body, rb._useGravity ? 1 : 0);
    ApplyDamping(record);
}

// With a step of 0.02 and a drag of 5 the scale is 1 - 1 / 1.1, about 0.09, so about 91% of the
// velocity is left after one step. For any finite drag the scale stays below 1, so damping slows a
// body but cannot reverse it.
void PhysicsWorld::Impl::ApplyDamping(BodyRecord& record) {
    const double dt = owner._engine.Time().fixedDeltaTime;
    const Rigidbody& rb = *record.rigidbody;
    // ODE scales the velocity by (1 - scale) per step; drag d removes about d × dt per step.
    dBodySetLinearDamping(record.body, 1.0 - 1.0 / (1.0 + dt * std::max(rb._drag, 0.0f)));
    dBodySetAngularDamping(record.body, 1.0 - 1.0 / (1.0 + dt * std::max(rb._angularDrag, 0.0f)));
}

// Puts the body where its transform is, keeping its velocities.
void PhysicsWorld::Impl::PlaceBodyAtTransform(BodyRecord& record) {
    const Transform& t = record.rigidbody->GetTransform();
    const Vector3 position = t.Position();
    const Quaternion rotation = t.Rotation();
    SetBodyPose(record, position, rotation);
    record.writtenPosition = position;
    record.writtenRotation = rotation;
}

// ODE places a body by its centre of mass, the scene by the object's origin, so the rotated offset
// is added. With the object at (0, 1, 0), a centre of (0, 0.5, 0) and a quarter turn about z, the
// offset becomes (-0.5, 0, 0) and the body goes to (-0.5, 1, 0). UpdateMass does the reverse to
// find the object again.
void PhysicsWorld::Impl::SetBodyPose(BodyRecord& record, const Vector3& objectPosition,
                                     const Quaternion& rotation) {
    const Vector3 origin = objectPosition + rotation * record.centerOfMass;
    dBodySetPosition(record.body, origin.x, origin.y, origin.z);
    dQuaternion q;
    FromQuaternion(rotation, q);
    dBodySetQuaternion(record.body, q);
}

// The order matters: the mass needs the gathered geoms, and the pose needs the centre of mass that
// UpdateMass finds. The velocities come from the Rigidbody's stored fields, where Leave or a
// setter put them.
void PhysicsWorld::Impl::Enter(BodyRecord& record) {
    Rigidbody& rb = *record.rigidbody;
    record.inSimulation = true;
    ApplyBodySettings(record);
    GatherGeoms(record);
    UpdateMass(record);
    PlaceBodyAtTransform(record);
    dBodySetLinearVel(record.body, rb._velocity.x, rb._velocity.y, rb._velocity.z);
    dBodySetAngularVel(record.body, rb._angularVelocity.x, rb._angularVelocity.y, rb._angularVelocity.z);
    dBodyEnable(record.body);
}

void PhysicsWorld::Impl::Leave(BodyRecord& record) {
    Rigidbody& rb = *record.rigidbody;
    // Saves the live velocities so that the getters can still answer outside the simulation and
    // Enter can restore them.
    rb._velocity = ToVector(dBodyGetLinearVel(record.body));
    rb._angularVelocity = ToVector(dBodyGetAngularVel(record.body));
    // Its colliders stay as static ones while their objects are active; those leaving with it (its
    // object switched off) stay on the ODE body, as Detach keeps them.
    for (GeomRecord* g : record.geoms) {
        g->body = nullptr;
        if (g->collider->GetGameObject().ActiveInHierarchy() && g->collider->Enabled())
            dGeomSetBody(g->geom, nullptr);
        g->dirty = true;
    }
    record.geoms.clear();
    record.inSimulation = false;
    record.movingKinematic = false;
    dBodyDisable(record.body);
    // Pending move targets are dropped, so an old one cannot act after the body enters again.
    rb._hasTargetPosition = rb._hasTargetRotation = false;
    // A collider further up that had been shadowed by this body takes these colliders back.
    rb.GetGameObject().GetComponentsInChildren(treeColliders, true);
    for (Collider* c : treeColliders)
        if (c->_link.InSimulation())
            AttachGeom(*c->_link.Record());
}

// Takes in every collider in the body's tree that belongs to it.
void PhysicsWorld::Impl::GatherGeoms(BodyRecord& record) {
    Rigidbody& rb = *record.rigidbody;
    rb.GetGameObject().GetComponentsInChildren(treeColliders, true);
    // `treeColliders` is a shared buffer that Leave fills too, so nothing called inside this loop
    // may refill it.
    for (Collider* c : treeColliders) {
        GeomRecord* g = c->_link.Record();
        // Besides colliders that are not simulated, this skips those that belong to another body,
        // such as a Rigidbody further down the tree.
        if (g == nullptr || !g->inSimulation || c->AttachedRigidbody() != &rb)
            continue;
        AttachGeom(*g);
    }
}

// Rebuilds mass, inertia and centre of mass from the attached solid geoms, in the object's frame.
// Each shape first gets a mass equal to its volume, as if of density 1, and the sum is then scaled
// to the Rigidbody's mass: volumes 1 and 3 with a mass of 8 count as 2 and 6. The same pass finds
// `thinHalf` and `reach`.
void PhysicsWorld::Impl::UpdateMass(BodyRecord& record) {
    record.massDirty = false;
    Rigidbody& rb = *record.rigidbody;
    const float total = std::max(rb._mass, 1e-6f);
    dMass mass;
    dMassSetZero(&mass);
    double volume = 0.0;
    record.thinHalf = 0.0f;
    float farthest = 0.0f;
    for (GeomRecord* g : record.geoms) {
        // Triggers add no mass and do not count for `thinHalf` or `reach`, but the last loop still
        // places them.
        if (g->trigger)
            continue;
        RefreshGeomFrame(record, *g);
        const ShapeInWorldUnits s = MeasureShape(*g->collider, g->builtScale);
        const float thin = ThinHalf(g->shape, s);
        // Zero stands for "nothing measured yet"; a plain minimum would stay at 0 for good.
        record.thinHalf = record.thinHalf == 0.0f ? thin : std::min(record.thinHalf, thin);
        farthest = std::max(farthest, glm::length(g->massPosition) + BoundingRadius(g->shape, s));
        // A shape without volume cannot be given a mass, but it has already counted for `thinHalf`
        // and `farthest`.
        if (s.volume <= 0.0)
            continue;
        dMass part;
        switch (g->shape) {
            case ColliderShape::Box:
                dMassSetBoxTotal(&part, s.volume, s.box.x, s.box.y, s.box.z);
                break;
            case ColliderShape::Sphere:
                dMassSetSphereTotal(&part, s.volume, s.radius);
                break;
            case ColliderShape::Capsule:
                // Direction 3 is ODE's z axis, along which its capsules and cylinders lie;
                // `massRotation` turns the part from there.
                dMassSetCapsuleTotal(&part, s.volume, 3, s.radius, s.length);
                break;
            case ColliderShape::Cylinder:
                dMassSetCylinderTotal(&part, s.volume, 3, s.radius, s.length);
                break;
        }
        dMatrix3 r;
        ToMatrix(g->massRotation, r);
        // Rotation comes before translation because dMassRotate turns about the origin; the other
        // way round, it would swing the shifted part to a different place.
        dMassRotate(&part, r);
        dMassTranslate(&part, g->massPosition.x, g->massPosition.y, g->massPosition.z);
        dMassAdd(&mass, &part);
        volume += s.volume;
    }
    if (volume <= 0.0) {
        // With no solid volume there is nothing to scale, and ODE needs a positive mass, so the
        // body gets that of a sphere of radius 0.5. Its inertia is 0.4 × 0.25 = 0.1 times the
        // mass.
        dMassSetSphereTotal(&mass, total, 0.5);
    } else {
        dMassAdjust(&mass, total);
    }
    const Vector3 computed = ToVector(mass.c);
    const Vector3 com = rb._customCenterOfMass ? rb._centerOfMass : computed;
    // `farthest` is measured from the object's origin, so adding the centre's distance gives an
    // upper bound as seen from the centre. It can be generous: a sphere of radius 0.5 lying 1
    // away, with the centre of mass in its middle, gives 2.5.
    record.reach = farthest + glm::length(com);
    dMassTranslate(&mass, -com.x, -com.y, -com.z);
    // ODE wants the centre of mass at the body's origin. A custom centre, or rounding, leaves a
    // remainder after the shift; it is cleared, while the inertia stays the one about the chosen
    // point.
    mass.c[0] = mass.c[1] = mass.c[2] = 0.0;
    dBodySetMass(record.body, &mass);
    // dBodySetMass gives the body a finite mass again, which would end its kinematic state.
    if (rb._isKinematic)
        dBodySetKinematic(record.body);
    if (com != record.centerOfMass) {
        // The body origin moves with the centre of mass; the object stays where it is.
        const Quaternion rotation = ToQuaternion(dBodyGetQuaternion(record.body));
        // Works with the old centre, so it has to run before `centerOfMass` is overwritten.
        const Vector3 objectPosition =
            ToVector(dBodyGetPosition(record.body)) - rotation * record.centerOfMass;
        record.centerOfMass = com;
        SetBodyPose(record, objectPosition, rotation);
    }
    // Geom offsets are relative to the body's origin, so they are set after the centre of mass is
    // settled.
    for (GeomRecord* g : record.geoms)
        ApplyGeomOffset(record, *g);
}
// The getters are used for the velocities because a simulated body has its live ones in ODE. The
// link and any pending move targets are not copied, so the new component starts without a body.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      _mass(other._mass),
      _isKinematic(other._isKinematic),
      _useGravity(other._useGravity),
      _drag(other._drag),
      _angularDrag(other._angularDrag),
      _velocity(other.Velocity()),
      _angularVelocity(other.AngularVelocity()),
      _centerOfMass(other._centerOfMass),
      _customCenterOfMass(other._customCenterOfMass) {}

void Rigidbody::OnEnable() {
    _link.Join(*this);
}

void Rigidbody::OnDisable() {
    _link.Leave();
}

void Rigidbody::SetMass(float mass) {
    // Zero, negative and NaN all fail the comparison and become 1e-6. ODE gets the new mass at the
    // next UpdateMass.
    _mass = mass > 0.0f ? mass : 1e-6f;
    if (_link.Record() != nullptr)
        _link.Record()->massDirty = true;
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (_isKinematic == kinematic)
        return;
    _isKinematic = kinematic;
    if (!_link.InSimulation())
        return;
    // ODE keeps moving a kinematic body by whatever velocity it has, so the old motion is stopped
    // here.
    if (kinematic) {
        dBodySetLinearVel(_link.Record()->body, 0, 0, 0);
        dBodySetAngularVel(_link.Record()->body, 0, 0, 0);
    }
    _link.World()->_impl->ApplyBodySettings(*_link.Record());
    // ApplyBodySettings has just marked the mass dirty; computing it now means the body does not
    // enter a step with the old one.
    if (!kinematic)
        _link.World()->_impl->UpdateMass(*_link.Record());
    dBodyEnable(_link.Record()->body);
}

void Rigidbody::SetUseGravity(bool use) {
    _useGravity = use;
    if (_link.Record() != nullptr) {
        dBodySetGravityMode(_link.Record()->body, use ? 1 : 0);
        // A sleeping body has to wake for the change to show, while a record outside the
        // simulation must stay disabled.
        if (_link.Record()->inSimulation)
            dBodyEnable(_link.Record()->body);
    }
}

void Rigidbody::SetDrag(float drag) {
    // A negative drag would speed the body up, so it is cut to 0.
    _drag = std::max(drag, 0.0f);
    if (_link.Record() != nullptr)
        _link.World()->_impl->ApplyDamping(*_link.Record());
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = std::max(drag, 0.0f);
    if (_link.Record() != nullptr)
        _link.World()->_impl->ApplyDamping(*_link.Record());
}

// ODE changes the velocity as it steps, so the stored field can be stale while the body is
// simulated.
Vector3 Rigidbody::Velocity() const {
    if (_link.InSimulation())
        return ToVector(dBodyGetLinearVel(_link.Record()->body));
    return _velocity;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    _velocity = velocity;
    // For a simulated kinematic body only the stored value changes.
    if (!_link.InSimulation() || _isKinematic)
        return;
    dBodySetLinearVel(_link.Record()->body, velocity.x, velocity.y, velocity.z);
    // Setting a zero velocity does not wake a sleeping body.
    if (velocity != Vector3(0.0f))
        dBodyEnable(_link.Record()->body);
}

Vector3 Rigidbody::AngularVelocity() const {
    if (_link.InSimulation())
        return ToVector(dBodyGetAngularVel(_link.Record()->body));
    return _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    _angularVelocity = angularVelocity;
    if (!_link.InSimulation() || _isKinematic)
        return;
    dBodySetAngularVel(_link.Record()->body, angularVelocity.x, angularVelocity.y, angularVelocity.z);
    if (angularVelocity != Vector3(0.0f))
        dBodyEnable(_link.Record()->body);
}

// A custom centre wins, even outside the simulation; without one the answer there is zero. Inside,
// a pending mass change is worked in first, so the result matches the current colliders.
Vector3 Rigidbody::CenterOfMass() const {
    if (_customCenterOfMass)
        return _centerOfMass;
    if (!_link.InSimulation())
        return Vector3(0.0f);
    if (_link.Record()->massDirty)
        _link.World()->_impl->UpdateMass(*_link.Record());
    return _link.Record()->centerOfMass;
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    _centerOfMass = local;
    _customCenterOfMass = true;
    // Done at once because UpdateMass also moves ODE's body origin and the geom offsets, which
    // keeps the object where it is.
    if (_link.InSimulation())
        _link.World()->_impl->UpdateMass(*_link.Record());
}

void Rigidbody::ResetCenterOfMass() {
    _customCenterOfMass = false;
    _centerOfMass = Vector3(0.0f);
    if (_link.InSimulation())
        _link.World()->_impl->UpdateMass(*_link.Record());
}

// ODE sums forces until its next step and then clears them, so a lasting push needs a call for
// every step. A zero force returns early and leaves a sleeping body asleep.
void Rigidbody::AddForce(const Vector3& force) {
    if (!_link.InSimulation() || _isKinematic || force == Vector3(0.0f))
        return;
    dBodyEnable(_link.Record()->body);
    dBodyAddForce(_link.Record()->body, force.x, force.y, force.z);
}

void Rigidbody::AddTorque(const Vector3& torque) {
    if (!_link.InSimulation() || _isKinematic || torque == Vector3(0.0f))
        return;
    dBodyEnable(_link.Record()->body);
    dBodyAddTorque(_link.Record()->body, torque.x, torque.y, torque.z);
}

// Stores the target without moving the transform or the ODE body. A later call replaces a target
// still pending, and Leave discards it.
void Rigidbody::MovePosition(const Vector3& position) {
    _targetPosition = position;
    _hasTargetPosition = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    _targetRotation = NormalizeOrIdentity(rotation);
    _hasTargetRotation = true;
}

bool Rigidbody::IsSleeping() const {
    if (!_link.InSimulation())
        return true;
    return !dBodyIsEnabled(_link.Record()->body);
}

void Rigidbody::WakeUp() {
    if (_link.InSimulation())
        dBodyEnable(_link.Record()->body);
}

void Rigidbody::Sleep() {
    if (!_link.InSimulation() || _isKinematic)
        return;
    // With the velocities cleared, a later WakeUp starts from rest instead of resuming the old
    // motion.
    dBodySetLinearVel(_link.Record()->body, 0, 0, 0);
    dBodySetAngularVel(_link.Record()->body, 0, 0, 0);
    dBodyDisable(_link.Record()->body);
}

}  // namespace platform
