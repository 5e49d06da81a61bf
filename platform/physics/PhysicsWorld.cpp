// The physics world on ODE, and the parts of Rigidbody and Collider that reach into it.
//
// Bodies and geoms are kept for the life of their component: disabling a component takes its body or
// geom out of the simulation (dBodyDisable / dGeomDisable) without freeing it, so that pooled prizes
// switching physics off and on cost no allocation. A body's origin in ODE is its centre of mass; its
// geoms carry the offset from there.
#include "platform/physics/PhysicsWorld.h"

#include <ode/ode.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace platform {

namespace physics_detail {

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

}  // namespace physics_detail

using physics_detail::BodyRecord;
using physics_detail::GeomRecord;

namespace {

constexpr int kMaxContacts = 8;
// ODE empties a joint group of up to 1024 joints without allocating.
constexpr int kJointsPerGroup = 1024;
constexpr float kMinSize = 1e-4f;
// The broad phase's root block: half its size around the world origin, and its depth. Geoms outside
// it still collide, only less quickly.
constexpr double kBroadphaseExtent = 8.0;
constexpr int kBroadphaseDepth = 6;
// Contacts: penetration left alone (so that a resting contact persists from step to step), the
// speed at which deeper penetration is pushed out (faster pops coins out of the board and sets piles
// jittering), and the contact's error reduction and softness.
constexpr double kSurfaceLayer = 0.001;
constexpr double kMaxCorrectingSpeed = 0.3;
constexpr double kContactErp = 0.25;
constexpr double kContactCfm = 1e-5;
// Penetration a swept body may reach at its end pose before its step is cut short, world units.
constexpr double kSweepSlop = 0.002;
// A body is swept when its centre may move more than this share of its thinnest half extent in one
// step (a coin of 0.03 thickness: about 0.75 world units per second).
constexpr float kSweepTravel = 1.0f;
// The same for the travel of its rim by turning (a coin's rim rarely cuts deep: a tipping coin's
// rim moves about 0.6 per second, one flipped hard 4 and more).
constexpr float kSweepTurn = 2.0f;
// Poses tried along a fast body's path at most, and halvings of the first blocked stretch.
constexpr int kMaxSweepSamples = 8;
constexpr int kSweepHalvings = 4;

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

Vector3 ToVector(const dReal* v) {
    return Vector3(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]));
}

Quaternion ToQuaternion(const dReal* q) {
    return Quaternion(static_cast<float>(q[0]), static_cast<float>(q[1]), static_cast<float>(q[2]),
                      static_cast<float>(q[3]));
}

void FromQuaternion(const Quaternion& q, dQuaternion out) {
    out[0] = q.w;
    out[1] = q.x;
    out[2] = q.y;
    out[3] = q.z;
}

void ToMatrix(const Quaternion& q, dMatrix3 out) {
    dQuaternion dq;
    FromQuaternion(q, dq);
    dRfromQ(out, dq);
}

// The rotation that turns ODE's z-axis shapes (capsule, cylinder) onto the collider's axis.
Quaternion AxisRotation(int direction) {
    if (direction == 0)
        return AngleAxis(90.0f, Vector3(0, 1, 0));
    if (direction == 1)
        return AngleAxis(90.0f, Vector3(1, 0, 0));
    return IdentityQuaternion();
}

float Perpendicular(const Vector3& s, int direction) {
    if (direction == 0)
        return std::max(s.y, s.z);
    if (direction == 1)
        return std::max(s.x, s.z);
    return std::max(s.x, s.y);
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

// Centre, axis and radius of a capsule or cylinder; returns its scaled full height.
template <class TAxial>
float MeasureAxial(const TAxial& shape, const Vector3& scale, ShapeInWorldUnits& out) {
    const int dir = shape.Direction();
    out.center = shape.Center() * scale;
    out.axis = AxisRotation(dir);
    out.radius = std::max(shape.Radius() * Perpendicular(scale, dir), kMinSize);
    return shape.Height() * scale[dir];
}

ShapeInWorldUnits MeasureShape(const Collider& collider, const Vector3& scale) {
    ShapeInWorldUnits out;
    const float pi = 3.14159265f;
    switch (collider.Shape()) {
        case ColliderShape::Box: {
            const auto& box = static_cast<const BoxCollider&>(collider);
            out.center = box.Center() * scale;
            out.box = glm::max(box.Size() * scale, Vector3(kMinSize));
            out.volume = double(out.box.x) * out.box.y * out.box.z;
            break;
        }
        case ColliderShape::Sphere: {
            const auto& sphere = static_cast<const SphereCollider&>(collider);
            out.center = sphere.Center() * scale;
            out.radius = std::max(sphere.Radius() * std::max({scale.x, scale.y, scale.z}), kMinSize);
            out.volume = 4.0 / 3.0 * pi * double(out.radius) * out.radius * out.radius;
            break;
        }
        case ColliderShape::Capsule: {
            const float height = MeasureAxial(static_cast<const CapsuleCollider&>(collider), scale, out);
            out.length = std::max(height - 2.0f * out.radius, 0.0f);
            out.volume = pi * double(out.radius) * out.radius * (out.length + 4.0 / 3.0 * out.radius);
            break;
        }
        case ColliderShape::Cylinder: {
            const float height = MeasureAxial(static_cast<const CylinderCollider&>(collider), scale, out);
            out.length = std::max(height, kMinSize);
            out.volume = pi * double(out.radius) * out.radius * out.length;
            break;
        }
    }
    return out;
}

// Half the smallest extent of a shape.
float ThinHalf(ColliderShape shape, const ShapeInWorldUnits& s) {
    switch (shape) {
        case ColliderShape::Box:
            return 0.5f * std::min({s.box.x, s.box.y, s.box.z});
        case ColliderShape::Sphere:
        case ColliderShape::Capsule:
            return s.radius;
        case ColliderShape::Cylinder:
            return std::min(s.radius, 0.5f * s.length);
    }
    return s.radius;
}

// The radius of the sphere around a shape's centre that holds it.
float BoundingRadius(ColliderShape shape, const ShapeInWorldUnits& s) {
    switch (shape) {
        case ColliderShape::Box:
            return 0.5f * glm::length(s.box);
        case ColliderShape::Sphere:
            return s.radius;
        case ColliderShape::Capsule:
            return 0.5f * s.length + s.radius;
        case ColliderShape::Cylinder:
            return std::sqrt(s.radius * s.radius + 0.25f * s.length * s.length);
    }
    return s.radius;
}

Vector3 AbsScale(const Transform& t) {
    return glm::abs(t.LossyScale());
}

// The pose of `t` relative to `ancestor` in world units along the ancestor's axes (scale of the
// ancestor's own object not applied to the rotation), by composing local poses up the tree.
void RelativePose(const Transform& t, const Transform& ancestor, Vector3& position, Quaternion& rotation) {
    if (&t == &ancestor) {
        position = Vector3(0.0f);
        rotation = IdentityQuaternion();
        return;
    }
    const Quaternion inv = glm::inverse(ancestor.Rotation());
    position = inv * (t.Position() - ancestor.Position());
    rotation = inv * t.Rotation();
}

}  // namespace

struct PhysicsWorld::Impl {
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
    dContact contacts[kMaxContacts];
    std::vector<TriggerPair> pairsNow;
    std::vector<TriggerPair> pairsBefore;
    std::vector<TriggerPair> enters;
    bool stepping = false;
    // ODE's solver shuffles its rows with one process-wide generator: each world keeps its own seed so
    // that a run does not depend on the worlds that ran before it.
    unsigned long randomSeed = 0;

    explicit Impl(PhysicsWorld& o) : owner(o) {
        dInitODE2(0);
        dAllocateODEDataForThread(dAllocateMaskAll);
        world = dWorldCreate();
        // A quadtree: it finds the pairs without allocating, where the hash space builds its cell
        // lists anew (on the heap) at every step.
        const dVector3 center = {0, 0, 0, 0};
        const dVector3 extents = {kBroadphaseExtent, kBroadphaseExtent, kBroadphaseExtent, 0};
        space = dQuadTreeSpaceCreate(nullptr, center, extents, kBroadphaseDepth);
        contactGroups.reserve(16);
        contactGroups.push_back(dJointGroupCreate(0));
        ray = dCreateRay(nullptr, 1.0);
        dWorldSetQuickStepNumIterations(world, 20);
        dWorldSetERP(world, 0.2);
        dWorldSetCFM(world, 1e-5);
        dWorldSetContactMaxCorrectingVel(world, kMaxCorrectingSpeed);
        dWorldSetContactSurfaceLayer(world, kSurfaceLayer);
        dWorldSetAutoDisableFlag(world, 1);
        dWorldSetAutoDisableLinearThreshold(world, 0.02);
        dWorldSetAutoDisableAngularThreshold(world, 0.05);
        dWorldSetAutoDisableAverageSamplesCount(world, 10);
        dWorldSetAutoDisableSteps(world, 10);
        dWorldSetAutoDisableTime(world, 0);
        pairsNow.reserve(64);
        pairsBefore.reserve(64);
        enters.reserve(16);
    }

    ~Impl() {
        for (auto& g : geoms) {
            if (g->collider != nullptr) {
                g->collider->_record = nullptr;
                g->collider->_world = nullptr;
            }
            dGeomDestroy(g->geom);
        }
        for (auto& b : bodies) {
            if (b->rigidbody != nullptr) {
                b->rigidbody->_record = nullptr;
                b->rigidbody->_world = nullptr;
            }
            dBodyDestroy(b->body);
        }
        dGeomDestroy(ray);
        for (dJointGroupID group : contactGroups)
            dJointGroupDestroy(group);
        dSpaceDestroy(space);
        dWorldDestroy(world);
        dCloseODE();
    }

    // --- bodies ---

    BodyRecord& CreateBody(Rigidbody& rb) {
        auto record = std::make_unique<BodyRecord>();
        record->rigidbody = &rb;
        record->body = dBodyCreate(world);
        dBodySetData(record->body, record.get());
        record->geoms.reserve(2);
        bodies.push_back(std::move(record));
        return *bodies.back();
    }

    void DestroyBody(BodyRecord& record) {
        for (GeomRecord* g : record.geoms) {
            g->body = nullptr;
            dGeomSetBody(g->geom, nullptr);
            g->dirty = true;
        }
        record.geoms.clear();
        dBodyDestroy(record.body);
        auto it = std::find_if(bodies.begin(), bodies.end(), [&](auto& b) { return b.get() == &record; });
        if (it != bodies.end()) {
            std::swap(*it, bodies.back());
            bodies.pop_back();
        }
    }

    void ApplyBodySettings(BodyRecord& record) {
        Rigidbody& rb = *record.rigidbody;
        if (rb._isKinematic) {
            dBodySetKinematic(record.body);
            dBodySetAutoDisableFlag(record.body, 0);
        } else {
            dBodySetDynamic(record.body);
            dBodySetAutoDisableDefaults(record.body);
            record.massDirty = true;
        }
        dBodySetGravityMode(record.body, rb._useGravity ? 1 : 0);
        ApplyDamping(record);
    }

    void ApplyDamping(BodyRecord& record) {
        const double dt = owner._engine.Time().fixedDeltaTime;
        const Rigidbody& rb = *record.rigidbody;
        // ODE scales the velocity by (1 - scale) per step; drag d removes about d × dt per step.
        dBodySetLinearDamping(record.body, 1.0 - 1.0 / (1.0 + dt * std::max(rb._drag, 0.0f)));
        dBodySetAngularDamping(record.body, 1.0 - 1.0 / (1.0 + dt * std::max(rb._angularDrag, 0.0f)));
    }

    // Puts the body where its transform is, keeping its velocities.
    void PlaceBodyAtTransform(BodyRecord& record) {
        const Transform& t = record.rigidbody->GetTransform();
        const Vector3 position = t.Position();
        const Quaternion rotation = t.Rotation();
        SetBodyPose(record, position, rotation);
        record.writtenPosition = position;
        record.writtenRotation = rotation;
    }

    void SetBodyPose(BodyRecord& record, const Vector3& objectPosition, const Quaternion& rotation) {
        const Vector3 origin = objectPosition + rotation * record.centerOfMass;
        dBodySetPosition(record.body, origin.x, origin.y, origin.z);
        dQuaternion q;
        FromQuaternion(rotation, q);
        dBodySetQuaternion(record.body, q);
    }

    void EnterBody(BodyRecord& record) {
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

    void LeaveBody(BodyRecord& record) {
        Rigidbody& rb = *record.rigidbody;
        rb._velocity = ToVector(dBodyGetLinearVel(record.body));
        rb._angularVelocity = ToVector(dBodyGetAngularVel(record.body));
        // Its colliders stay as static ones while their objects are active.
        for (GeomRecord* g : record.geoms) {
            g->body = nullptr;
            dGeomSetBody(g->geom, nullptr);
            g->dirty = true;
        }
        record.geoms.clear();
        record.inSimulation = false;
        record.movingKinematic = false;
        dBodyDisable(record.body);
        rb._hasTargetPosition = rb._hasTargetRotation = false;
        // A collider further up that had been shadowed by this body takes these colliders back.
        for (Collider* c : rb.GetGameObject().GetComponentsInChildren<Collider>(true))
            if (c->_record != nullptr && c->_record->inSimulation)
                AttachGeom(*c->_record);
    }

    // Takes in every collider in the body's tree that belongs to it.
    void GatherGeoms(BodyRecord& record) {
        Rigidbody& rb = *record.rigidbody;
        for (Collider* c : rb.GetGameObject().GetComponentsInChildren<Collider>(true)) {
            GeomRecord* g = c->_record;
            if (g == nullptr || !g->inSimulation || c->AttachedRigidbody() != &rb)
                continue;
            AttachGeom(*g);
        }
    }

    void UpdateMass(BodyRecord& record) {
        record.massDirty = false;
        Rigidbody& rb = *record.rigidbody;
        const float total = std::max(rb._mass, 1e-6f);
        dMass mass;
        dMassSetZero(&mass);
        double volume = 0.0;
        record.thinHalf = 0.0f;
        float farthest = 0.0f;
        for (GeomRecord* g : record.geoms) {
            if (g->trigger)
                continue;
            RefreshGeomFrame(record, *g);
            const ShapeInWorldUnits s = MeasureShape(*g->collider, g->builtScale);
            const float thin = ThinHalf(g->shape, s);
            record.thinHalf = record.thinHalf == 0.0f ? thin : std::min(record.thinHalf, thin);
            farthest = std::max(farthest, glm::length(g->massPosition) + BoundingRadius(g->shape, s));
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
                    dMassSetCapsuleTotal(&part, s.volume, 3, s.radius, s.length);
                    break;
                case ColliderShape::Cylinder:
                    dMassSetCylinderTotal(&part, s.volume, 3, s.radius, s.length);
                    break;
            }
            dMatrix3 r;
            ToMatrix(g->massRotation, r);
            dMassRotate(&part, r);
            dMassTranslate(&part, g->massPosition.x, g->massPosition.y, g->massPosition.z);
            dMassAdd(&mass, &part);
            volume += s.volume;
        }
        if (volume <= 0.0) {
            dMassSetSphereTotal(&mass, total, 0.5);
        } else {
            dMassAdjust(&mass, total);
        }
        const Vector3 computed = ToVector(mass.c);
        const Vector3 com = rb._customCenterOfMass ? rb._centerOfMass : computed;
        record.reach = farthest + glm::length(com);
        dMassTranslate(&mass, -com.x, -com.y, -com.z);
        mass.c[0] = mass.c[1] = mass.c[2] = 0.0;
        dBodySetMass(record.body, &mass);
        if (rb._isKinematic)
            dBodySetKinematic(record.body);
        if (com != record.centerOfMass) {
            // The body origin moves with the centre of mass; the object stays where it is.
            const Quaternion rotation = ToQuaternion(dBodyGetQuaternion(record.body));
            const Vector3 objectPosition =
                ToVector(dBodyGetPosition(record.body)) - rotation * record.centerOfMass;
            record.centerOfMass = com;
            SetBodyPose(record, objectPosition, rotation);
        }
        for (GeomRecord* g : record.geoms)
            ApplyGeomOffset(record, *g);
    }

    // --- geoms ---

    GeomRecord& CreateGeom(Collider& collider) {
        auto record = std::make_unique<GeomRecord>();
        record->collider = &collider;
        record->shape = collider.Shape();
        switch (record->shape) {
            case ColliderShape::Box:
                record->geom = dCreateBox(nullptr, 1, 1, 1);
                break;
            case ColliderShape::Sphere:
                record->geom = dCreateSphere(nullptr, 0.5);
                break;
            case ColliderShape::Capsule:
                record->geom = dCreateCapsule(nullptr, 0.5, 1);
                break;
            case ColliderShape::Cylinder:
                record->geom = dCreateCylinder(nullptr, 0.5, 1);
                break;
        }
        dGeomSetData(record->geom, record.get());
        dSpaceAdd(space, record->geom);
        dGeomDisable(record->geom);
        geoms.push_back(std::move(record));
        return *geoms.back();
    }

    void DestroyGeom(GeomRecord& record) {
        if (record.body != nullptr)
            Detach(record);
        dGeomDestroy(record.geom);
        auto it = std::find_if(geoms.begin(), geoms.end(), [&](auto& g) { return g.get() == &record; });
        if (it != geoms.end()) {
            std::swap(*it, geoms.back());
            geoms.pop_back();
        }
    }

    void EnterGeom(GeomRecord& record) {
        Collider& c = *record.collider;
        record.inSimulation = true;
        record.serial = ++nextSerial;
        record.trigger = c._isTrigger;
        record.friction = c._friction;
        record.bounciness = c._bounciness;
        record.dirty = true;
        ApplyLayer(record);
        AttachGeom(record);
        if (record.body == nullptr)
            RefreshStaticGeom(record, true);
        dGeomEnable(record.geom);
    }

    void LeaveGeom(GeomRecord& record) {
        record.inSimulation = false;
        if (record.body != nullptr)
            Detach(record);
        dGeomDisable(record.geom);
    }

    void Detach(GeomRecord& record) {
        BodyRecord* body = record.body;
        std::erase(body->geoms, &record);
        record.body = nullptr;
        dGeomSetBody(record.geom, nullptr);
        body->massDirty = true;
        record.dirty = true;
    }

    // Rides the geom on the body it belongs to now (or leaves it static when there is none).
    void AttachGeom(GeomRecord& record) {
        Rigidbody* rb = record.collider->AttachedRigidbody();
        BodyRecord* target =
            rb != nullptr && rb->_record != nullptr && rb->_record->inSimulation ? rb->_record : nullptr;
        if (target == record.body)
            return;
        if (record.body != nullptr)
            Detach(record);
        if (target == nullptr) {
            RefreshStaticGeom(record, true);
            return;
        }
        record.body = target;
        target->geoms.push_back(&record);
        dGeomSetBody(record.geom, target->body);
        target->massDirty = true;
        record.dirty = true;
        RefreshGeomFrame(*target, record);
        ApplyGeomOffset(*target, record);
    }

    void ApplyLayer(GeomRecord& record) {
        const int layer = record.collider->GetGameObject().Layer();
        record.layer = layer;
        const int index = std::clamp(layer, 0, 31);
        dGeomSetCategoryBits(record.geom, 1ul << index);
        dGeomSetCollideBits(record.geom, owner._layerMask[index]);
    }

    void ApplyShape(GeomRecord& record, const ShapeInWorldUnits& s) {
        switch (record.shape) {
            case ColliderShape::Box:
                dGeomBoxSetLengths(record.geom, s.box.x, s.box.y, s.box.z);
                break;
            case ColliderShape::Sphere:
                dGeomSphereSetRadius(record.geom, s.radius);
                break;
            case ColliderShape::Capsule:
                dGeomCapsuleSetParams(record.geom, s.radius, s.length);
                break;
            case ColliderShape::Cylinder:
                dGeomCylinderSetParams(record.geom, s.radius, s.length);
                break;
        }
    }

    // Re-reads the collider's frame relative to its body; true when it changed since the last build.
    bool RefreshGeomFrame(BodyRecord& body, GeomRecord& record) {
        const Transform& ct = record.collider->GetTransform();
        const Transform& bt = body.rigidbody->GetTransform();
        const Vector3 scale = AbsScale(ct);
        Vector3 position;
        Quaternion rotation;
        RelativePose(ct, bt, position, rotation);
        if (!record.dirty && scale == record.builtScale && position == record.builtPosition &&
            rotation == record.builtRotation)
            return false;
        record.dirty = false;
        record.builtScale = scale;
        record.builtPosition = position;
        record.builtRotation = rotation;
        const ShapeInWorldUnits s = MeasureShape(*record.collider, scale);
        ApplyShape(record, s);
        record.massPosition = position + rotation * s.center;
        record.massRotation = rotation * s.axis;
        return true;
    }

    void ApplyGeomOffset(BodyRecord& body, GeomRecord& record) {
        const Vector3 offset = record.massPosition - body.centerOfMass;
        dGeomSetOffsetPosition(record.geom, offset.x, offset.y, offset.z);
        dQuaternion q;
        FromQuaternion(record.massRotation, q);
        dGeomSetOffsetQuaternion(record.geom, q);
    }

    void RefreshStaticGeom(GeomRecord& record, bool force) {
        const Transform& t = record.collider->GetTransform();
        const Vector3 scale = AbsScale(t);
        const Vector3 position = t.Position();
        const Quaternion rotation = t.Rotation();
        if (!force && !record.dirty && scale == record.builtScale && position == record.builtPosition &&
            rotation == record.builtRotation)
            return;
        record.dirty = false;
        record.builtScale = scale;
        record.builtPosition = position;
        record.builtRotation = rotation;
        const ShapeInWorldUnits s = MeasureShape(*record.collider, scale);
        ApplyShape(record, s);
        const Vector3 world = position + rotation * s.center;
        dGeomSetPosition(record.geom, world.x, world.y, world.z);
        dQuaternion q;
        FromQuaternion(rotation * s.axis, q);
        dGeomSetQuaternion(record.geom, q);
    }

    // --- the step ---

    void SyncIn(float dt) {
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

    static void NearCallback(void* data, dGeomID a, dGeomID b) { static_cast<Impl*>(data)->Near(a, b); }

    void Near(dGeomID a, dGeomID b) {
        auto* ga = static_cast<GeomRecord*>(dGeomGetData(a));
        auto* gb = static_cast<GeomRecord*>(dGeomGetData(b));
        if (ga->trigger || gb->trigger) {
            if (ga->trigger && gb->trigger)
                return;
            GeomRecord* trigger = ga->trigger ? ga : gb;
            GeomRecord* other = ga->trigger ? gb : ga;
            // Only bodies set triggers off: static colliders overlapping a static trigger do not.
            if (trigger->body == nullptr && other->body == nullptr)
                return;
            if (trigger->body != nullptr && trigger->body == other->body)
                return;
            if (dCollide(a, b, 1, &contacts[0].geom, sizeof(dContact)) > 0)
                pairsNow.push_back({trigger, trigger->serial, other, other->serial});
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

    dJointGroupID ContactGroup() {
        if (jointsInGroup == kJointsPerGroup) {
            jointsInGroup = 0;
            if (++groupInUse == contactGroups.size())
                contactGroups.push_back(dJointGroupCreate(0));
        }
        ++jointsInGroup;
        return contactGroups[groupInUse];
    }

    void WriteBack() {
        for (auto& b : bodies) {
            BodyRecord& record = *b;
            if (!record.inSimulation)
                continue;
            Rigidbody& rb = *record.rigidbody;
            if (rb._isKinematic) {
                if (rb._hasTargetPosition || rb._hasTargetRotation) {
                    Transform& t = rb.GetTransform();
                    const Vector3 position =
                        rb._hasTargetPosition ? rb._targetPosition : record.writtenPosition;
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

    // --- sweeping fast bodies ---
    //
    // A thin coin falling a few centimetres per step would otherwise be found deep inside the board
    // (or past another coin) before any contact holds it. A body that would move more than half its
    // thinnest extent in this step is tried at its end pose; when it would sink into something
    // there, the time of impact is found by halving and its velocity is cut so that it arrives just
    // short of it: the contact takes over at the next step.

    // What a swept body already touches at the start of its step: those contacts are the solver's,
    // and only sinking deeper into them counts as a hit.
    static constexpr int kMaxTouching = 16;
    struct Touching {
        const GeomRecord* other;
        double depth;
    };

    struct Probe {
        Impl* impl;
        dBodyID body;
        bool recording;  // at the start pose: note what it touches
        bool hit;
        dVector3 away;  // the direction that takes the swept body out of the deepest new contact
        Touching touching[kMaxTouching];
        int touchingCount;

        double StartDepth(const GeomRecord* other) const {
            for (int i = 0; i < touchingCount; ++i)
                if (touching[i].other == other)
                    return touching[i].depth;
            return 0.0;
        }
    };

    static void ProbeCallback(void* data, dGeomID a, dGeomID b) {
        auto& probe = *static_cast<Probe*>(data);
        if (probe.hit)
            return;
        auto* ga = static_cast<GeomRecord*>(dGeomGetData(a));
        auto* gb = static_cast<GeomRecord*>(dGeomGetData(b));
        if (ga == nullptr || gb == nullptr || ga->trigger || gb->trigger)
            return;
        if (dGeomGetBody(a) == dGeomGetBody(b))
            return;
        const bool selfFirst = dGeomGetBody(a) == probe.body;
        const GeomRecord* other = selfFirst ? gb : ga;
        dContact* contacts = probe.impl->contacts;
        const int n = dCollide(a, b, kMaxContacts, &contacts[0].geom, sizeof(dContact));
        double deepest = 0.0;
        int deepestIndex = -1;
        for (int i = 0; i < n; ++i)
            if (contacts[i].geom.depth > deepest) {
                deepest = contacts[i].geom.depth;
                deepestIndex = i;
            }
        if (deepestIndex < 0)
            return;
        if (probe.recording) {
            if (probe.touchingCount < kMaxTouching)
                probe.touching[probe.touchingCount++] = {other, deepest};
            return;
        }
        if (deepest <= probe.StartDepth(other) + kSweepSlop)
            return;
        probe.hit = true;
        // Moving the first geom along the normal separates the pair.
        const double sign = selfFirst ? 1.0 : -1.0;
        for (int k = 0; k < 3; ++k)
            probe.away[k] = sign * contacts[deepestIndex].geom.normal[k];
    }

    // Whether the body's solid geoms would sink into anything (deeper than they already are) with its
    // origin at `at`, turned to `turn`.
    bool Blocked(BodyRecord& record, Probe& probe, const dVector3 at, const dQuaternion turn) {
        dBodySetPosition(record.body, at[0], at[1], at[2]);
        dBodySetQuaternion(record.body, turn);
        probe.hit = false;
        for (GeomRecord* g : record.geoms) {
            if (g->trigger)
                continue;
            dSpaceCollide2(g->geom, reinterpret_cast<dGeomID>(space), &probe, &ProbeCallback);
            if (probe.hit)
                break;
        }
        return probe.hit;
    }

    void SweepFastBodies(float dt) {
        for (auto& b : bodies) {
            BodyRecord& record = *b;
            if (!record.inSimulation || record.rigidbody->_isKinematic || record.thinHalf <= 0.0f ||
                !dBodyIsEnabled(record.body))
                continue;
            const Vector3 v = ToVector(dBodyGetLinearVel(record.body));
            const Vector3 w = ToVector(dBodyGetAngularVel(record.body));
            // How far any point of the body may move in this step, by sliding and by turning.
            const float spin = glm::length(w);
            const float slide = glm::length(v) * dt;
            const float turn = spin * record.reach * dt;
            if (slide <= kSweepTravel * record.thinHalf && turn <= kSweepTurn * record.thinHalf)
                continue;
            const dReal* p = dBodyGetPosition(record.body);
            const dVector3 start = {p[0], p[1], p[2], 0};
            dQuaternion startTurn;
            dBodyCopyQuaternion(record.body, startTurn);
            const Quaternion q0 = ToQuaternion(startTurn);
            Probe probe{};
            probe.impl = this;
            probe.body = record.body;
            auto blockedAt = [&](double s) {
                const dVector3 at = {start[0] + v.x * dt * s, start[1] + v.y * dt * s,
                                     start[2] + v.z * dt * s, 0};
                dQuaternion turn;
                if (spin > 0.0f)
                    FromQuaternion(glm::angleAxis(float(spin * dt * s), w / spin) * q0, turn);
                else
                    dCopyVector4(turn, startTurn);
                return Blocked(record, probe, at, turn);
            };
            // Mostly the end pose is clear (a coin in free fall): one probe. Otherwise what it already
            // touches is noted and the end pose tried again against the rest.
            // The path is tried at poses no further apart than the body's thinnest half extent, so
            // that nothing thicker is stepped over, then the first blocked stretch is halved.
            const float reachPerSample = kSweepTravel * record.thinHalf;
            const int samples =
                std::clamp(static_cast<int>(std::ceil(std::max(slide, turn / kSweepTurn) / reachPerSample)),
                           1, kMaxSweepSamples);
            bool hit = false, noted = false;
            double free = 0.0, blocked = 1.0;
            for (int k = 1; k <= samples && !hit; ++k) {
                const double s = double(k) / samples;
                if (!blockedAt(s)) {
                    free = s;
                    continue;
                }
                if (!noted) {
                    // Note what it touches already and try this pose again against the rest.
                    noted = true;
                    probe.recording = true;
                    Blocked(record, probe, start, startTurn);
                    probe.recording = false;
                    if (!blockedAt(s)) {
                        free = s;
                        continue;
                    }
                }
                hit = true;
                blocked = s;
            }
            dVector3 away = {0, 0, 0, 0};
            if (hit) {
                dCopyVector3(away, probe.away);
                for (int i = 0; i < kSweepHalvings; ++i) {
                    const double mid = 0.5 * (free + blocked);
                    if (blockedAt(mid)) {
                        blocked = mid;
                        dCopyVector3(away, probe.away);
                    } else {
                        free = mid;
                    }
                }
            }
            dBodySetPosition(record.body, start[0], start[1], start[2]);
            dBodySetQuaternion(record.body, startTurn);
            if (!hit)
                continue;
            // The approach toward what it would hit is cut, and so is the spin (an impact stops a
            // coin's rim); sliding along it is kept.
            const double approach = v.x * away[0] + v.y * away[1] + v.z * away[2];
            if (approach < 0.0) {
                const double cut = approach * (1.0 - free);
                dBodySetLinearVel(record.body, v.x - away[0] * cut, v.y - away[1] * cut, v.z - away[2] * cut);
            }
            if (turn > kSweepTurn * record.thinHalf)
                dBodySetAngularVel(record.body, w.x * free, w.y * free, w.z * free);
        }
    }

    void Step(float dt) {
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
        std::sort(pairsNow.begin(), pairsNow.end());
        pairsNow.erase(std::unique(pairsNow.begin(), pairsNow.end()), pairsNow.end());
        enters.clear();
        std::set_difference(pairsNow.begin(), pairsNow.end(), pairsBefore.begin(), pairsBefore.end(),
                            std::back_inserter(enters));
        std::swap(pairsNow, pairsBefore);
        stepping = false;
        SendEnters();
    }

    void SendEnters() {
        Engine& engine = owner._engine;
        for (const TriggerPair& pair : enters) {
            // A handler may have switched either collider off or destroyed it meanwhile.
            if (!Current(pair.trigger, pair.triggerSerial) || !Current(pair.other, pair.otherSerial))
                continue;
            engine.SendTriggerEnter(pair.trigger->collider->GetGameObject(), *pair.other->collider);
        }
        enters.clear();
    }

    bool Current(GeomRecord* record, std::uint32_t serial) const {
        for (const auto& g : geoms)
            if (g.get() == record)
                return record->inSimulation && record->serial == serial && record->collider->IsAlive();
        return false;
    }
};

// --- PhysicsWorld -----------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld(Engine& engine) : _engine(engine) {
    std::fill(std::begin(_layerMask), std::end(_layerMask), 0xffffffffu);
    _impl = std::make_unique<Impl>(*this);
    dWorldSetGravity(_impl->world, _gravity.x, _gravity.y, _gravity.z);
    _impl->stepConnection =
        engine.Stage(FrameStage::FixedStep).Connect([this] { Simulate(_engine.Time().fixedDeltaTime); });
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Attach(Engine& engine) {
    return engine.GetOrAddService<PhysicsWorld>(
        [&engine] { return std::shared_ptr<PhysicsWorld>(new PhysicsWorld(engine)); });
}

PhysicsWorld* PhysicsWorld::Find(Engine& engine) {
    return engine.FindService<PhysicsWorld>();
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    _gravity = gravity;
    dWorldSetGravity(_impl->world, gravity.x, gravity.y, gravity.z);
    for (auto& b : _impl->bodies)
        if (b->inSimulation)
            dBodyEnable(b->body);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32)
        return;
    const auto bitA = 1u << a;
    const auto bitB = 1u << b;
    if (collide) {
        _layerMask[a] |= bitB;
        _layerMask[b] |= bitA;
    } else {
        _layerMask[a] &= ~bitB;
        _layerMask[b] &= ~bitA;
    }
    for (auto& g : _impl->geoms)
        if (g->inSimulation)
            _impl->ApplyLayer(*g);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32)
        return false;
    return (_layerMask[a] & (1u << b)) != 0;
}

int PhysicsWorld::BodyCount() const {
    int count = 0;
    for (auto& b : _impl->bodies)
        count += b->inSimulation ? 1 : 0;
    return count;
}

int PhysicsWorld::AwakeBodyCount() const {
    int count = 0;
    for (auto& b : _impl->bodies)
        count += b->inSimulation && !b->rigidbody->_isKinematic && dBodyIsEnabled(b->body) ? 1 : 0;
    return count;
}

int PhysicsWorld::ContactCount() const {
    return _impl->contactCount;
}

void PhysicsWorld::SetSolverIterations(int iterations) {
    dWorldSetQuickStepNumIterations(_impl->world, std::max(iterations, 1));
}

void PhysicsWorld::Simulate(float dt) {
    if (dt <= 0.0f || _impl->stepping)
        return;
    ++_stepCount;
    _impl->Step(dt);
}

// --- Rigidbody ------------------------------------------------------------------------------------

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

Rigidbody::~Rigidbody() {
    if (_world != nullptr && _record != nullptr)
        _world->_impl->DestroyBody(*_record);
}

void Rigidbody::OnEnable() {
    if (_record == nullptr) {
        _world = &PhysicsWorld::Attach(GetEngine());
        _record = &_world->_impl->CreateBody(*this);
    }
    _world->_impl->EnterBody(*_record);
}

void Rigidbody::OnDisable() {
    if (_record != nullptr && _record->inSimulation)
        _world->_impl->LeaveBody(*_record);
}

void Rigidbody::SetMass(float mass) {
    _mass = mass > 0.0f ? mass : 1e-6f;
    if (_record != nullptr)
        _record->massDirty = true;
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (_isKinematic == kinematic)
        return;
    _isKinematic = kinematic;
    if (_record == nullptr || !_record->inSimulation)
        return;
    if (kinematic) {
        dBodySetLinearVel(_record->body, 0, 0, 0);
        dBodySetAngularVel(_record->body, 0, 0, 0);
    }
    _world->_impl->ApplyBodySettings(*_record);
    if (!kinematic)
        _world->_impl->UpdateMass(*_record);
    dBodyEnable(_record->body);
}

void Rigidbody::SetUseGravity(bool use) {
    _useGravity = use;
    if (_record != nullptr) {
        dBodySetGravityMode(_record->body, use ? 1 : 0);
        if (_record->inSimulation)
            dBodyEnable(_record->body);
    }
}

void Rigidbody::SetDrag(float drag) {
    _drag = std::max(drag, 0.0f);
    if (_record != nullptr)
        _world->_impl->ApplyDamping(*_record);
}

void Rigidbody::SetAngularDrag(float drag) {
    _angularDrag = std::max(drag, 0.0f);
    if (_record != nullptr)
        _world->_impl->ApplyDamping(*_record);
}

Vector3 Rigidbody::Velocity() const {
    if (_record != nullptr && _record->inSimulation)
        return ToVector(dBodyGetLinearVel(_record->body));
    return _velocity;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    _velocity = velocity;
    if (_record == nullptr || !_record->inSimulation || _isKinematic)
        return;
    dBodySetLinearVel(_record->body, velocity.x, velocity.y, velocity.z);
    if (velocity != Vector3(0.0f))
        dBodyEnable(_record->body);
}

Vector3 Rigidbody::AngularVelocity() const {
    if (_record != nullptr && _record->inSimulation)
        return ToVector(dBodyGetAngularVel(_record->body));
    return _angularVelocity;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    _angularVelocity = angularVelocity;
    if (_record == nullptr || !_record->inSimulation || _isKinematic)
        return;
    dBodySetAngularVel(_record->body, angularVelocity.x, angularVelocity.y, angularVelocity.z);
    if (angularVelocity != Vector3(0.0f))
        dBodyEnable(_record->body);
}

Vector3 Rigidbody::CenterOfMass() const {
    if (_customCenterOfMass)
        return _centerOfMass;
    if (_record == nullptr || !_record->inSimulation)
        return Vector3(0.0f);
    if (_record->massDirty)
        _world->_impl->UpdateMass(*_record);
    return _record->centerOfMass;
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    _centerOfMass = local;
    _customCenterOfMass = true;
    if (_record != nullptr && _record->inSimulation)
        _world->_impl->UpdateMass(*_record);
}

void Rigidbody::ResetCenterOfMass() {
    _customCenterOfMass = false;
    _centerOfMass = Vector3(0.0f);
    if (_record != nullptr && _record->inSimulation)
        _world->_impl->UpdateMass(*_record);
}

void Rigidbody::AddForce(const Vector3& force) {
    if (_record == nullptr || !_record->inSimulation || _isKinematic || force == Vector3(0.0f))
        return;
    dBodyEnable(_record->body);
    dBodyAddForce(_record->body, force.x, force.y, force.z);
}

void Rigidbody::AddTorque(const Vector3& torque) {
    if (_record == nullptr || !_record->inSimulation || _isKinematic || torque == Vector3(0.0f))
        return;
    dBodyEnable(_record->body);
    dBodyAddTorque(_record->body, torque.x, torque.y, torque.z);
}

void Rigidbody::MovePosition(const Vector3& position) {
    _targetPosition = position;
    _hasTargetPosition = true;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    _targetRotation = NormalizeOrIdentity(rotation);
    _hasTargetRotation = true;
}

bool Rigidbody::IsSleeping() const {
    if (_record == nullptr || !_record->inSimulation)
        return true;
    return !dBodyIsEnabled(_record->body);
}

void Rigidbody::WakeUp() {
    if (_record != nullptr && _record->inSimulation)
        dBodyEnable(_record->body);
}

void Rigidbody::Sleep() {
    if (_record == nullptr || !_record->inSimulation || _isKinematic)
        return;
    dBodySetLinearVel(_record->body, 0, 0, 0);
    dBodySetAngularVel(_record->body, 0, 0, 0);
    dBodyDisable(_record->body);
}

// --- Collider -------------------------------------------------------------------------------------

Collider::Collider(const Collider& other)
    : Component(other),
      _isTrigger(other._isTrigger),
      _friction(other._friction),
      _bounciness(other._bounciness) {}

Collider::~Collider() {
    if (_world != nullptr && _record != nullptr)
        _world->_impl->DestroyGeom(*_record);
}

void Collider::OnEnable() {
    if (_record == nullptr) {
        _world = &PhysicsWorld::Attach(GetEngine());
        _record = &_world->_impl->CreateGeom(*this);
    }
    _world->_impl->EnterGeom(*_record);
}

void Collider::OnDisable() {
    if (_record != nullptr && _record->inSimulation)
        _world->_impl->LeaveGeom(*_record);
}

void Collider::ShapeChanged() {
    if (_record == nullptr)
        return;
    _record->dirty = true;
    if (_record->body != nullptr)
        _record->body->massDirty = true;
}

void Collider::SetIsTrigger(bool trigger) {
    _isTrigger = trigger;
    if (_record == nullptr)
        return;
    _record->trigger = trigger;
    if (_record->body != nullptr)
        _record->body->massDirty = true;
}

void Collider::SetFriction(float friction) {
    _friction = std::max(friction, 0.0f);
    if (_record != nullptr)
        _record->friction = _friction;
}

void Collider::SetBounciness(float bounciness) {
    _bounciness = std::clamp(bounciness, 0.0f, 1.0f);
    if (_record != nullptr)
        _record->bounciness = _bounciness;
}

Rigidbody* Collider::AttachedRigidbody() const {
    for (const Transform* t = &GetTransform(); t != nullptr; t = t->Parent())
        for (const auto& c : t->GetGameObject().Components())
            if (c->IsAlive() && c->Enabled())
                if (auto* rb = dynamic_cast<Rigidbody*>(c.get()))
                    return rb;
    return nullptr;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (_record == nullptr || !_record->inSimulation || maxDistance <= 0.0f)
        return false;
    const Vector3 direction = SafeNormalize(ray.direction);
    if (direction == Vector3(0.0f))
        return false;
    PhysicsWorld::Impl& impl = *_world->_impl;
    GeomRecord& record = *_record;
    // The geom as the transforms stand now, not as the last step left them.
    if (record.body == nullptr) {
        impl.RefreshStaticGeom(record, false);
    } else {
        BodyRecord& body = *record.body;
        const Transform& t = body.rigidbody->GetTransform();
        if (t.Position() != body.writtenPosition || t.Rotation() != body.writtenRotation)
            impl.PlaceBodyAtTransform(body);
        if (impl.RefreshGeomFrame(body, record))
            impl.UpdateMass(body);
    }
    dGeomRaySetLength(impl.ray, maxDistance);
    dGeomRaySet(impl.ray, ray.origin.x, ray.origin.y, ray.origin.z, direction.x, direction.y, direction.z);
    dGeomRaySetClosestHit(impl.ray, 1);
    dContactGeom contact;
    if (dCollide(impl.ray, record.geom, 1, &contact, sizeof(dContactGeom)) <= 0)
        return false;
    hit.point = ToVector(contact.pos);
    hit.normal = ToVector(contact.normal);
    hit.distance = static_cast<float>(contact.depth);
    hit.collider = const_cast<Collider*>(this);
    return true;
}

}  // namespace platform
