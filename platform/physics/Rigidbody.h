#pragma once
// A rigid body: its object (and the colliders on it and its children) moved by the physics world.

#include <cstdint>

#include "platform/core/Math.h"
#include "platform/physics/WorldLink.h"
#include "platform/scene/Component.h"

namespace platform {

class PhysicsWorld;
namespace physics_detail {
struct BodyRecord;
}

class Rigidbody : public Component {
public:
    Rigidbody() = default;
    // Copies the settings and velocities; the copy joins the world when it is enabled.
    Rigidbody(const Rigidbody& other);
    PLATFORM_COPYABLE_COMPONENT(Rigidbody)

    // Kilograms; values at or below zero are taken as a small positive mass.
    float Mass() const { return _mass; }
    void SetMass(float mass);
    // A kinematic body is moved only by MovePosition/MoveRotation or its transform, never by forces or
    // contacts, and pushes dynamic bodies out of its way.
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic);
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use);
    // Linear drag, 1/s: the share of the velocity lost per second is about drag × 1 s.
    float Drag() const { return _drag; }
    void SetDrag(float drag);
    // Angular drag, 1/s.
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);

    // World units per second.
    Vector3 Velocity() const;
    void SetVelocity(const Vector3& velocity);
    // Radians per second about world axes.
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& angularVelocity);
    // In the object's local space. Until set, the volume-weighted centre of the colliders.
    Vector3 CenterOfMass() const;
    void SetCenterOfMass(const Vector3& local);
    // Back to the centre computed from the colliders.
    void ResetCenterOfMass();

    // Newtons (world axes), acting over the coming physics step. Wakes the body.
    void AddForce(const Vector3& force);
    // Newton metres (world axes), acting over the coming physics step. Wakes the body.
    void AddTorque(const Vector3& torque);
    // Kinematic: reaches this world position at the end of the coming step, moving at the velocity
    // that takes it there, so bodies along the way are pushed. Dynamic: moves there at the step.
    void MovePosition(const Vector3& position);
    // As MovePosition, for the world rotation.
    void MoveRotation(const Quaternion& rotation);

    // True when the world has put the body to sleep (or it is not in the simulation).
    bool IsSleeping() const;
    void WakeUp();
    void Sleep();

    // The world this body is simulated in, or null while it is disabled or inactive.
    PhysicsWorld* World() const { return _link.World(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend struct physics_detail::BodyRecord;

    float _mass = 1.0f;
    bool _isKinematic = false;
    bool _useGravity = true;
    float _drag = 0.0f;
    float _angularDrag = 0.05f;
    Vector3 _velocity{0.0f};  // kept while out of the simulation
    Vector3 _angularVelocity{0.0f};
    Vector3 _centerOfMass{0.0f};  // the set centre, when _customCenterOfMass
    bool _customCenterOfMass = false;
    bool _hasTargetPosition = false;
    bool _hasTargetRotation = false;
    Vector3 _targetPosition{0.0f};
    Quaternion _targetRotation = IdentityQuaternion();

    physics_detail::WorldLink<physics_detail::BodyRecord> _link;
};

}  // namespace platform
