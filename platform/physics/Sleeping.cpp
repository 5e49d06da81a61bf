// Sleeping: a dynamic body whose mean motion stays under the thresholds for long enough (and that
// rests on something) is put to sleep; a sleeper wakes when an awake body disturbs it, and holds an
// awake body that only leans on it like fixed ground.
//
// ODE's own sleeping is not used: it decides inside its step, after the contacts are made, and its
// islands wake every sleeper joined to an awake body, so that a pile sleeps only when all of it is
// still at once (and never while anything on it moves).
#include <algorithm>
#include <cmath>

#include "platform/physics/Contacts.h"
#include "platform/physics/Sleeping.h"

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
// rim at 1 cm per second; at half that, coins wedged in a pile on the board keep turning to and fro
// on the solver's jitter, stay awake and creep) for this many steps (0.2 s) in a row.
constexpr double kSleepSpeed = 0.02;
constexpr double kSleepSpin = 0.1;
constexpr int kSleepSamples = 10;
constexpr int kSleepSteps = 10;
// A coin standing alone on its rim sleeps only under these at every step (units per second, radians per
// second): one balanced on a single point of its rim creeps over at a few millimetres a second, while
// one standing on its rim's width comes to a stop.
constexpr double kRimSleepSpeed = 0.002;
constexpr double kRimSleepSpin = 0.01;
// Support around the centre of mass: seen along gravity, the points a body touches hold it when
// no two neighbouring directions to them from its centre of mass are further apart than this
// (radians: half a turn and 10°, so that a coin whose centre lies over the line between two of its
// supports counts as held), or when one lies within kUnderReach of the line down from its centre
// (world units).
constexpr double kWidestHeldGap = M_PI + 10.0 * M_PI / 180.0;
constexpr double kUnderReach = 0.001;
// A still body held in a way neither test sees (its few contact points on one side of its centre,
// friction and rolling friction doing the rest) sleeps once it has been still this many steps (1 s)
// in a row: one tipping over an edge has sped up past the thresholds long before.
constexpr int kHeldSleepSteps = 50;
// A cylinder whose axis lies within 30° of level stands on its rim (the sine of that angle).
constexpr double kRimSine = 0.5;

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

SleepingPass::SleepingPass(WorldState& s, ContactPass& contacts) : state(s), contactPass(contacts) {
    woken.reserve(256);
}

void SleepingPass::FallAsleep() {
    const float share = 1.0f / float(kSleepSamples);
    for (auto& b : state.bodies) {
        BodyRecord& record = *b;
        if (!record.inSimulation || record.rigidbody->IsKinematic())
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
        bool quiet =
            glm::length(record.meanVelocity) < kSleepSpeed && glm::length(record.meanSpin) < kSleepSpin;
        // A coin standing alone on its rim rocks or creeps on it until it topples or stands: it must be
        // still, not only still in the mean, before it sleeps.
        if (quiet && StandsAloneOnItsRim(record))
            quiet = glm::length(ToVector(dBodyGetLinearVel(record.body))) < kRimSleepSpeed &&
                    glm::length(ToVector(dBodyGetAngularVel(record.body))) < kRimSleepSpin;
        record.quietSteps = quiet ? record.quietSteps + 1 : 0;
        // Nothing falls asleep in mid-air or tipping over an edge: it must have touched something at
        // the step before, and have something under its centre of mass, or points it touches all
        // around it (a coin leaning on the pusher's front or on its neighbours over a gap), or have
        // stayed still long enough to be held where it is.
        if (record.quietSteps < kSleepSteps || record.touchingCount == 0 ||
            (record.quietSteps < kHeldSleepSteps && !HeldAllAround(record) && !Supported(record)))
            continue;
        dBodySetLinearVel(record.body, 0, 0, 0);
        dBodySetAngularVel(record.body, 0, 0, 0);
        dBodyDisable(record.body);
        record.sleeping = true;
        std::copy(record.touching, record.touching + record.touchingCount, record.resting);
        record.restingCount = record.touchingCount;
    }
}

double SleepingPass::AxisFromLevel(const GeomRecord& g) const {
    if (g.shape != ColliderShape::Cylinder)
        return -1.0;
    const dReal* r = dGeomGetRotation(g.geom);  // ODE's cylinder lies along its local z
    return std::abs(r[2] * supportDown[0] + r[6] * supportDown[1] + r[10] * supportDown[2]);
}

bool SleepingPass::StandsAloneOnItsRim(const BodyRecord& record) const {
    // On one fixed part and nothing else: one leaning on a wall, the pusher or other bodies is held.
    if (record.geoms.size() != 1 || record.touchingCount != 1)
        return false;
    const BodyRecord* other = record.touching[0].other->body;
    if (other != nullptr && !dBodyIsKinematic(other->body))
        return false;
    const double level = AxisFromLevel(*record.geoms[0]);
    return level >= 0.0 && level < kRimSine;
}

void SleepingPass::NoteSupport(BodyRecord& record, const dReal* point) {
    // Only a body that may fall asleep at the next step needs it.
    if (record.quietSteps + 1 < kSleepSteps || record.underCentre)
        return;
    const dReal* c = dBodyGetPosition(record.body);
    const double d[3] = {point[0] - c[0], point[1] - c[1], point[2] - c[2]};
    const double* a = supportAcross;
    const double* b = supportAhead;
    const double u = d[0] * a[0] + d[1] * a[1] + d[2] * a[2];
    const double v = d[0] * b[0] + d[1] * b[1] + d[2] * b[2];
    if (u * u + v * v < kUnderReach * kUnderReach) {
        record.underCentre = true;
        return;
    }
    if (record.aroundCount < BodyRecord::kMaxAround)
        record.around[record.aroundCount++] = static_cast<float>(std::atan2(v, u));
}

bool SleepingPass::HeldAllAround(BodyRecord& record) {
    if (record.underCentre)
        return true;
    const int n = record.aroundCount;
    if (n < 3)
        return false;
    float* a = record.around;
    std::sort(a, a + n);
    double widest = double(a[0]) + 2.0 * M_PI - double(a[n - 1]);
    for (int i = 1; i < n; ++i)
        widest = std::max(widest, double(a[i]) - double(a[i - 1]));
    return widest < kWidestHeldGap;
}

void SleepingPass::SupportAxes() {
    const Vector3 g = SafeNormalize(state.owner.Gravity());
    const Vector3 fallback = std::abs(g.x) < 0.9f ? Vector3(1.0f, 0.0f, 0.0f) : Vector3(0.0f, 0.0f, 1.0f);
    const Vector3 a = SafeNormalize(glm::cross(g, fallback));
    const Vector3 b = glm::cross(g, a);
    for (int i = 0; i < 3; ++i) {
        supportAcross[i] = a[i];
        supportAhead[i] = b[i];
        supportDown[i] = g[i];
    }
}

bool SleepingPass::Supported(const BodyRecord& record) {
    // A ray down from the centre of mass (against gravity's direction) as far as the body reaches.
    const Vector3 down = SafeNormalize(state.owner.Gravity());
    if (down == Vector3(0.0f))
        return true;
    const dReal* c = dBodyGetPosition(record.body);
    dGeomRaySetLength(state.ray, record.reach + kSupportReach);
    dGeomRaySet(state.ray, c[0], c[1], c[2], down.x, down.y, down.z);
    dGeomRaySetClosestHit(state.ray, 0);
    SupportProbe probe{&record, false};
    dSpaceCollide2(state.ray, reinterpret_cast<dGeomID>(state.space), &probe, &SupportCallback);
    return probe.found;
}

bool SleepingPass::Disturbs(const GeomRecord& moverGeom, const BodyRecord& sleeper, int n) const {
    double depth = 0.0, approach = 0.0;
    const dBodyID mover = moverGeom.body->body;
    for (int i = 0; i < n; ++i) {
        const dContactGeom& c = contactPass.contacts[i].geom;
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

void SleepingPass::Wake(BodyRecord& record) {
    dBodyEnable(record.body);
    record.wokenThisStep = true;
    record.started = true;
    dCopyVector3(record.startPosition, dBodyGetPosition(record.body));
    dBodyCopyQuaternion(record.body, record.startTurn);
    woken.push_back(&record);
}

void SleepingPass::WokenContacts() {
    for (std::size_t i = 0; i < woken.size(); ++i) {
        wokenInContact = woken[i];
        for (GeomRecord* g : wokenInContact->geoms)
            if (!g->trigger)
                dSpaceCollide2(g->geom, reinterpret_cast<dGeomID>(state.space), this, &WokenCallback);
    }
    wokenInContact = nullptr;
    woken.clear();
}

void SleepingPass::WokenCallback(void* data, dGeomID a, dGeomID b) {
    auto& pass = *static_cast<SleepingPass*>(data);
    BodyRecord& self = *pass.wokenInContact;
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
    const int n =
        Collide(ga->geom, gb->geom, kMaxContacts, &pass.contactPass.contacts[0].geom, sizeof(dContact));
    if (n > 0)
        pass.contactPass.AddContacts(*ga, *gb, n, self.body, nullptr);
}

}  // namespace platform
