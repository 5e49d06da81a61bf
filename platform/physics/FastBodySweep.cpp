// The sweep of fast bodies.
//
// A thin coin falling a few centimetres per step would otherwise be found deep inside the board
// (or past another coin) before any contact holds it. A body that would move more than half its
// thinnest extent in this step is tried at its end pose; when it would sink into something
// there, the time of impact is found by halving and its velocity is cut so that it arrives just
// short of it: the contact takes over at the next step.
#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorldImpl.h"

namespace platform {

using namespace physics_detail;

namespace {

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

// What a swept body already touches at the start of its step: those contacts are the solver's,
// and only sinking deeper into them counts as a hit.
constexpr int kMaxTouching = 16;
struct Touching {
    const GeomRecord* other;
    double depth;
};

struct Probe {
    PhysicsWorld::Impl* impl;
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

void ProbeCallback(void* data, dGeomID a, dGeomID b) {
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
bool Blocked(dSpaceID space, BodyRecord& record, Probe& probe, const dVector3 at, const dQuaternion turn) {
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

}  // namespace

void PhysicsWorld::Impl::SweepFastBodies(float dt) {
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
            const dVector3 at = {start[0] + v.x * dt * s, start[1] + v.y * dt * s, start[2] + v.z * dt * s,
                                 0};
            dQuaternion turn;
            if (spin > 0.0f)
                FromQuaternion(glm::angleAxis(float(spin * dt * s), w / spin) * q0, turn);
            else
                dCopyVector4(turn, startTurn);
            return Blocked(space, record, probe, at, turn);
        };
        // Mostly the end pose is clear (a coin in free fall): one probe. Otherwise what it already
        // touches is noted and the end pose tried again against the rest.
        // The path is tried at poses no further apart than the body's thinnest half extent, so
        // that nothing thicker is stepped over, then the first blocked stretch is halved.
        const float reachPerSample = kSweepTravel * record.thinHalf;
        const int samples =
            std::clamp(static_cast<int>(std::ceil(std::max(slide, turn / kSweepTurn) / reachPerSample)), 1,
                       kMaxSweepSamples);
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
                Blocked(space, record, probe, start, startTurn);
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

}  // namespace platform
