// The sweep of fast bodies.
//
// ODE only sees what overlaps at the start of a step: a thin coin falling or thrown a few centimetres
// per step would be found deep inside the board, a wall or the pusher (or past them) at its end. So
// after the solver has moved the bodies, every dynamic body that moved further than its contacts can
// be trusted to hold is tried along the path it took (from its pose at the start of the step to its
// pose now, at poses no further apart than its thinnest half extent, so that nothing thicker is
// stepped over). When a pose sinks into something deeper than the body was in it at the start, the
// time of impact is found by halving, the body is put back at the last pose found clear, and its
// approach along that contact's normal is cut: the contact takes over at the next step. What the
// solver did to the body in the step (a knock from another body, gravity) is on the path too, and a
// body cut short on one surface is tried again on its next step's path against the next one (a wall,
// then the board of a corner).
//
// Then what a moving kinematic body (the pusher) ends the step in, or what still lies deep in a part,
// is put out of its way: the solver cannot always make a pile in front of the pusher give way as
// fast as the pusher comes.
#include <algorithm>
#include <cmath>

#include "platform/physics/FastBodySweep.h"

namespace platform {

using namespace physics_detail;

namespace {

// How deep a body may lie in a static or kinematic part at the end of a step, world units: a pose
// deeper than this (and deeper than the body already was at the start) is blocked, so that no coin
// ends a step more than 3 mm inside the board, a wall or the pusher. Contacts rest about 1 mm deep.
constexpr double kSweepLimit = 0.0025;
// What a body already deeper than the limit may sink further in one step (what the solver's
// pushing out undoes), world units.
constexpr double kSweepDeepening = 0.0001;
// The same into another body, which gives way itself: more than the pusher's travel in one step
// (4 mm at its fastest), so that a coin it shoves into a resting one is not held back, and little
// enough that a coin falling onto a pile lands on it rather than in it.
constexpr double kSweepSlopYielding = 0.005;
// A body whose points all moved less than this in the step is not tried, world units: it cannot have
// gone from the limit to more than 3 mm.
constexpr float kSweepStill = 0.0005f;
// Poses tried along a path at most: a coin 0.03 thick thrown at 60 units per second needs 80.
constexpr int kMaxSweepSamples = 96;
// Halvings of the first blocked stretch: the time of impact to 1/32 of the poses' spacing.
constexpr int kSweepHalvings = 5;
// A body held back before this share of its path is wedged rather than arriving (see
// SweepMovedBodies).
constexpr double kWedged = 0.25;
// A turn that moves the body's rim further than this many thinnest half extents in one step is
// stopped with the impact too (a coin's rim rarely cuts deep: a tipping coin's rim moves about 0.6
// per second, one flipped hard 4 and more).
constexpr float kSweepTurn = 2.0f;
// How deep a body may end a step in a part that stays before PushOut puts it out, world units: past the
// sweep's limit, and short of the 3 mm that no coin may end a step in (a body in the pusher is put out
// from the sweep's limit on).
constexpr double kPushOutDepth = 0.0028;
// A body lies on a part that one of its contact points pushes up at less than this from the vertical
// (the cosine: 45°).
constexpr float kLyingOn = 0.7071f;
// Times a body is put out of a part it ends the step in, each along the deepest contact left.
constexpr int kPushOutPasses = 6;
// Two parts whose push-out directions meet at more than 120° (this is the cosine) face each other: a
// body wedged between them is put out along the sum of the two directions.
constexpr float kFacing = -0.5f;
// The shortest such sum taken as a direction (shorter: straight up), and the least share of a part's
// own direction counted along it (the cosine of 84°), which bounds the shift to ten times the depth.
constexpr float kFacingSum = 0.1f;

// What the depth bound of a pair and the depth of its points may differ by in rounding alone, world
// units: a pair found within this of the depth allowed gets the full test.
constexpr double kBoundRounding = 1e-6;

struct Probe {
    SweepPass* sweep;
    const BodyRecord* record;
    bool hit;
    double excess;    // how much deeper than at the start the deepest new contact is
    dVector3 away;    // the direction that takes the swept body out of that contact
    double friction;  // of that contact: the mean of the two colliders'
};

void ProbeCallback(void* data, dGeomID a, dGeomID b) {
    auto& probe = *static_cast<Probe*>(data);
    GeomRecord *mine, *other;
    if (!OwnPair(a, b, probe.record, mine, other))
        return;
    const bool yields = other->body != nullptr && !dBodyIsKinematic(other->body->body);
    // Known within the limit of a part before the full test.
    if (!yields && DepthBound(mine->geom, other->geom) < kSweepLimit - kBoundRounding)
        return;
    dContact* contacts = probe.sweep->contacts;
    const int n = CollideDeepest(mine->geom, other->geom, kMaxContacts, &contacts[0].geom, sizeof(dContact));
    double deepest = 0.0;
    int deepestIndex = -1;
    for (int i = 0; i < n; ++i)
        if (contacts[i].geom.depth > deepest) {
            deepest = contacts[i].geom.depth;
            deepestIndex = i;
        }
    if (deepestIndex < 0)
        return;
    const double excess = deepest - probe.record->StartDepth(other);
    const bool clear =
        yields ? excess <= kSweepSlopYielding : deepest <= kSweepLimit || excess <= kSweepDeepening;
    if (clear || (probe.hit && excess <= probe.excess))
        return;
    probe.hit = true;
    probe.excess = excess;
    // Moving the first geom (the body's) along the normal separates the pair.
    dCopyVector3(probe.away, contacts[deepestIndex].geom.normal);
    probe.friction = 0.5 * (double(mine->friction) + other->friction);
}

// The path a body took in the step: its origin and turn at a share s (0..1) of it.
struct Path {
    Vector3 start{0.0f};
    Vector3 end{0.0f};
    Quaternion startTurn = IdentityQuaternion();
    Quaternion endTurn = IdentityQuaternion();

    void PoseAt(double s, dVector3 at, dQuaternion turn) const {
        const Vector3 p = glm::mix(start, end, float(s));
        at[0] = p.x;
        at[1] = p.y;
        at[2] = p.z;
        FromQuaternion(glm::slerp(startTurn, endTurn, float(s)), turn);
    }
};

class Sweeper {
public:
    Sweeper(SweepPass& sweep, BodyRecord& record) : _sweep(sweep), _record(record) {
        _probe.sweep = &sweep;
        _probe.record = &record;
    }

    // Whether the body's solid geoms sink into anything (deeper than at the start of the step) at share
    // s of its path.
    bool Blocked(const Path& path, double s) {
        dVector3 at;
        dQuaternion turn;
        path.PoseAt(s, at, turn);
        dBodySetPosition(_record.body, at[0], at[1], at[2]);
        dBodySetQuaternion(_record.body, turn);
        _probe.hit = false;
        _probe.excess = 0.0;
        for (GeomRecord* g : _record.geoms)
            if (!g->trigger)
                dSpaceCollide2(g->geom, reinterpret_cast<dGeomID>(_sweep.state.space), &_probe,
                               &ProbeCallback);
        return _probe.hit;
    }
    const dReal* Away() const { return _probe.away; }
    double Friction() const { return _probe.friction; }

private:
    SweepPass& _sweep;
    BodyRecord& _record;
    Probe _probe{};
};

// The deepest contact of a body, where it ends the step, with a part: a static geom or a kinematic
// body.
struct PartContact {
    SweepPass* sweep;
    const BodyRecord* record;
    double excess = 0.0;  // how much deeper than a part of its kind allows the deepest contact is
    double depth = 0.0;
    dVector3 out = {0, 0, 0, 0};  // the direction that takes the body out of it
    const GeomRecord* part = nullptr;
};

// Whether a point lies lower than every point of the geom (a box; false for other shapes), along `up`.
bool Underneath(const Vector3& point, dGeomID geom, const Vector3& up) {
    if (dGeomGetClass(geom) != dBoxClass)
        return false;
    dVector3 lengths;
    dGeomBoxGetLengths(geom, lengths);
    const dReal* r = dGeomGetRotation(geom);
    float lowest = glm::dot(ToVector(dGeomGetPosition(geom)), up);
    for (int k = 0; k < 3; ++k)
        lowest -= 0.5f * float(lengths[k]) * std::abs(glm::dot(Vector3(r[k], r[4 + k], r[8 + k]), up));
    return glm::dot(point, up) < lowest;
}

// Whether a point lies outside the slabs of two or more of the box's face pairs (false for other
// shapes): beyond one of its edges or corners, not in front of a face.
bool BeyondAnEdge(const Vector3& point, dGeomID geom) {
    if (dGeomGetClass(geom) != dBoxClass)
        return false;
    dVector3 lengths;
    dGeomBoxGetLengths(geom, lengths);
    const dReal* r = dGeomGetRotation(geom);
    const Vector3 d = point - ToVector(dGeomGetPosition(geom));
    int outside = 0;
    for (int k = 0; k < 3; ++k)
        outside +=
            std::abs(glm::dot(d, Vector3(r[k], r[4 + k], r[8 + k]))) > 0.5f * float(lengths[k]) ? 1 : 0;
    return outside >= 2;
}

void PartCallback(void* data, dGeomID a, dGeomID b) {
    auto& found = *static_cast<PartContact*>(data);
    GeomRecord *mine, *other;
    if (!OwnPair(a, b, found.record, mine, other))
        return;
    if (other->body != nullptr && !dBodyIsKinematic(other->body->body))
        return;
    const double allowed =
        other->body != nullptr && other->body->movingKinematic ? kSweepLimit : kPushOutDepth;
    // Most bodies that are tried lie on the board or the pusher at a millimetre or so: known clear
    // before the full test.
    if (DepthBound(mine->geom, other->geom) < allowed + found.excess - kBoundRounding)
        return;
    dContact* contacts = found.sweep->contacts;
    const int n = CollideDeepest(mine->geom, other->geom, kMaxContacts, &contacts[0].geom, sizeof(dContact));
    // A rim measured deep at an edge counts for a kinematic body (the pusher, whose top front edge a
    // coin falling tilted onto it cuts deepest, 6 mm and more), for a part the body lies on (a coin
    // going over the board's front edge), for one it has fallen below (a coin past the front edge
    // meeting the board's lower front edge) and for one whose edge or corner it reaches round (a coin
    // whose centre is past a wall's front end, pressed into it by others), not for one it leans on
    // face to face: measured wherever a coin reaches past two of a wall's faces, a coin beside a wall
    // near its end included, the board paid out a third less of a minute's shower.
    bool liesOn = other->body != nullptr;
    const Vector3 up = -SafeNormalize(found.sweep->state.owner.Gravity());
    for (int i = 0; i < n && !liesOn; ++i)
        liesOn = contacts[i].geom.side1 != kMeasuredSide &&
                 glm::dot(ToVector(contacts[i].geom.normal), up) > kLyingOn;
    const Vector3 centre = ToVector(dBodyGetPosition(found.record->body));
    const bool under = !liesOn && Underneath(centre, other->geom, up);
    const bool beyond = !liesOn && !under && BeyondAnEdge(centre, other->geom);
    for (int i = 0; i < n; ++i) {
        const dContactGeom& c = contacts[i].geom;
        if (c.side1 == kMeasuredSide && !liesOn && !under && !beyond)
            continue;
        if (c.depth - allowed > found.excess) {
            found.excess = c.depth - allowed;
            found.depth = c.depth;
            // Moving the first geom (the body's) along the normal separates the pair.
            dCopyVector3(found.out, c.normal);
            found.part = other;
        }
    }
}

}  // namespace

void SweepPass::CollideWithParts(const GeomRecord& geom, void* data) const {
    // What the space's own pass tests before it calls back: layers that meet, bounds that overlap.
    dReal bounds[6];
    dGeomGetAABB(geom.geom, bounds);
    for (const Part& part : parts) {
        if (!LayersMeet(geom, *part.record))
            continue;
        const dReal* o = part.bounds;
        if (bounds[0] > o[1] || bounds[1] < o[0] || bounds[2] > o[3] || bounds[3] < o[2] ||
            bounds[4] > o[5] || bounds[5] < o[4])
            continue;
        PartCallback(data, geom.geom, part.record->geom);
    }
}

void SweepPass::SweepMovedBodies() {
    for (auto& b : state.bodies) {
        BodyRecord& record = *b;
        if (!record.started || !record.inSimulation || record.thinHalf <= 0.0f)
            continue;
        Path path;
        path.start = ToVector(record.startPosition);
        path.startTurn = ToQuaternion(record.startTurn);
        path.end = ToVector(dBodyGetPosition(record.body));
        path.endTurn = NormalizeOrIdentity(ToQuaternion(dBodyGetQuaternion(record.body)));
        if (glm::dot(path.startTurn, path.endTurn) < 0.0f)
            path.endTurn = -path.endTurn;
        // How far any point of the body moved in the step, by sliding and by turning.
        const float slide = glm::length(path.end - path.start);
        const float angle = 2.0f * std::acos(std::min(1.0f, glm::dot(path.startTurn, path.endTurn)));
        const float turn = angle * record.reach;
        record.moved = slide + turn > kSweepStill;
        // A body that moved less than its thinnest half extent (a coin pushed along, one settling)
        // cannot have passed anything; PushOut puts it out of what it may have sunk into.
        if (std::max(slide, turn / kSweepTurn) <= record.thinHalf)
            continue;
        Sweeper sweeper(*this, record);
        const int samples =
            std::clamp(static_cast<int>(std::ceil(std::max(slide, turn / kSweepTurn) / record.thinHalf)), 1,
                       kMaxSweepSamples);
        double free = 0.0, blocked = 1.0;
        bool hit = false;
        dVector3 away = {0, 0, 0, 0};
        double friction = 0.0;
        for (int k = 1; k <= samples; ++k) {
            const double s = double(k) / samples;
            if (sweeper.Blocked(path, s)) {
                hit = true;
                blocked = s;
                dCopyVector3(away, sweeper.Away());
                friction = sweeper.Friction();
                break;
            }
            free = s;
        }
        if (!hit) {
            dBodySetPosition(record.body, path.end.x, path.end.y, path.end.z);
            dQuaternion q;
            FromQuaternion(path.endTurn, q);
            dBodySetQuaternion(record.body, q);
            continue;
        }
        for (int i = 0; i < kSweepHalvings; ++i) {
            const double mid = 0.5 * (free + blocked);
            if (sweeper.Blocked(path, mid)) {
                blocked = mid;
                dCopyVector3(away, sweeper.Away());
                friction = sweeper.Friction();
            } else {
                free = mid;
            }
        }
        // Back at the last pose found clear.
        dVector3 at;
        dQuaternion q;
        path.PoseAt(free, at, q);
        dBodySetPosition(record.body, at[0], at[1], at[2]);
        dBodySetQuaternion(record.body, q);
        // The approach toward what it would hit is cut, and so is a hard spin (an impact stops a
        // coin's rim); sliding along it is kept. A body held back near the start of its path is
        // wedged rather than arriving: its motion along the path is cut too, so that what keeps
        // pulling it there (gravity into a wedge) does not build up step after step.
        Vector3 v = ToVector(dBodyGetLinearVel(record.body));
        const Vector3 n = ToVector(away);
        const float approach = glm::dot(v, n);
        if (approach < 0.0f) {
            v -= n * approach;
            // Friction over the impact takes up to the friction coefficient times the stopped approach
            // from the sliding (a coin striking an edge hard is not sent flying along it).
            const Vector3 slip = v - n * glm::dot(v, n);
            const float slipSpeed = glm::length(slip);
            if (slipSpeed > 0.0f)
                v -= slip * (std::min(slipSpeed, float(friction) * -approach) / slipSpeed);
        }
        if (free < kWedged && slide > 0.0f) {
            const Vector3 along = (path.end - path.start) / slide;
            const float onward = glm::dot(v, along);
            if (onward > 0.0f)
                v -= along * onward;
        }
        dBodySetLinearVel(record.body, v.x, v.y, v.z);
        if (turn > kSweepTurn * record.thinHalf) {
            const Vector3 w = ToVector(dBodyGetAngularVel(record.body)) * float(free);
            dBodySetAngularVel(record.body, w.x, w.y, w.z);
        }
    }
}

void SweepPass::PushOut() {
    parts.clear();
    for (auto& g : state.geoms) {
        GeomRecord& record = *g;
        if (record.trigger || !dGeomIsEnabled(record.geom) ||
            (record.body != nullptr && !dBodyIsKinematic(record.body->body)))
            continue;
        Part& part = parts.emplace_back();
        part.record = &record;
        dGeomGetAABB(record.geom, part.bounds);
    }
    for (auto& b : state.bodies) {
        BodyRecord& record = *b;
        if (!record.started || !record.inSimulation || record.rigidbody->IsKinematic())
            continue;
        // A body that moved, that touched a part across its edge, that a moving kinematic body reached
        // or that already lay deep in a part is tried where it ends the step.
        bool tried = record.moved || record.atAnEdge;
        for (int t = 0; t < record.touchingCount && !tried; ++t) {
            const BodyRecord* other = record.touching[t].other->body;
            tried = other == nullptr ? record.touching[t].depth > kSweepLimit : other->movingKinematic;
        }
        const GeomRecord* lastPart = nullptr;
        Vector3 lastOut(0.0f);
        for (int pass = 0; tried && pass < kPushOutPasses; ++pass) {
            PartContact deepest{this, &record};
            for (GeomRecord* g : record.geoms)
                if (!g->trigger)
                    CollideWithParts(*g, &deepest);
            if (deepest.part == nullptr)
                break;
            // Out along the contact's normal, back to the limit from a part that stays (no further:
            // a correction of the position is energy the solver did not give, and a rocking coin fed
            // with it rocks on) and to half the limit from a kinematic body that moves on. A kinematic
            // body goes where it is told, and nothing stays deep in a part. The body's approach is
            // cut, and a body pushed moves on at least as fast as it is pushed.
            const bool mover = deepest.part->body != nullptr && deepest.part->body->movingKinematic;
            double shift = deepest.depth - (mover ? 0.5 : 1.0) * kSweepLimit;
            // The part's own way out, and the way the body goes.
            const Vector3 own = ToVector(deepest.out);
            Vector3 way = own;
            // Put out of one part into another that faces it (a coin wedged in the gap between the
            // pusher's side and a wall), the body would go back and forth: out along the way both give.
            if (lastPart != nullptr && lastPart != deepest.part && glm::dot(own, lastOut) < kFacing) {
                const Vector3 both = own + lastOut;
                const Vector3 up = -SafeNormalize(state.owner.Gravity());
                const Vector3 out = glm::length(both) > kFacingSum ? glm::normalize(both) : up;
                shift /= std::max(glm::dot(out, own), kFacingSum);
                way = out;
            }
            lastPart = deepest.part;
            lastOut = own;
            const dReal* p = dBodyGetPosition(record.body);
            const dVector3 at = {p[0], p[1], p[2], 0};
            dBodySetPosition(record.body, at[0] + way.x * shift, at[1] + way.y * shift,
                             at[2] + way.z * shift);
            dVector3 pushed = {0, 0, 0, 0};
            if (deepest.part->body != nullptr)
                dBodyGetPointVel(deepest.part->body->body, at[0], at[1], at[2], pushed);
            Vector3 v = ToVector(dBodyGetLinearVel(record.body));
            const float lag = std::max(0.0f, glm::dot(ToVector(pushed), own)) - glm::dot(v, own);
            if (lag > 0.0f) {
                v += own * lag;
                dBodySetLinearVel(record.body, v.x, v.y, v.z);
            }
        }
    }
}

}  // namespace platform
