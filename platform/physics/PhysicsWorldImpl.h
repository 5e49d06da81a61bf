#pragma once
// Inside the physics world, shared by its sources only (it includes ODE): the records that tie
// components to ODE's bodies and geoms, and the world's state.
//
// Bodies and geoms are kept for the life of their component: disabling a component takes its body or
// geom out of the simulation (dBodyDisable / dGeomDisable) without freeing it, so that pooled prizes
// switching physics off and on cost no allocation. A body's origin in ODE is its centre of mass; its
// geoms carry the offset from there.

#include <ode/ode.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

class Transform;

namespace physics_detail {

struct BodyRecord;

struct GeomRecord {
    Collider* collider = nullptr;
    dGeomID geom = nullptr;
    ColliderShape shape = ColliderShape::Box;
    BodyRecord* body = nullptr;  // the body the geom rides on, or null for a static geom
    std::uint32_t serial = 0;    // new at every entry into the simulation: trigger pairs name it
    bool inSimulation = false;
    bool trigger = false;
    int layer = -1;
    float friction = 0.4f;
    float bounciness = 0.0f;
    // What the geom was last built from, to notice moves, turns and rescales.
    Vector3 builtScale{0.0f};
    Vector3 builtPosition{0.0f};  // static: world position; on a body: relative to the body's object
    Quaternion builtRotation = IdentityQuaternion();
    Vector3 massPosition{0.0f};  // the shape's centre relative to the body's object, body axes
    Quaternion massRotation = IdentityQuaternion();
    bool dirty = true;
};

struct BodyRecord {
    Rigidbody* rigidbody = nullptr;
    dBodyID body = nullptr;
    bool inSimulation = false;
    bool movingKinematic = false;  // a kinematic body with a move target in the current step
    bool massDirty = true;
    Vector3 centerOfMass{0.0f};     // in use: local axes, world units
    Vector3 writtenPosition{0.0f};  // the transform's pose as the world last left it
    Quaternion writtenRotation = IdentityQuaternion();
    // Half the thinnest extent of its solid shapes: a body moving further in one step is swept.
    float thinHalf = 0.0f;
    // The farthest reach of its solid shapes from its centre of mass.
    float reach = 0.0f;
    std::vector<GeomRecord*> geoms;
};

// Contact points asked of ODE per pair of geoms.
inline constexpr int kMaxContacts = 8;
// Smallest size of a shape, world units: a zero size would make ODE's shapes degenerate.
inline constexpr float kMinSize = 1e-4f;

// A trigger and a geom overlapping it, each named by its serial so that a geom that left and came
// back is a new entry.
struct TriggerPair {
    GeomRecord* trigger;
    std::uint32_t triggerSerial;
    GeomRecord* other;
    std::uint32_t otherSerial;
    bool operator<(const TriggerPair& o) const {
        if (triggerSerial != o.triggerSerial)
            return triggerSerial < o.triggerSerial;
        return otherSerial < o.otherSerial;
    }
    bool operator==(const TriggerPair& o) const {
        return triggerSerial == o.triggerSerial && otherSerial == o.otherSerial;
    }
};

inline Vector3 ToVector(const dReal* v) {
    return Vector3(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]));
}

inline Quaternion ToQuaternion(const dReal* q) {
    return Quaternion(static_cast<float>(q[0]), static_cast<float>(q[1]), static_cast<float>(q[2]),
                      static_cast<float>(q[3]));
}

inline void FromQuaternion(const Quaternion& q, dQuaternion out) {
    out[0] = q.w;
    out[1] = q.x;
    out[2] = q.y;
    out[3] = q.z;
}

// The shape's centre and axis rotation in its collider's local frame (scaled), and its dimensions.
struct ShapeInWorldUnits {
    Vector3 center{0.0f};
    Quaternion axis = IdentityQuaternion();
    Vector3 box{0.0f};
    float radius = 0.0f;
    float length = 0.0f;  // cylinder: full length; capsule: length between the cap centres
    double volume = 0.0;
};

// Frees `record` from `records` (order is not kept).
template <class TRecord>
void RemoveRecord(std::vector<std::unique_ptr<TRecord>>& records, const TRecord& record) {
    for (auto& r : records)
        if (r.get() == &record) {
            std::swap(r, records.back());
            records.pop_back();
            return;
        }
}

ShapeInWorldUnits MeasureShape(const Collider& collider, const Vector3& scale);
// Half the smallest extent of a shape.
float ThinHalf(ColliderShape shape, const ShapeInWorldUnits& s);
// The radius of the sphere around a shape's centre that holds it.
float BoundingRadius(ColliderShape shape, const ShapeInWorldUnits& s);

}  // namespace physics_detail

struct PhysicsWorld::Impl {
    using BodyRecord = physics_detail::BodyRecord;
    using GeomRecord = physics_detail::GeomRecord;
    using TriggerPair = physics_detail::TriggerPair;

    PhysicsWorld& owner;
    dWorldID world = nullptr;
    dSpaceID space = nullptr;
    // Contact joints go into groups of at most kJointsPerGroup: emptying a larger group makes ODE
    // allocate a list of its joints at every step.
    std::vector<dJointGroupID> contactGroups;
    std::size_t groupInUse = 0;
    int jointsInGroup = 0;
    dGeomID ray = nullptr;
    ScopedConnection stepConnection;
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<GeomRecord>> geoms;
    std::uint32_t nextSerial = 0;
    int contactCount = 0;
    dContact contacts[physics_detail::kMaxContacts];
    std::vector<TriggerPair> pairsNow;
    std::vector<TriggerPair> pairsBefore;
    std::vector<TriggerPair> enters;
    bool stepping = false;
    // ODE's solver shuffles its rows with one process-wide generator: each world keeps its own seed so
    // that a run does not depend on the worlds that ran before it.
    unsigned long randomSeed = 0;

    explicit Impl(PhysicsWorld& o);
    ~Impl();

    // Bodies (Bodies.cpp).
    BodyRecord& CreateRecord(Rigidbody& rb);
    void DestroyRecord(BodyRecord& record);
    void Enter(BodyRecord& record);
    void Leave(BodyRecord& record);
    void ApplyBodySettings(BodyRecord& record);
    void ApplyDamping(BodyRecord& record);
    // Puts the body where its transform is, keeping its velocities.
    void PlaceBodyAtTransform(BodyRecord& record);
    void SetBodyPose(BodyRecord& record, const Vector3& objectPosition, const Quaternion& rotation);
    // Takes in every collider in the body's tree that belongs to it.
    void GatherGeoms(BodyRecord& record);
    void UpdateMass(BodyRecord& record);

    // Colliders (Colliders.cpp).
    GeomRecord& CreateRecord(Collider& collider);
    void DestroyRecord(GeomRecord& record);
    void Enter(GeomRecord& record);
    void Leave(GeomRecord& record);
    void Detach(GeomRecord& record);
    // Rides the geom on the body it belongs to now (or leaves it static when there is none).
    void AttachGeom(GeomRecord& record);
    void ApplyLayer(GeomRecord& record);
    // Re-reads the collider's frame relative to its body; true when it changed since the last build.
    bool RefreshGeomFrame(BodyRecord& body, GeomRecord& record);
    void ApplyGeomOffset(BodyRecord& body, GeomRecord& record);
    void RefreshStaticGeom(GeomRecord& record, bool force);

    // The step and its contacts (PhysicsStep.cpp).
    void Step(float dt);
    void SyncIn(float dt);
    static void NearCallback(void* data, dGeomID a, dGeomID b);
    void Near(dGeomID a, dGeomID b);
    dJointGroupID ContactGroup();
    void WriteBack();

    // The sweep of fast bodies (FastBodySweep.cpp).
    void SweepFastBodies(float dt);

    // Triggers (Triggers.cpp).
    // Notes the pair when the two overlap; a and b are ODE's geoms of trigger and other.
    void NearTrigger(GeomRecord& trigger, GeomRecord& other);
    // The pairs that overlap now and did not at the step before.
    void FindEnters();
    void SendEnters();
    bool Current(const GeomRecord* record, std::uint32_t serial) const;
};

}  // namespace platform
