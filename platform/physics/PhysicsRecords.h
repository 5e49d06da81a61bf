#pragma once
// Inside the physics world, shared by its sources only (it includes ODE): the records that tie
// components to ODE's bodies and geoms, what every pass of the step reads (`WorldState`), and the
// collision tests the passes share.
//
// Bodies and geoms are kept for the life of their component: disabling a component takes its body or
// geom out of the simulation (dBodyDisable / dGeomDisable) without freeing it, so that pooled prizes
// switching physics off and on cost no allocation. A body's origin in ODE is its centre of mass; its
// geoms carry the offset from there.

#include <ode/ode.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace platform {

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

    // A dynamic body awake at the start of the current step: its pose then, and what it touched there
    // and how deep (the sweep judges its end pose against these).
    struct Touch {
        const GeomRecord* other;
        double depth;
    };
    static constexpr int kMaxTouching = 16;
    bool started = false;
    bool wokenThisStep = false;
    bool moved = false;     // further than the sweep's notice in the current step
    bool atAnEdge = false;  // touching a part across one of its edges in the current step
    // Sleeping (Sleeping.cpp): the mean velocities of the last steps, and for how many steps they have
    // been under the thresholds; sleeping: put to sleep by the world (and not woken since).
    Vector3 meanVelocity{0.0f};
    Vector3 meanSpin{0.0f};
    int quietSteps = 0;
    bool sleeping = false;
    // The directions around its centre of mass (seen along gravity, radians) of the points it
    // touched in the current step, and whether one lay under the centre (Sleeping.cpp).
    static constexpr int kMaxAround = 24;
    float around[kMaxAround];
    int aroundCount = 0;
    bool underCentre = false;
    dVector3 startPosition = {0, 0, 0, 0};
    dQuaternion startTurn = {1, 0, 0, 0};
    Touch touching[kMaxTouching];
    int touchingCount = 0;
    // It touched more than one geom at the step before: it may lean on what it touches.
    bool touchedMore = false;
    // A sleeper: what it touched, and how deep, when it fell asleep.
    Touch resting[kMaxTouching];
    int restingCount = 0;
    // How deep it rested in `other` when it fell asleep (0 when it did not touch it).
    double RestDepth(const GeomRecord* other) const {
        for (int i = 0; i < restingCount; ++i)
            if (resting[i].other == other)
                return resting[i].depth;
        return 0.0;
    }
    // How deep it already was in `other` at the start of the step (0 when it did not touch it).
    double StartDepth(const GeomRecord* other) const {
        for (int i = 0; i < touchingCount; ++i)
            if (touching[i].other == other)
                return touching[i].depth;
        return 0.0;
    }
    void NoteTouch(const GeomRecord* other, double depth) {
        for (int i = 0; i < touchingCount; ++i)
            if (touching[i].other == other) {
                touching[i].depth = std::max(touching[i].depth, depth);
                return;
            }
        if (touchingCount < kMaxTouching)
            touching[touchingCount++] = {other, depth};
    }

    // A moving kinematic body: its origin and turn at the end of the current step.
    Vector3 endOrigin{0.0f};
    Quaternion endRotation = IdentityQuaternion();
};

// Contact points asked of ODE per pair of geoms.
inline constexpr int kMaxContacts = 8;
// Smallest size of a shape, world units: a zero size would make ODE's shapes degenerate.
inline constexpr float kMinSize = 1e-4f;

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

// dCollide, with the overlaps of a cylinder and a box that ODE's own test misses (Collide.cpp).
int Collide(dGeomID a, dGeomID b, int maxContacts, dContactGeom* out, int stride);
// Collide, with the depth of a cylinder cutting into an edge of a box that ODE's points understate
// (Collide.cpp): for the corrections after the step, which go by the deepest point.
int CollideDeepest(dGeomID a, dGeomID b, int maxContacts, dContactGeom* out, int stride);
// The sides (dContactGeom::side1, side2) of the point that CollideDeepest adds to ODE's.
inline constexpr int kMeasuredSide = -2;
// For a cylinder and a box, a depth that no contact point Collide or CollideDeepest finds between
// them exceeds (the least of their overlaps along the box's axes); infinity for any other pair.
double DepthBound(dGeomID a, dGeomID b);
// Whether the pair is a cylinder and a box with the cylinder reaching past two faces of the box.
bool AcrossABoxEdge(dGeomID a, dGeomID b);

// The layers' test that ODE makes for the pairs it finds itself.
bool LayersMeet(const GeomRecord& a, const GeomRecord& b);

// A pair that colliding one body's geoms against the space finds: `mine` is the body's own geom.
// False for a pair that no contact is made for (a trigger, two geoms of the body, layers that do not
// meet).
inline bool OwnPair(dGeomID a, dGeomID b, const BodyRecord* self, GeomRecord*& mine, GeomRecord*& other) {
    mine = static_cast<GeomRecord*>(dGeomGetData(a));
    other = static_cast<GeomRecord*>(dGeomGetData(b));
    if (mine == nullptr || other == nullptr || mine->trigger || other->trigger)
        return false;
    if (other->body == self)
        std::swap(mine, other);
    return mine->body == self && other->body != self && LayersMeet(*mine, *other);
}

ShapeInWorldUnits MeasureShape(const Collider& collider, const Vector3& scale);
// Half the smallest extent of a shape.
float ThinHalf(ColliderShape shape, const ShapeInWorldUnits& s);
// The radius of the sphere around a shape's centre that holds it.
float BoundingRadius(ColliderShape shape, const ShapeInWorldUnits& s);

// What every pass of the step reads: the world's ODE handles and the records of its bodies and geoms.
struct WorldState {
    explicit WorldState(PhysicsWorld& o) : owner(o) {}

    PhysicsWorld& owner;
    dWorldID world = nullptr;
    dSpaceID space = nullptr;
    // The one ray geom, aimed anew at each use (ray casts, the look for support under a body).
    dGeomID ray = nullptr;
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<GeomRecord>> geoms;
};

}  // namespace physics_detail

}  // namespace platform
