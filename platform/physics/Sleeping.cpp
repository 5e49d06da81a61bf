// Sleeping: a dynamic body whose mean motion stays under the thresholds for long enough (and that
// rests on something) is put to sleep; a sleeper wakes when an awake body disturbs it, and holds an
// awake body that only leans on it like fixed ground.
//
// ODE's own sleeping is not used: it decides inside its step, after the contacts are made, and its
// islands wake every sleeper joined to an awake body, so that a pile sleeps only when all of it is
// still at once (and never while anything on it moves).
#include <algorithm>

#include "platform/physics/PhysicsWorldImpl.h"

namespace platform {

using namespace physics_detail;

namespace {

// A sleeper touched by an awake body wakes when a point of that body in contact comes at it or moves
// away from it faster than this (units per second, along the contact's normal: above what a coin
// settling or rocking on it brings, below the pusher's shove, 0.2 at its fastest) or presses into it deeper
// than the two rested when the sleeper fell asleep, by more than this (units: a pile's contacts rest 1 to 5
// mm deep and stay so, so only a change counts).
constexpr double kWakeSpeed = 0.05;
constexpr double kWakeDepth = 0.002;
// Sleeping: the mean velocities (an exponential mean over about this many steps, so that the swings
// of a rocking coin cancel out) under these thresholds (units per second, radians per second: a coin's
// rim at 5 mm per second) for this many steps (0.2 s) in a row.
constexpr double kSleepSpeed = 0.02;
constexpr double kSleepSpin = 0.05;
constexpr int kSleepSamples = 10;
constexpr int kSleepSteps = 10;

// How far below its own reach the ray under a body's centre of mass looks for support, world units.
constexpr double kSupportReach = 0.01;

struct SupportProbe {
    const BodyRecord* record;
    bool found;
};

void SupportCallback(void* data, dGeomID a, dGeomID b) {
    auto& probe = *static_cast<SupportProbe*>(data);
    if (probe.found)
        return;
    auto* ga = static_cast<GeomRecord*>(dGeomGetData(a));
    auto* gb = static_cast<GeomRecord*>(dGeomGetData(b));
    // The ray carries no record of its own.
    const GeomRecord* other = ga != nullptr ? ga : gb;
    if (other == nullptr || other->trigger || other->body == probe.record)
        return;
    dContactGeom hit;
    probe.found = dCollide(a, b, 1, &hit, sizeof(dContactGeom)) > 0;
}

}  // namespace

bool physics_detail::LayersMeet(const GeomRecord& a, const GeomRecord& b) {
    return (dGeomGetCategoryBits(a.geom) & dGeomGetCollideBits(b.geom)) != 0 ||
           (dGeomGetCategoryBits(b.geom) & dGeomGetCollideBits(a.geom)) != 0;
}

void PhysicsWorld::Impl::FallAsleep() {
    const float share = 1.0f / float(kSleepSamples);
    for (auto& b : bodies) {
        BodyRecord& record = *b;
        if (!record.inSimulation || record.rigidbody->_isKinematic)
            continue;
        if (!dBodyIsEnabled(record.body)) {
            record.sleeping = true;
            continue;
        }
        if (record.sleeping) {
            // Woken since it fell asleep: its means start over.
            record.sleeping = false;
            record.meanVelocity = Vector3(0.0f);
            record.meanSpin = Vector3(0.0f);
            record.quietSteps = 0;
        }
        record.meanVelocity = glm::mix(record.meanVelocity, ToVector(dBodyGetLinearVel(record.body)), share);
        record.meanSpin = glm::mix(record.meanSpin, ToVector(dBodyGetAngularVel(record.body)), share);
        const bool quiet =
            glm::length(record.meanVelocity) < kSleepSpeed && glm::length(record.meanSpin) < kSleepSpin;
        record.quietSteps = quiet ? record.quietSteps + 1 : 0;
        // Nothing falls asleep in mid-air or tipping over an edge: it must have touched something at
        // the step before, and have something under its centre of mass.
        if (record.quietSteps < kSleepSteps || record.touchingCount == 0 || !Supported(record))
            continue;
        dBodySetLinearVel(record.body, 0, 0, 0);
        dBodySetAngularVel(record.body, 0, 0, 0);
        dBodyDisable(record.body);
        record.sleeping = true;
        std::copy(record.touching, record.touching + record.touchingCount, record.resting);
        record.restingCount = record.touchingCount;
    }
}

bool PhysicsWorld::Impl::Supported(const BodyRecord& record) {
    // A ray down from the centre of mass (against gravity's direction) as far as the body reaches.
    const Vector3 down = SafeNormalize(owner._gravity);
    if (down == Vector3(0.0f))
        return true;
    const dReal* c = dBodyGetPosition(record.body);
    dGeomRaySetLength(ray, record.reach + kSupportReach);
    dGeomRaySet(ray, c[0], c[1], c[2], down.x, down.y, down.z);
    dGeomRaySetClosestHit(ray, 0);
    SupportProbe probe{&record, false};
    dSpaceCollide2(ray, reinterpret_cast<dGeomID>(space), &probe, &SupportCallback);
    return probe.found;
}

bool PhysicsWorld::Impl::Disturbs(const GeomRecord& moverGeom, const BodyRecord& sleeper, int n) const {
    double depth = 0.0, approach = 0.0;
    const dBodyID mover = moverGeom.body->body;
    for (int i = 0; i < n; ++i) {
        const dContactGeom& c = contacts[i].geom;
        depth = std::max(depth, c.depth);
        // The mover's point moving along the normal, toward the sleeper or away from it (a support
        // falling away).
        dVector3 v;
        dBodyGetPointVel(mover, c.pos[0], c.pos[1], c.pos[2], v);
        approach = std::max(approach, std::abs(v[0] * c.normal[0] + v[1] * c.normal[1] + v[2] * c.normal[2]));
    }
    // Pressed in deeper than the two rested when it fell asleep (a pile's contacts rest a few
    // millimetres deep, and stay so), or coming at it, or falling away from under it.
    return depth > sleeper.RestDepth(&moverGeom) + kWakeDepth || approach > kWakeSpeed;
}

void PhysicsWorld::Impl::Wake(BodyRecord& record) {
    dBodyEnable(record.body);
    record.wokenThisStep = true;
    record.started = true;
    dCopyVector3(record.startPosition, dBodyGetPosition(record.body));
    dBodyCopyQuaternion(record.body, record.startTurn);
    woken.push_back(&record);
}

void PhysicsWorld::Impl::WokenContacts() {
    for (std::size_t i = 0; i < woken.size(); ++i) {
        wokenInContact = woken[i];
        for (GeomRecord* g : wokenInContact->geoms)
            if (!g->trigger)
                dSpaceCollide2(g->geom, reinterpret_cast<dGeomID>(space), this, &WokenCallback);
    }
    wokenInContact = nullptr;
    woken.clear();
}

void PhysicsWorld::Impl::WokenCallback(void* data, dGeomID a, dGeomID b) {
    auto& impl = *static_cast<Impl*>(data);
    BodyRecord& self = *impl.wokenInContact;
    GeomRecord *ga, *gb;
    if (!OwnPair(a, b, &self, ga, gb))
        return;
    // What stays still this step: static geoms, kinematic bodies at rest and sleepers. Contacts with
    // awake and moving bodies were made by the pass that woke it.
    if (const BodyRecord* other = gb->body) {
        const bool still =
            dBodyIsKinematic(other->body) ? !other->movingKinematic : !dBodyIsEnabled(other->body);
        if (!still)
            return;
    }
    const int n = Collide(ga->geom, gb->geom, kMaxContacts, &impl.contacts[0].geom, sizeof(dContact));
    if (n > 0)
        impl.AddContacts(*ga, *gb, n, self.body, nullptr);
}

}  // namespace platform
