// Colliders: their shapes in world units, their geoms in ODE (static, or riding on a body), and the
// Collider members that reach into the world.
#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/scene/GameObject.h"

namespace platform {

using namespace physics_detail;

namespace {

// The rotation that turns ODE's z-axis shapes (capsule, cylinder) onto the collider's axis.
Quaternion AxisRotation(int direction) {
    // A turn of 90 degrees about y carries z onto x, and the turn about x below carries z onto the
    // y axis line. Which way the axis ends up pointing doesn't matter, since both shapes are the
    // same from either end. Direction 2 is already ODE's own axis and needs no turn.
    if (direction == 0)
        return AngleAxis(90.0f, Vector3(0, 1, 0));
    if (direction == 1)
        return AngleAxis(90.0f, Vector3(1, 0, 0));
    return IdentityQuaternion();
}

// The larger of the two scale components across the axis, so that a round shape stays round under
// uneven scale. With scale (2, 1, 3) and direction 1 it compares x and z and gives 3.
float Perpendicular(const Vector3& s, int direction) {
    if (direction == 0)
        return std::max(s.y, s.z);
    if (direction == 1)
        return std::max(s.x, s.z);
    return std::max(s.x, s.y);
}

// Centre, axis and radius of a capsule or cylinder; returns its scaled full height.
float MeasureAxial(const AxialCollider& shape, const Vector3& scale, ShapeInWorldUnits& out) {
    const int dir = shape.Direction();
    out.center = shape.Center() * scale;
    out.axis = AxisRotation(dir);
    // The floor keeps a zero radius or zero scale from giving ODE an empty shape. The height is
    // returned without a floor because the callers limit it differently: the capsule first takes
    // its caps off, the cylinder raises it to kMinSize.
    out.radius = std::max(shape.Radius() * Perpendicular(scale, dir), kMinSize);
    return shape.Height() * scale[dir];
}

// Drops the sign of a mirrored scale, so the sizes multiplied by it never come out negative.
Vector3 AbsScale(const Transform& t) {
    return glm::abs(t.LossyScale());
}

// The pose of `t` relative to `ancestor` in world units along the ancestor's axes (scale of the
// ancestor's own object not applied to the rotation), by composing local poses up the tree.
void RelativePose(const Transform& t, const Transform& ancestor, Vector3& position, Quaternion& rotation) {
    // Answers exactly for a collider on the body's own object. Rebuild compares poses for exact
    // equality, so rounding left over from the general calculation would look like a change
    // whenever the body moved.
    if (&t == &ancestor) {
        position = Vector3(0.0f);
        rotation = IdentityQuaternion();
        return;
    }
    // Undoing the ancestor's rotation expresses the world offset along its axes. With the ancestor
    // turned 90 degrees about y, a child lying at a world offset of (0, 0, -1) gets position (1,
    // 0, 0). Nothing is divided by scale, so lengths stay in world units.
    const Quaternion inv = glm::inverse(ancestor.Rotation());
    position = inv * (t.Position() - ancestor.Position());
    rotation = inv * t.Rotation();
}

}  // namespace

namespace physics_detail {

// Fills only the fields that the shape uses: box edges for a box, radius for a sphere, and radius,
// length and axis for the other two. The scale is expected to be non-negative, as AbsScale gives
// it.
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
            // A sphere can't be stretched, so the largest scale component counts: radius 0.5 at
            // scale (1, 2, 3) gives 1.5.
            out.radius = std::max(sphere.Radius() * std::max({scale.x, scale.y, scale.z}), kMinSize);
            out.volume = 4.0 / 3.0 * pi * double(out.radius) * out.radius * out.radius;
            break;
        }
        case ColliderShape::Capsule: {
            const float height = MeasureAxial(static_cast<const AxialCollider&>(collider), scale, out);
            // ODE's capsule length leaves out the caps, so both are taken off here. Height 2 with
            // radius 0.5 leaves 1; height 0.6 with radius 0.5 would be negative and becomes 0,
            // which is a plain sphere.
            out.length = std::max(height - 2.0f * out.radius, 0.0f);
            // The straight part (pi r² length) and the two caps, which together make one sphere
            // (4/3 pi r³), with pi r² factored out. Radius 0.5 and length 1 give about 1.31.
            out.volume = pi * double(out.radius) * out.radius * (out.length + 4.0 / 3.0 * out.radius);
            break;
        }
        case ColliderShape::Cylinder: {
            const float height = MeasureAxial(static_cast<const AxialCollider&>(collider), scale, out);
            out.length = std::max(height, kMinSize);
            out.volume = pi * double(out.radius) * out.radius * out.length;
            break;
        }
    }
    return out;
}

// The distance from the shape's centre to its nearest surface. A cylinder of radius 0.5 and length
// 0.1 gives 0.05, while a capsule gives its radius however long it is.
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

// The distance from the shape's centre to its farthest point, whatever its rotation: half a box's
// diagonal, or centre to rim for a cylinder. Radius 3 and length 8 give sqrt(9 + 16) = 5.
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

}  // namespace physics_detail

namespace {

// Only sizes are set here. The kind of geom was fixed when CreateRecord made it, so the switch
// follows the record's stored shape.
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

// Rebuilds the shape when the collider's scale or frame (or its settings) changed since the last
// build, or when forced; `s` is its new measure. False when nothing changed.
bool Rebuild(GeomRecord& record, const Vector3& scale, const Vector3& position, const Quaternion& rotation,
             bool force, ShapeInWorldUnits& s) {
    // On this path `s` is left unmeasured, so callers must return before reading it. The stored
    // position and rotation are in the world for a static geom and relative to the body for a
    // riding one, which is why a change between the two has to mark the record dirty.
    if (!force && !record.dirty && scale == record.builtScale && position == record.builtPosition &&
        rotation == record.builtRotation)
        return false;
    record.dirty = false;
    record.builtScale = scale;
    record.builtPosition = position;
    record.builtRotation = rotation;
    s = MeasureShape(*record.collider, scale);
    ApplyShape(record, s);
    return true;
}

}  // namespace

PhysicsWorld::Impl::GeomRecord& PhysicsWorld::Impl::CreateRecord(Collider& collider) {
    auto record = std::make_unique<GeomRecord>();
    record->collider = &collider;
    record->shape = collider.Shape();
    switch (record->shape) {
        case ColliderShape::Box:
            // The sizes given at creation are placeholders; the first Rebuild after Enter replaces
            // them.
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
    // Collision callbacks receive only geoms and find the record through this pointer. The record
    // lives on the heap, so its address holds while the `geoms` list grows.
    dGeomSetData(record->geom, record.get());
    dSpaceAdd(space, record->geom);
    // ODE passes over a disabled geom in its space, so this one takes no part until Enter has
    // given it a shape, a layer and a pose.
    dGeomDisable(record->geom);
    geoms.push_back(std::move(record));
    broadPhase.Reserve(geoms.size());
    contactPass.Reserve(geoms.size());
    return *geoms.back();
}

void PhysicsWorld::Impl::DestroyRecord(GeomRecord& record) {
    // The body's list holds a plain pointer to this record, which must be gone before the record
    // is.
    if (record.body != nullptr)
        Detach(record, false);
    dGeomDestroy(record.geom);
    RemoveRecord(geoms, record);
}

void PhysicsWorld::Impl::Enter(GeomRecord& record) {
    Collider& c = *record.collider;
    record.inSimulation = true;
    // Each entry takes a new number, so a collider that leaves and comes back can be told from its
    // earlier stay.
    record.serial = ++nextSerial;
    record.trigger = c._isTrigger;
    record.friction = c._friction;
    record.bounciness = c._bounciness;
    record.dirty = true;
    ApplyLayer(record);
    AttachGeom(record);
    // AttachGeom returns at once when the record had no body and still finds none, so a static
    // geom gets its shape and pose here.
    if (record.body == nullptr)
        RefreshStaticGeom(record, true);
    dGeomEnable(record.geom);
}

void PhysicsWorld::Impl::Leave(GeomRecord& record) {
    record.inSimulation = false;
    if (record.body != nullptr)
        Detach(record, true);
    dGeomDisable(record.geom);
}

void PhysicsWorld::Impl::Detach(GeomRecord& record, bool keepRiding) {
    BodyRecord* body = record.body;
    std::erase(body->geoms, &record);
    record.body = nullptr;
    // A geom leaving the simulation stays on its ODE body, disabled: ODE frees a geom's offset from
    // its body when it is taken off and allocates it anew when it is put back on, and a pooled
    // prize leaves and comes back on the same body.
    if (!keepRiding)
        dGeomSetBody(record.geom, nullptr);
    // The body's mass included this collider and has to be worked out again without it. The record
    // is marked dirty as well, because its stored frame was relative to the body it has just left.
    body->massDirty = true;
    record.dirty = true;
}

// Rides the geom on the body it belongs to now (or leaves it static when there is none).
void PhysicsWorld::Impl::AttachGeom(GeomRecord& record) {
    Rigidbody* rb = record.collider->AttachedRigidbody();
    // A body that is not in the simulation counts as none, and the collider then stands as static
    // geometry.
    BodyRecord* target = rb != nullptr && rb->_link.InSimulation() ? rb->_link.Record() : nullptr;
    if (target == record.body)
        return;
    if (record.body != nullptr)
        Detach(record, false);
    if (target == nullptr) {
        if (dGeomGetBody(record.geom) != nullptr)
            dGeomSetBody(record.geom, nullptr);
        RefreshStaticGeom(record, true);
        return;
    }
    record.body = target;
    target->geoms.push_back(&record);
    // After a Leave the geom may still sit on this very ODE body; setting it again would throw
    // away the offset it kept.
    if (dGeomGetBody(record.geom) != target->body)
        dGeomSetBody(record.geom, target->body);
    target->massDirty = true;
    record.dirty = true;
    // The order matters: this works out the pose in the body's frame, which ApplyGeomOffset then
    // reads. The dirty flag set above makes sure it isn't skipped.
    RefreshGeomFrame(*target, record);
    ApplyGeomOffset(*target, record);
}

void PhysicsWorld::Impl::ApplyLayer(GeomRecord& record) {
    const int layer = record.collider->GetGameObject().Layer();
    record.layer = layer;
    // The record keeps the layer as given, but the bit and the mask table need an index from 0 to
    // 31: layer 40 uses bit 31 and layer -1 uses bit 0.
    const int index = std::clamp(layer, 0, 31);
    dGeomSetCategoryBits(record.geom, 1ul << index);
    dGeomSetCollideBits(record.geom, owner._layerMask[index]);
}

// Re-reads the collider's frame relative to its body; true when it changed since the last build.
bool PhysicsWorld::Impl::RefreshGeomFrame(BodyRecord& body, GeomRecord& record) {
    const Transform& ct = record.collider->GetTransform();
    const Transform& bt = body.rigidbody->GetTransform();
    const Vector3 scale = AbsScale(ct);
    Vector3 position;
    Quaternion rotation;
    RelativePose(ct, bt, position, rotation);
    ShapeInWorldUnits s;
    if (!Rebuild(record, scale, position, rotation, false, s))
        return false;
    // The shape's centre in the body's frame, from which the offset is later taken. On the next
    // line the axis turn applies first, bringing ODE's z onto the collider's axis before the
    // collider's own rotation.
    record.massPosition = position + rotation * s.center;
    record.massRotation = rotation * s.axis;
    return true;
}

void PhysicsWorld::Impl::ApplyGeomOffset(BodyRecord& body, GeomRecord& record) {
    // An ODE body's origin is its centre of mass, not the object's origin. A shape centred at (1,
    // 0, 0) on a body with its centre of mass at (0.25, 0, 0) is offset by (0.75, 0, 0). The geom
    // must already be on a body, since ODE offsets exist only there.
    const Vector3 offset = record.massPosition - body.centerOfMass;
    dGeomSetOffsetPosition(record.geom, offset.x, offset.y, offset.z);
    dQuaternion q;
    FromQuaternion(record.massRotation, q);
    dGeomSetOffsetQuaternion(record.geom, q);
}

void PhysicsWorld::Impl::RefreshStaticGeom(GeomRecord& record, bool force) {
    const Transform& t = record.collider->GetTransform();
    const Vector3 scale = AbsScale(t);
    const Vector3 position = t.Position();
    const Quaternion rotation = t.Rotation();
    ShapeInWorldUnits s;
    if (!Rebuild(record, scale, position, rotation, force, s))
        return;
    // With no body to ride on, the geom is placed directly in the world, and only when Rebuild saw
    // a change.
    const Vector3 center = position + rotation * s.center;
    dGeomSetPosition(record.geom, center.x, center.y, center.z);
    dQuaternion q;
    FromQuaternion(rotation * s.axis, q);
    dGeomSetQuaternion(record.geom, q);
}

void Collider::OnEnable() {
    _link.Join(*this);
}

void Collider::OnDisable() {
    _link.Leave();
}

void Collider::ShapeChanged() {
    GeomRecord* record = _link.Record();
    // Without a record there is nothing to mark; Enter sets the dirty flag itself.
    if (record == nullptr)
        return;
    record->dirty = true;
    if (record->body != nullptr)
        record->body->massDirty = true;
}

void Collider::SetIsTrigger(bool trigger) {
    _isTrigger = trigger;
    if (GeomRecord* record = _link.Record())
        record->trigger = trigger;
    // A trigger adds no mass to its body.
    ShapeChanged();
}

void Collider::SetFriction(float friction) {
    _friction = std::max(friction, 0.0f);
    // The contact pass reads the record's copy, so both must hold the same limited value. Friction
    // and bounce alter neither shape nor mass, so no rebuild is asked for.
    if (GeomRecord* record = _link.Record())
        record->friction = _friction;
}

void Collider::SetBounciness(float bounciness) {
    _bounciness = std::clamp(bounciness, 0.0f, 1.0f);
    if (GeomRecord* record = _link.Record())
        record->bounciness = _bounciness;
}

// Starts at the collider's own object and climbs, so the nearest body wins. A disabled or dead one
// is passed over, and a body farther up may then be the answer. The result need not be in the
// simulation; AttachGeom checks that separately.
Rigidbody* Collider::AttachedRigidbody() const {
    for (const Transform* t = &GetTransform(); t != nullptr; t = t->Parent())
        for (const auto& c : t->GetGameObject().Components())
            if (c->IsAlive() && c->Enabled())
                if (auto* rb = dynamic_cast<Rigidbody*>(c.get()))
                    return rb;
    return nullptr;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    if (!_link.InSimulation() || maxDistance <= 0.0f)
        return false;
    const Vector3 direction = SafeNormalize(ray.direction);
    // A ray without a direction hits nothing. The unit length also matters to the result, as it
    // makes the reported distance one in world units.
    if (direction == Vector3(0.0f))
        return false;
    PhysicsWorld::Impl& impl = *_link.World()->_impl;
    GeomRecord& record = *_link.Record();
    // The geom as the transforms stand now, not as the last step left them.
    if (record.body == nullptr) {
        impl.RefreshStaticGeom(record, false);
    } else {
        BodyRecord& body = *record.body;
        const Transform& t = body.rigidbody->GetTransform();
        // The transform differs from the pose last written for the body, so it has been moved
        // since, and the body must follow before the cast.
        if (t.Position() != body.writtenPosition || t.Rotation() != body.writtenRotation)
            impl.PlaceBodyAtTransform(body);
        // A changed shape or frame can shift the body's centre of mass, from which the geoms'
        // offsets are measured.
        if (impl.RefreshGeomFrame(body, record))
            impl.UpdateMass(body);
    }
    // The ray geom is shared by the world's casts, so its length, pose and closest-hit setting are
    // all set anew for each one.
    dGeomRaySetLength(impl.ray, maxDistance);
    dGeomRaySet(impl.ray, ray.origin.x, ray.origin.y, ray.origin.z, direction.x, direction.y, direction.z);
    dGeomRaySetClosestHit(impl.ray, 1);
    dContactGeom contact;
    if (dCollide(impl.ray, record.geom, 1, &contact, sizeof(dContactGeom)) <= 0)
        return false;
    hit.point = ToVector(contact.pos);
    hit.normal = ToVector(contact.normal);
    // For a ray, ODE reports the distance from its origin to the hit as the contact's depth.
    hit.distance = static_cast<float>(contact.depth);
    hit.collider = const_cast<Collider*>(this);
    return true;
}

void BoxCollider::SetCenter(const Vector3& center) {
    _center = center;
    ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
    // Zero is kept as a setting here; MeasureShape raises the scaled size to kMinSize when the
    // geom is built.
    _size = glm::max(size, Vector3(0.0f));
    ShapeChanged();
}

void SphereCollider::SetCenter(const Vector3& center) {
    _center = center;
    ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    _radius = std::max(radius, 0.0f);
    ShapeChanged();
}

void AxialCollider::SetCenter(const Vector3& center) {
    _center = center;
    ShapeChanged();
}

void AxialCollider::SetRadius(float radius) {
    _radius = std::max(radius, 0.0f);
    ShapeChanged();
}

void AxialCollider::SetHeight(float height) {
    // A capsule height below twice the radius is stored as given and limited only when measured,
    // so the order in which height and radius are set doesn't matter.
    _height = std::max(height, 0.0f);
    ShapeChanged();
}

void AxialCollider::SetDirection(int direction) {
    // MeasureAxial uses this as an index into the scale, so it must stay within 0 to 2; a value of
    // 5 becomes 2, the z axis.
    _direction = std::clamp(direction, 0, 2);
    ShapeChanged();
}

}  // namespace platform
