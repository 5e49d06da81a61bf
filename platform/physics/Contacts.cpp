// The contact pass: the pairs of the broad phase (trigger pairs to the triggers, sleepers woken or held
// as ground), each pair's points spread and joined to the solver with their friction, rolling friction
// and bounce.
#include <algorithm>
#include <cmath>

#include "platform/physics/Contacts.h"
#include "platform/physics/Sleeping.h"
#include "platform/physics/Triggers.h"
#include "platform/physics/WorkerPool.h"

namespace platform::physics_detail {

namespace {

// ODE empties a joint group of up to 1024 joints without allocating.
constexpr int kJointsPerGroup = 1024;
// A contact's error reduction (the share of its penetration beyond the surface layer pushed out per
// step) and softness (CFM, giving way per unit force): ODE's usual stiff values.
constexpr double kContactErp = 0.25;
constexpr double kContactCfm = 1e-5;
// Rolling friction, world units (the lever arm of the torque a contact can hold against rolling, times
// its push): ODE finds one point between two tilted cylinders, and a coin on one point of another
// rocks on it and keeps its neighbours awake; with 3 mm, 98 % of a dropped 300-coin pile is asleep
// 10 s after its last coin (without, 95 % at worst). Only between bodies and on rims: it costs more
// rows per contact in the solver, and a coin lying on the board or the pusher rests on a ring of
// points that holds it still anyway.
constexpr double kRollingFriction = 0.003;
// A pair touching at no more points than this touches along a rim or an edge, where a body rolls.
constexpr int kRimContacts = 2;
// A cylinder on its rim on a part, touching nothing else, gets rolling friction by how far its axis is
// from level (sines of the angle): none within 30° of level, where a coin standing on its rim must topple
// as it would without (held up by rolling friction it stands leaning well past its balance), all from
// 60°, where a coin lying tilted on one edge of its face rocks on it. One leaning on other bodies or parts
// keeps it all, as in a pile.
constexpr double kRimRollingFrom = 0.5;
constexpr double kRimRollingFull = 0.866;
// Most contact points joined to the solver per pair: a coin lying flat on another or on the board
// touches at a ring of up to eight, and four of them spread over the ring (the deepest, the farthest
// from it, and the farthest on either side of the line between those two) hold it as still at half
// the solver's rows. Each point costs three rows, rolling friction three more.
constexpr int kSpreadContacts = 4;
// Points closer than this (world units) count as one when spreading.
constexpr double kSamePoint = 1e-5;
// The pairs tested ahead on the workers (CollideOnWorkers): room for this many a geom (a coin of a
// full board's pile overlaps the bounds of about five others and the board's), handed out this many
// to a chunk, with room for this many points a pair in a chunk's block (two coins touch at one point,
// a coin on the board at up to eight).
constexpr std::size_t kPairsPerGeom = 8;
constexpr int kPairsPerChunk = 64;
constexpr int kPointsPerPair = 3;

double DistanceSquared(const dReal* a, const dReal* b) {
    const double d[3] = {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    return d[0] * d[0] + d[1] * d[1] + d[2] * d[2];
}

// Which side of the line from p to q (seen along `normal`) the point r lies, times the distance.
double Side(const dReal* p, const dReal* q, const dReal* r, const dReal* normal) {
    const double u[3] = {q[0] - p[0], q[1] - p[1], q[2] - p[2]};
    const double v[3] = {r[0] - p[0], r[1] - p[1], r[2] - p[2]};
    const double cross[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    return cross[0] * normal[0] + cross[1] * normal[1] + cross[2] * normal[2];
}

// Keeps at most kSpreadContacts of the n points in `contacts` (their order kept), spread as widely as
// the pair touches; gives how many are kept.
int SpreadContacts(dContact* contacts, int n) {
    if (n <= kSpreadContacts)
        return n;
    int deepest = 0;
    for (int i = 1; i < n; ++i)
        if (contacts[i].geom.depth > contacts[deepest].geom.depth)
            deepest = i;
    const dReal* p = contacts[deepest].geom.pos;
    int far = -1;
    double farthest = kSamePoint * kSamePoint;
    for (int i = 0; i < n; ++i)
        if (const double d = DistanceSquared(p, contacts[i].geom.pos); d > farthest) {
            farthest = d;
            far = i;
        }
    bool keep[kMaxContacts] = {};
    keep[deepest] = true;
    if (far >= 0) {
        keep[far] = true;
        const dReal* q = contacts[far].geom.pos;
        const dReal* normal = contacts[deepest].geom.normal;
        int left = -1, right = -1;
        double mostLeft = kSamePoint * std::sqrt(farthest), mostRight = -mostLeft;
        for (int i = 0; i < n; ++i) {
            const double side = Side(p, q, contacts[i].geom.pos, normal);
            if (side > mostLeft) {
                mostLeft = side;
                left = i;
            } else if (side < mostRight) {
                mostRight = side;
                right = i;
            }
        }
        if (left >= 0)
            keep[left] = true;
        if (right >= 0)
            keep[right] = true;
    }
    int kept = 0;
    for (int i = 0; i < n; ++i)
        if (keep[i])
            contacts[kept++] = contacts[i];
    return kept;
}

}  // namespace

namespace {

// Whether the pass joins two solid geoms (on bodies ba and bb, null for a static one) to the solver at
// all: a dynamic body among them, and no moving kinematic one (the pusher finds its contacts where it
// will be: KinematicContacts).
bool Joinable(const GeomRecord& ga, const GeomRecord& gb, dBodyID ba, dBodyID bb) {
    const bool dynA = ba != nullptr && !dBodyIsKinematic(ba);
    const bool dynB = bb != nullptr && !dBodyIsKinematic(bb);
    return (dynA || dynB) && !(ba != nullptr && !dynA && ga.body->movingKinematic) &&
           !(bb != nullptr && !dynB && gb.body->movingKinematic);
}

}  // namespace

void ContactPass::NearCallback(void* data, dGeomID a, dGeomID b) {
    static_cast<ContactPass*>(data)->Near(a, b);
}

void ContactPass::Near(dGeomID a, dGeomID b, const Tested* ahead) {
    auto* ga = static_cast<GeomRecord*>(dGeomGetData(a));
    auto* gb = static_cast<GeomRecord*>(dGeomGetData(b));
    if (ga->trigger || gb->trigger) {
        if (!(ga->trigger && gb->trigger))
            triggerPass.NearTrigger(ga->trigger ? *ga : *gb, ga->trigger ? *gb : *ga);
        return;
    }
    dBodyID ba = dGeomGetBody(a);
    dBodyID bb = dGeomGetBody(b);
    if (!Joinable(*ga, *gb, ba, bb))
        return;
    const bool dynA = ba != nullptr && !dBodyIsKinematic(ba);
    const bool dynB = bb != nullptr && !dBodyIsKinematic(bb);
    const bool awakeA = dynA && dBodyIsEnabled(ba);
    const bool awakeB = dynB && dBodyIsEnabled(bb);
    // Two sleepers, or a sleeper on something fixed: nothing to solve.
    if (!awakeA && !awakeB)
        return;
    // A body woken in this pass has its contacts with what stays still made once, after the pass.
    if ((awakeA && !awakeB && ga->body->wokenThisStep) || (awakeB && !awakeA && gb->body->wokenThisStep))
        return;
    int n = 0;
    if (ahead != nullptr && ahead->count >= 0) {
        n = ahead->count;
        for (int i = 0; i < n; ++i)
            contacts[i].geom = testedPoints[std::size_t(ahead->first) + i];
    } else {
        n = Collide(a, b, kMaxContacts, &contacts[0].geom, sizeof(dContact));
    }
    if (n <= 0)
        return;
    dBodyID jointA = dynA ? ba : nullptr;
    dBodyID jointB = dynB ? bb : nullptr;
    if (dynA && dynB && awakeA != awakeB) {
        // An awake body against a sleeper: the sleeper wakes when it is disturbed, and otherwise holds
        // the awake one like fixed ground, so that a pile falls asleep from the bottom up and a coin
        // settling on a resting pile does not keep it awake.
        BodyRecord& sleeper = awakeA ? *gb->body : *ga->body;
        if (sleepingPass.Disturbs(awakeA ? *ga : *gb, sleeper, n))
            sleepingPass.Wake(sleeper);
        else
            (awakeA ? jointB : jointA) = nullptr;
    }
    // A kinematic body at rest acts as fixed ground: joined to it, resting bodies would share an
    // island with a body that never sleeps and so never sleep themselves.
    AddContacts(*ga, *gb, n, jointA, jointB);
}

void ContactPass::Reserve(std::size_t geomCount) {
    const std::size_t pairCount = kPairsPerGeom * geomCount;
    if (pairsFound.capacity() < pairCount) {
        pairsFound.reserve(2 * pairCount);
        tested.reserve(2 * pairCount);
    }
    const std::size_t chunks = (pairsFound.capacity() + kPairsPerChunk - 1) / kPairsPerChunk;
    const std::size_t points = chunks * kPairsPerChunk * kPointsPerPair;
    if (testedPointCapacity < points) {
        testedPoints.reset(new dContactGeom[points]);
        testedPointCapacity = points;
    }
}

namespace {

// Tests the pairs [begin, end) of the pass (whole chunks) into their chunks' blocks of points.
void TestPairs(void* data, int begin, int end) {
    auto& pass = *static_cast<ContactPass*>(data);
    const int blockSize = kPairsPerChunk * kPointsPerPair;
    int blockEnd = 0, next = 0;
    for (int i = begin; i < end; ++i) {
        if (i % kPairsPerChunk == 0 || i == begin) {
            next = (i / kPairsPerChunk) * blockSize;
            blockEnd = next + blockSize;
        }
        const BroadPhase::PairFound& pair = pass.pairsFound[std::size_t(i)];
        ContactPass::Tested& t = pass.tested[std::size_t(i)];
        t.count = -1;
        if (pair.still)
            continue;
        const auto* ga = static_cast<const GeomRecord*>(dGeomGetData(pair.a));
        const auto* gb = static_cast<const GeomRecord*>(dGeomGetData(pair.b));
        // What Near tests: no trigger, a pair it joins.
        if (ga->trigger || gb->trigger || !Joinable(*ga, *gb, dGeomGetBody(pair.a), dGeomGetBody(pair.b)))
            continue;
        if (blockEnd - next < kMaxContacts)
            continue;  // left to Near
        const int n = Collide(pair.a, pair.b, kMaxContacts, &pass.testedPoints[std::size_t(next)],
                              sizeof(dContactGeom));
        t.first = next;
        t.count = std::max(n, 0);
        next += t.count;
    }
}

}  // namespace

void ContactPass::CollideOnWorkers(BroadPhase& broadPhase, WorkerPool& workers) {
    // The points' blocks were reserved for every chunk the list's capacity holds (Reserve).
    if (!broadPhase.CollectPairs(pairsFound)) {
        broadPhase.Collide(this, &NearCallback, true);
        return;
    }
    tested.resize(pairsFound.size());
    // The geoms' poses and bounds are up to date (the broad phase read them): the tests only read.
    workers.Run(static_cast<int>(pairsFound.size()), kPairsPerChunk, &TestPairs, this);
    for (std::size_t i = 0; i < pairsFound.size(); ++i) {
        const BroadPhase::PairFound& pair = pairsFound[i];
        if (pair.still) {
            // As the broad phase would hand it out: once a body of it has been woken.
            const dBodyID ba = dGeomGetBody(pair.a), bb = dGeomGetBody(pair.b);
            if (dBodyIsEnabled(ba) || dBodyIsEnabled(bb))
                Near(pair.a, pair.b);
            continue;
        }
        Near(pair.a, pair.b, &tested[i]);
    }
}

double ContactPass::DeepestOf(int n) const {
    double deepest = 0.0;
    for (int i = 0; i < n; ++i)
        deepest = std::max(deepest, contacts[i].geom.depth);
    return deepest;
}

void ContactPass::AddContacts(const GeomRecord& ga, const GeomRecord& gb, int n, dBodyID jointA,
                              dBodyID jointB) {
    const double mu = 0.5 * (double(ga.friction) + gb.friction);
    const double bounce = std::max(ga.bounciness, gb.bounciness);
    const bool dynamicA = ga.body != nullptr && !dBodyIsKinematic(ga.body->body);
    const bool dynamicB = gb.body != nullptr && !dBodyIsKinematic(gb.body->body);
    // Every point a body touches counts for its sleeping, the ones not joined too.
    double deepest = 0.0;
    for (int i = 0; i < n; ++i) {
        const dContactGeom& c = contacts[i].geom;
        deepest = std::max(deepest, c.depth);
        if (dynamicA && ga.body->started)
            sleepingPass.NoteSupport(*ga.body, c.pos);
        if (dynamicB && gb.body->started)
            sleepingPass.NoteSupport(*gb.body, c.pos);
    }
    // Rolling friction between two bodies (a sleeper holding an awake body as ground included), and
    // wherever a body touches at one or two points only: a coin on its rim or leaning on an edge rolls
    // on them. On a rim every point holds it; on more points, which hold the pair's turn together, the
    // deepest alone does, with the hold of them all (its rows bound the pair's relative turn, wherever
    // the point lies, by the lever arm times that point's push).
    const bool rim = n <= kRimContacts;
    double rimShare = 1.0;
    if (const GeomRecord& g = dynamicA ? ga : gb; rim && !(dynamicA && dynamicB) && !g.body->touchedMore)
        rimShare = RimRollingShare(g);
    const bool rolling = (dynamicA && dynamicB) || (rim && rimShare > 0.0);
    const int kept = SpreadContacts(contacts, n);
    int rollingPoint = 0;
    for (int i = 1; i < kept; ++i)
        if (contacts[i].geom.depth > contacts[rollingPoint].geom.depth)
            rollingPoint = i;
    for (int i = 0; i < kept; ++i) {
        dContact& c = contacts[i];
        c.surface.mode = dContactApprox1 | dContactSoftERP | dContactSoftCFM;
        c.surface.mu = mu;
        c.surface.soft_erp = kContactErp;
        c.surface.soft_cfm = kContactCfm;
        if (rolling && (rim || i == rollingPoint)) {
            c.surface.mode |= dContactRolling;
            c.surface.rho = rim ? kRollingFriction * rimShare : kRollingFriction * kept;
        }
        if (bounce > 0.0) {
            c.surface.mode |= dContactBounce;
            c.surface.bounce = bounce;
            c.surface.bounce_vel = 0.2;
        }
        dJointID joint = dJointCreateContact(state.world, ContactGroup(), &c);
        dJointAttach(joint, jointA, jointB);
    }
    // A body across an edge of a part may lie deeper in it than ODE's points say: PushOut measures it.
    if (dynamicA != dynamicB && (dynamicA ? ga.body->started : gb.body->started) &&
        AcrossABoxEdge(ga.geom, gb.geom))
        (dynamicA ? ga.body : gb.body)->atAnEdge = true;
    if (ga.body != nullptr && ga.body->started)
        ga.body->NoteTouch(&gb, deepest);
    if (gb.body != nullptr && gb.body->started)
        gb.body->NoteTouch(&ga, deepest);
    contactCount += kept;
}

double ContactPass::RimRollingShare(const GeomRecord& g) const {
    const double level = sleepingPass.AxisFromLevel(g);
    if (level < 0.0)
        return 1.0;
    return std::clamp((level - kRimRollingFrom) / (kRimRollingFull - kRimRollingFrom), 0.0, 1.0);
}

dJointGroupID ContactPass::ContactGroup() {
    if (jointsInGroup == kJointsPerGroup) {
        jointsInGroup = 0;
        if (++groupInUse == contactGroups.size())
            contactGroups.push_back(dJointGroupCreate(0));
    }
    ++jointsInGroup;
    return contactGroups[groupInUse];
}

void ContactPass::EmptyGroups() {
    for (std::size_t i = 0; i <= groupInUse; ++i)
        dJointGroupEmpty(contactGroups[i]);
    groupInUse = 0;
    jointsInGroup = 0;
}

}  // namespace platform::physics_detail
