// The step: transforms and kinematic targets into the bodies, the sweep of fast bodies, contacts,
// ODE's step, and the bodies back into their transforms.
#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace platform {

using namespace physics_detail;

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

void PhysicsWorld::Impl::SyncIn(float dt) {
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
        record.endOrigin = to;
        record.endRotation = targetRotation;
    }
}

void PhysicsWorld::Impl::NoteStarts() {
    for (auto& b : bodies) {
        BodyRecord& record = *b;
        record.touchedMore = record.touchingCount > 1;
        record.touchingCount = 0;
        record.aroundCount = 0;
        record.underCentre = false;
        record.wokenThisStep = false;
        record.moved = false;
        record.atAnEdge = false;
        record.started =
            record.inSimulation && !record.rigidbody->_isKinematic && dBodyIsEnabled(record.body);
        if (!record.started)
            continue;
        dCopyVector3(record.startPosition, dBodyGetPosition(record.body));
        dBodyCopyQuaternion(record.body, record.startTurn);
    }
}

void PhysicsWorld::Impl::NearCallback(void* data, dGeomID a, dGeomID b) {
    static_cast<Impl*>(data)->Near(a, b);
}

void PhysicsWorld::Impl::Near(dGeomID a, dGeomID b) {
    auto* ga = static_cast<GeomRecord*>(dGeomGetData(a));
    auto* gb = static_cast<GeomRecord*>(dGeomGetData(b));
    if (ga->trigger || gb->trigger) {
        if (!(ga->trigger && gb->trigger))
            NearTrigger(ga->trigger ? *ga : *gb, ga->trigger ? *gb : *ga);
        return;
    }
    dBodyID ba = dGeomGetBody(a);
    dBodyID bb = dGeomGetBody(b);
    const bool dynA = ba != nullptr && !dBodyIsKinematic(ba);
    const bool dynB = bb != nullptr && !dBodyIsKinematic(bb);
    if (!dynA && !dynB)
        return;
    // A moving kinematic body (the pusher) finds its contacts where it will be (KinematicContacts).
    if ((ba != nullptr && !dynA && ga->body->movingKinematic) ||
        (bb != nullptr && !dynB && gb->body->movingKinematic))
        return;
    const bool awakeA = dynA && dBodyIsEnabled(ba);
    const bool awakeB = dynB && dBodyIsEnabled(bb);
    // Two sleepers, or a sleeper on something fixed: nothing to solve.
    if (!awakeA && !awakeB)
        return;
    // A body woken in this pass has its contacts with what stays still made once, after the pass.
    if ((awakeA && !awakeB && ga->body->wokenThisStep) || (awakeB && !awakeA && gb->body->wokenThisStep))
        return;
    const int n = Collide(a, b, kMaxContacts, &contacts[0].geom, sizeof(dContact));
    if (n <= 0)
        return;
    dBodyID jointA = dynA ? ba : nullptr;
    dBodyID jointB = dynB ? bb : nullptr;
    if (dynA && dynB && awakeA != awakeB) {
        // An awake body against a sleeper: the sleeper wakes when it is disturbed, and otherwise holds
        // the awake one like fixed ground, so that a pile falls asleep from the bottom up and a coin
        // settling on a resting pile does not keep it awake.
        BodyRecord& sleeper = awakeA ? *gb->body : *ga->body;
        if (Disturbs(awakeA ? *ga : *gb, sleeper, n))
            Wake(sleeper);
        else
            (awakeA ? jointB : jointA) = nullptr;
    }
    // A kinematic body at rest acts as fixed ground: joined to it, resting bodies would share an
    // island with a body that never sleeps and so never sleep themselves.
    AddContacts(*ga, *gb, n, jointA, jointB);
}

double PhysicsWorld::Impl::DeepestOf(int n) const {
    double deepest = 0.0;
    for (int i = 0; i < n; ++i)
        deepest = std::max(deepest, contacts[i].geom.depth);
    return deepest;
}

void PhysicsWorld::Impl::AddContacts(const GeomRecord& ga, const GeomRecord& gb, int n, dBodyID jointA,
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
            NoteSupport(*ga.body, c.pos);
        if (dynamicB && gb.body->started)
            NoteSupport(*gb.body, c.pos);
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
        dJointID joint = dJointCreateContact(world, ContactGroup(), &c);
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

double PhysicsWorld::Impl::AxisFromLevel(const GeomRecord& g) const {
    if (g.shape != ColliderShape::Cylinder)
        return -1.0;
    const dReal* r = dGeomGetRotation(g.geom);  // ODE's cylinder lies along its local z
    return std::abs(r[2] * supportDown[0] + r[6] * supportDown[1] + r[10] * supportDown[2]);
}

double PhysicsWorld::Impl::RimRollingShare(const GeomRecord& g) const {
    const double level = AxisFromLevel(g);
    if (level < 0.0)
        return 1.0;
    return std::clamp((level - kRimRollingFrom) / (kRimRollingFull - kRimRollingFrom), 0.0, 1.0);
}

void PhysicsWorld::Impl::KinematicContacts(float dt) {
    stepLength = dt;
    for (auto& b : bodies) {
        BodyRecord& record = *b;
        if (!record.inSimulation || !record.movingKinematic)
            continue;
        // Where it will be at the end of the step: a body it reaches during the step is in contact
        // from the start, so that the kinematic body pushes it instead of passing into it.
        const Vector3 start = ToVector(dBodyGetPosition(record.body));
        dQuaternion startTurn;
        dBodyCopyQuaternion(record.body, startTurn);
        dBodySetPosition(record.body, record.endOrigin.x, record.endOrigin.y, record.endOrigin.z);
        dQuaternion endTurn;
        FromQuaternion(record.endRotation, endTurn);
        dBodySetQuaternion(record.body, endTurn);
        kinematicInContact = &record;
        for (GeomRecord* g : record.geoms)
            if (!g->trigger)
                dSpaceCollide2(g->geom, reinterpret_cast<dGeomID>(space), this, &KinematicCallback);
        kinematicInContact = nullptr;
        dBodySetPosition(record.body, start.x, start.y, start.z);
        dBodySetQuaternion(record.body, startTurn);
    }
}

void PhysicsWorld::Impl::KinematicCallback(void* data, dGeomID a, dGeomID b) {
    auto& impl = *static_cast<Impl*>(data);
    BodyRecord& mover = *impl.kinematicInContact;
    GeomRecord *ga, *gb;
    if (!OwnPair(a, b, &mover, ga, gb) || gb->body == nullptr)
        return;
    dBodyID other = gb->body->body;
    if (dBodyIsKinematic(other))
        return;
    dContact* contacts = impl.contacts;
    const int n = Collide(ga->geom, gb->geom, kMaxContacts, &contacts[0].geom, sizeof(dContact));
    if (n <= 0)
        return;
    if (!dBodyIsEnabled(other))
        impl.Wake(*gb->body);
    // The sweep judges the other body's end pose against the mover where it will be.
    gb->body->NoteTouch(ga, impl.DeepestOf(n));
    // The overlap at the end pose less what the mover travels toward the other body in the step: the
    // overlap there is now, or nothing when they only meet during the step.
    for (int i = 0; i < n; ++i) {
        dContactGeom& c = contacts[i].geom;
        dVector3 velocity;
        dBodyGetPointVel(mover.body, c.pos[0], c.pos[1], c.pos[2], velocity);
        const double toward =
            -(velocity[0] * c.normal[0] + velocity[1] * c.normal[1] + velocity[2] * c.normal[2]);
        c.depth = std::max(0.0, c.depth - std::max(0.0, toward) * impl.stepLength);
    }
    impl.AddContacts(*ga, *gb, n, mover.body, other);
}

dJointGroupID PhysicsWorld::Impl::ContactGroup() {
    if (jointsInGroup == kJointsPerGroup) {
        jointsInGroup = 0;
        if (++groupInUse == contactGroups.size())
            contactGroups.push_back(dJointGroupCreate(0));
    }
    ++jointsInGroup;
    return contactGroups[groupInUse];
}

void PhysicsWorld::Impl::WriteBack() {
    for (auto& b : bodies) {
        BodyRecord& record = *b;
        if (!record.inSimulation)
            continue;
        Rigidbody& rb = *record.rigidbody;
        if (rb._isKinematic) {
            if (rb._hasTargetPosition || rb._hasTargetRotation) {
                Transform& t = rb.GetTransform();
                const Vector3 position = rb._hasTargetPosition ? rb._targetPosition : record.writtenPosition;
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
void PhysicsWorld::Impl::Step(float dt) {
    stepping = true;
    SupportAxes();
    SyncIn(dt);
    FallAsleep();
    NoteStarts();
    contactCount = 0;
    pairsNow.clear();
    dSpaceCollide(space, this, &NearCallback);
    KinematicContacts(dt);
    WokenContacts();
    dRandSetSeed(randomSeed);
    dWorldQuickStep(world, dt);
    randomSeed = dRandGetSeed();
    for (std::size_t i = 0; i <= groupInUse; ++i)
        dJointGroupEmpty(contactGroups[i]);
    groupInUse = 0;
    jointsInGroup = 0;
    // The sweep judges the bodies' end poses against the kinematic bodies where they end the step.
    for (auto& b : bodies)
        if (b->inSimulation && b->movingKinematic) {
            dBodySetPosition(b->body, b->endOrigin.x, b->endOrigin.y, b->endOrigin.z);
            dQuaternion q;
            FromQuaternion(b->endRotation, q);
            dBodySetQuaternion(b->body, q);
        }
    if (owner._continuousCollision) {
        SweepMovedBodies();
        PushOut();
    }
    WriteBack();
    FindEnters();
    stepping = false;
    SendEnters();
}

}  // namespace platform
