#pragma once
// Collision shapes. A collider belongs to the rigid body on its object or its nearest parent; without
// one it is static. A trigger detects bodies entering it and never pushes them.

#include "platform/core/Math.h"
#include "platform/physics/WorldLink.h"
#include "platform/scene/Component.h"

namespace platform {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct GeomRecord;
}

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;  // from the ray origin, world units
    Collider* collider = nullptr;
};

enum class ColliderShape { Box, Sphere, Capsule, Cylinder };

class Collider : public Component {
public:
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger);
    // Coulomb friction coefficient; a contact uses the mean of its two colliders.
    float Friction() const { return _friction; }
    void SetFriction(float friction);
    // Restitution 0..1; a contact uses the larger of its two colliders.
    float Bounciness() const { return _bounciness; }
    void SetBounciness(float bounciness);

    // The rigid body on this object or its nearest parent, or null for a static collider.
    Rigidbody* AttachedRigidbody() const;
    // Casts against this collider only, up to maxDistance world units. False when it misses or the
    // collider is not in the simulation.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

    virtual ColliderShape Shape() const = 0;

protected:
    Collider() = default;
    // Copies the settings; the copy joins the world when it is enabled.
    Collider(const Collider& other) = default;
    void OnEnable() override;
    void OnDisable() override;
    // Called by the shape setters: the world rebuilds the shape at the next step.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend struct physics_detail::GeomRecord;
    bool _isTrigger = false;
    float _friction = 0.4f;
    float _bounciness = 0.0f;
    physics_detail::WorldLink<physics_detail::GeomRecord> _link;
};

// Sizes below are in the object's local units; the object's lossy scale applies.
class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    PLATFORM_COPYABLE_COMPONENT(BoxCollider)
    ColliderShape Shape() const override { return ColliderShape::Box; }
    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center);
    // Full edge lengths.
    const Vector3& Size() const { return _size; }
    void SetSize(const Vector3& size);

private:
    Vector3 _center{0.0f};
    Vector3 _size{1.0f};
};

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    PLATFORM_COPYABLE_COMPONENT(SphereCollider)
    ColliderShape Shape() const override { return ColliderShape::Sphere; }
    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center);
    float Radius() const { return _radius; }
    void SetRadius(float radius);

private:
    Vector3 _center{0.0f};
    float _radius = 0.5f;
};

// A round shape along one local axis: the capsule (with hemispherical caps) and the cylinder.
class AxialCollider : public Collider {
public:
    ColliderShape Shape() const override { return _shape; }
    const Vector3& Center() const { return _center; }
    void SetCenter(const Vector3& center);
    float Radius() const { return _radius; }
    void SetRadius(float radius);
    // Full length along the axis: a capsule's includes both caps (and is never less than twice the
    // radius); a cylinder's is a coin's thickness.
    float Height() const { return _height; }
    void SetHeight(float height);
    // Local axis: 0 = x, 1 = y (the default: a coin lying flat), 2 = z.
    int Direction() const { return _direction; }
    void SetDirection(int direction);

protected:
    AxialCollider(ColliderShape shape, float height) : _shape(shape), _height(height) {}

private:
    ColliderShape _shape;
    Vector3 _center{0.0f};
    float _radius = 0.5f;
    float _height;
    int _direction = 1;
};

class CapsuleCollider : public AxialCollider {
public:
    CapsuleCollider() : AxialCollider(ColliderShape::Capsule, 2.0f) {}
    PLATFORM_COPYABLE_COMPONENT(CapsuleCollider)
};

class CylinderCollider : public AxialCollider {
public:
    CylinderCollider() : AxialCollider(ColliderShape::Cylinder, 1.0f) {}
    PLATFORM_COPYABLE_COMPONENT(CylinderCollider)
};

}  // namespace platform
