// Contact points between two geoms: ODE's tests, with one gap filled.
//
// ODE's cylinder–box test misses some overlaps in which an edge of the box cuts into the rim of a
// tilted cylinder (a coin leaning on the pusher's front top edge is found 7 mm inside it with no
// contact at all). When that test finds nothing for a pair that the box's own axes do not separate,
// the pair is tried again with libccd's Minkowski portal refinement, which finds the overlap and one
// contact point at its deepest (held to the least overlap along the box's axes, which the portal's
// direction can miss by far); ODE's test keeps its several points wherever it does find them (a
// coin lying flat on the board rests on a ring of them).
//
// ODE's test also finds a rim cutting into an edge of a box shallower than it lies (a coin tipping over
// the board's front edge or falling tilted onto the pusher's top front edge, 5 mm in and more): where
// a cylinder reaches past two faces of a box, the corrections after the step (the sweep, putting bodies
// out of the parts) also measure the deepest point of its surface inside the box and go by the deeper
// of the two.
//
// ODE tries every pair of cylinders whose bounding boxes meet with libccd, which is slow to find two
// coins of a pile apart; a pair that one of a few axes separates (either cylinder's axis, the line
// between their centres, or that line across either axis) is known apart at once.
#include <ccd/ccd.h>

#include <algorithm>
#include <cmath>

#include "platform/physics/PhysicsRecords.h"

namespace platform::physics_detail {

namespace {

// Iterations and boundary tolerance of the portal refinement (world units): enough for a coin and a
// wall to a tenth of a millimetre.
constexpr unsigned long kPortalIterations = 64;
constexpr double kPortalTolerance = 1e-4;

struct CcdCylinder {
    dVector3 center;
    dVector3 axis;  // unit
    double radius;
    double halfLength;
};

struct CcdBox {
    dVector3 center;
    dMatrix3 rotation;  // columns 0, 1, 2 of the rows are the box's axes
    dVector3 half;
};

void BoxAxis(const CcdBox& box, int k, double out[3]) {
    out[0] = box.rotation[k];
    out[1] = box.rotation[4 + k];
    out[2] = box.rotation[8 + k];
}

void CylinderSupport(const void* object, const ccd_vec3_t* dir, ccd_vec3_t* out) {
    const auto& c = *static_cast<const CcdCylinder*>(object);
    const double along = c.axis[0] * dir->v[0] + c.axis[1] * dir->v[1] + c.axis[2] * dir->v[2];
    double radial[3] = {dir->v[0] - along * c.axis[0], dir->v[1] - along * c.axis[1],
                        dir->v[2] - along * c.axis[2]};
    const double length = std::sqrt(radial[0] * radial[0] + radial[1] * radial[1] + radial[2] * radial[2]);
    const double scale = length > 1e-12 ? c.radius / length : 0.0;
    const double end = along >= 0.0 ? c.halfLength : -c.halfLength;
    for (int k = 0; k < 3; ++k)
        out->v[k] = c.center[k] + end * c.axis[k] + radial[k] * scale;
}

void BoxSupport(const void* object, const ccd_vec3_t* dir, ccd_vec3_t* out) {
    const auto& b = *static_cast<const CcdBox*>(object);
    for (int k = 0; k < 3; ++k)
        out->v[k] = b.center[k];
    for (int i = 0; i < 3; ++i) {
        double axis[3];
        BoxAxis(b, i, axis);
        const double d = axis[0] * dir->v[0] + axis[1] * dir->v[1] + axis[2] * dir->v[2];
        const double e = d >= 0.0 ? b.half[i] : -b.half[i];
        for (int k = 0; k < 3; ++k)
            out->v[k] += e * axis[k];
    }
}

void CylinderCenter(const void* object, ccd_vec3_t* out) {
    const auto& c = *static_cast<const CcdCylinder*>(object);
    for (int k = 0; k < 3; ++k)
        out->v[k] = c.center[k];
}

void BoxCenter(const void* object, ccd_vec3_t* out) {
    const auto& b = *static_cast<const CcdBox*>(object);
    for (int k = 0; k < 3; ++k)
        out->v[k] = b.center[k];
}

// The cylinder of a cylinder geom.
CcdCylinder CylinderOf(dGeomID geom) {
    CcdCylinder c;
    dReal radius, length;
    dGeomCylinderGetParams(geom, &radius, &length);
    c.radius = radius;
    c.halfLength = 0.5 * length;
    dCopyVector3(c.center, dGeomGetPosition(geom));
    const dReal* rotation = dGeomGetRotation(geom);
    c.axis[0] = rotation[2];  // ODE's cylinders lie along their local z
    c.axis[1] = rotation[6];
    c.axis[2] = rotation[10];
    return c;
}

// Half the cylinder's extent along the unit direction u.
double Reach(const CcdCylinder& c, const double u[3]) {
    const double cosine = std::abs(c.axis[0] * u[0] + c.axis[1] * u[1] + c.axis[2] * u[2]);
    return c.halfLength * cosine + c.radius * std::sqrt(std::max(0.0, 1.0 - cosine * cosine));
}

// Whether one of the box's own axes separates the two (then they cannot overlap).
bool SeparatedOnBoxAxes(const CcdCylinder& c, const CcdBox& b) {
    for (int i = 0; i < 3; ++i) {
        double axis[3];
        BoxAxis(b, i, axis);
        const double reach = Reach(c, axis) + b.half[i];
        const double distance = axis[0] * (c.center[0] - b.center[0]) +
                                axis[1] * (c.center[1] - b.center[1]) + axis[2] * (c.center[2] - b.center[2]);
        if (std::abs(distance) > reach)
            return true;
    }
    return false;
}

// The least overlap of the cylinder and the box along the box's own axes (below zero when one of them
// parts the two), and the axis, turned the way that moves the cylinder out: moved that far along it,
// the two are apart, so no point of the cylinder lies deeper in the box than that.
double LeastOverlapOnBoxAxes(const CcdCylinder& c, const CcdBox& b, double out[3]) {
    double least = INFINITY;
    for (int i = 0; i < 3; ++i) {
        double axis[3];
        BoxAxis(b, i, axis);
        const double distance = axis[0] * (c.center[0] - b.center[0]) +
                                axis[1] * (c.center[1] - b.center[1]) + axis[2] * (c.center[2] - b.center[2]);
        const double overlap = b.half[i] + Reach(c, axis) - std::abs(distance);
        if (overlap < least) {
            least = overlap;
            const double sign = distance >= 0.0 ? 1.0 : -1.0;
            for (int k = 0; k < 3; ++k)
                out[k] = sign * axis[k];
        }
    }
    return least;
}

CcdBox BoxOf(dGeomID geom) {
    CcdBox b;
    dCopyVector3(b.center, dGeomGetPosition(geom));
    std::copy(dGeomGetRotation(geom), dGeomGetRotation(geom) + 12, b.rotation);
    dVector3 lengths;
    dGeomBoxGetLengths(geom, lengths);
    for (int k = 0; k < 3; ++k)
        b.half[k] = 0.5 * lengths[k];
    return b;
}

// Whether the cylinder reaches past the planes of two or more faces of the box (so it may cut into an
// edge or a corner rather than rest on a face).
bool AcrossAnEdge(const CcdCylinder& c, const CcdBox& b) {
    int faces = 0;
    for (int i = 0; i < 3; ++i) {
        double axis[3];
        BoxAxis(b, i, axis);
        const double distance = axis[0] * (c.center[0] - b.center[0]) +
                                axis[1] * (c.center[1] - b.center[1]) + axis[2] * (c.center[2] - b.center[2]);
        faces += std::abs(distance) + Reach(c, axis) > b.half[i] ? 1 : 0;
    }
    return faces >= 2;
}

// The cylinder and the box, as geoms: the second time, the overlap that ODE's test missed. The normal
// follows ODE's rule for the pair (cylinder, box): moving the cylinder along it separates them.
int CylinderBoxByPortal(dGeomID cylinder, dGeomID box, dContactGeom& out) {
    const CcdCylinder c = CylinderOf(cylinder);
    const CcdBox b = BoxOf(box);
    if (SeparatedOnBoxAxes(c, b))
        return 0;
    ccd_t ccd;
    CCD_INIT(&ccd);
    ccd.support1 = CylinderSupport;
    ccd.support2 = BoxSupport;
    ccd.center1 = CylinderCenter;
    ccd.center2 = BoxCenter;
    ccd.max_iterations = kPortalIterations;
    ccd.mpr_tolerance = kPortalTolerance;
    ccd_real_t depth;
    ccd_vec3_t dir, pos;
    if (ccdMPRPenetration(&c, &b, &ccd, &depth, &dir, &pos) != 0 || depth <= 0.0)
        return 0;
    // libccd: moving the box by depth along dir separates them, so the cylinder goes the other way.
    for (int k = 0; k < 3; ++k) {
        out.pos[k] = pos.v[k];
        out.normal[k] = -dir.v[k];
    }
    out.depth = depth;
    // The portal's depth lies along the direction it settled on, which for a rim grazing a face can be
    // far from the shortest way out (a coin touching a wall by 0.03 mm found 66 mm inside it): deeper
    // than the least overlap along the box's axes, the contact is that overlap, along that axis, at
    // the cylinder's deepest point along it.
    double way[3];
    const double least = LeastOverlapOnBoxAxes(c, b, way);
    if (least < depth) {
        const ccd_vec3_t into = {{-way[0], -way[1], -way[2]}};
        ccd_vec3_t deepest;
        CylinderSupport(&c, &into, &deepest);
        for (int k = 0; k < 3; ++k) {
            out.pos[k] = deepest.v[k];
            out.normal[k] = way[k];
        }
        out.depth = least;
    }
    out.g1 = cylinder;
    out.g2 = box;
    out.side1 = out.side2 = -1;
    return 1;
}

// Whether the unit direction u separates the two cylinders, d from the first's centre to the second's.
bool SeparatedAlong(const CcdCylinder& a, const CcdCylinder& b, const double d[3], const double u[3]) {
    return std::abs(d[0] * u[0] + d[1] * u[1] + d[2] * u[2]) > Reach(a, u) + Reach(b, u);
}

// Whether d, less its part along `axis` (unit) when one is given, separates the two cylinders.
bool SeparatedAcross(const CcdCylinder& a, const CcdCylinder& b, const double d[3], const double* axis) {
    double u[3] = {d[0], d[1], d[2]};
    if (axis != nullptr) {
        const double along = d[0] * axis[0] + d[1] * axis[1] + d[2] * axis[2];
        for (int k = 0; k < 3; ++k)
            u[k] -= along * axis[k];
    }
    const double length = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    if (length < 1e-12)
        return false;
    for (double& x : u)
        x /= length;
    return SeparatedAlong(a, b, d, u);
}

bool CylindersApart(dGeomID ga, dGeomID gb) {
    const CcdCylinder a = CylinderOf(ga), b = CylinderOf(gb);
    const double d[3] = {b.center[0] - a.center[0], b.center[1] - a.center[1], b.center[2] - a.center[2]};
    return SeparatedAlong(a, b, d, a.axis) || SeparatedAlong(a, b, d, b.axis) ||
           SeparatedAcross(a, b, d, a.axis) || SeparatedAcross(a, b, d, b.axis) ||
           SeparatedAcross(a, b, d, nullptr);
}

// Points around each rim and around the middle of the side that DeepestPointInside tries: between
// two of them a coin of radius 0.16 bulges by 0.2 mm.
constexpr int kAroundRim = 64;

// The deepest point of the cylinder's surface inside the box, measured to the box's nearest face (how far
// that face must move the cylinder out), with that face's outward normal: the contact of the pair
// (cylinder, box). False when no point tried lies inside.
bool DeepestPointInside(const CcdCylinder& c, const CcdBox& b, dContactGeom& out) {
    // Two directions across the axis.
    double u[3] = {0, 0, 0};
    const int least = std::abs(c.axis[0]) < std::abs(c.axis[1])
                          ? (std::abs(c.axis[0]) < std::abs(c.axis[2]) ? 0 : 2)
                          : (std::abs(c.axis[1]) < std::abs(c.axis[2]) ? 1 : 2);
    u[least] = 1.0;
    const double along = u[0] * c.axis[0] + u[1] * c.axis[1] + u[2] * c.axis[2];
    for (int k = 0; k < 3; ++k)
        u[k] -= along * c.axis[k];
    const double length = std::sqrt(u[0] * u[0] + u[1] * u[1] + u[2] * u[2]);
    for (double& x : u)
        x /= length;
    const double v[3] = {c.axis[1] * u[2] - c.axis[2] * u[1], c.axis[2] * u[0] - c.axis[0] * u[2],
                         c.axis[0] * u[1] - c.axis[1] * u[0]};
    double best = 0.0;
    int bestFace = -1;
    double bestSign = 1.0;
    for (int i = 0; i < kAroundRim; ++i) {
        const double angle = 2.0 * M_PI * i / kAroundRim;
        const double cs = std::cos(angle) * c.radius, sn = std::sin(angle) * c.radius;
        for (double h : {-c.halfLength, 0.0, c.halfLength}) {
            double p[3];
            for (int k = 0; k < 3; ++k)
                p[k] = c.center[k] + h * c.axis[k] + cs * u[k] + sn * v[k];
            double nearest = 1e30;
            int face = -1;
            double sign = 1.0;
            for (int j = 0; j < 3; ++j) {
                double axis[3];
                BoxAxis(b, j, axis);
                const double local = axis[0] * (p[0] - b.center[0]) + axis[1] * (p[1] - b.center[1]) +
                                     axis[2] * (p[2] - b.center[2]);
                const double inside = b.half[j] - std::abs(local);
                if (inside < nearest) {
                    nearest = inside;
                    face = j;
                    sign = local >= 0.0 ? 1.0 : -1.0;
                }
            }
            if (nearest > best) {
                best = nearest;
                bestFace = face;
                bestSign = sign;
                dCopyVector3(out.pos, p);
            }
        }
    }
    if (bestFace < 0)
        return false;
    double axis[3];
    BoxAxis(b, bestFace, axis);
    for (int k = 0; k < 3; ++k)
        out.normal[k] = bestSign * axis[k];
    out.depth = best;
    return true;
}

// The portal's contact for the pair in the asked order (a cylinder and a box, either way round).
int ByPortal(dGeomID a, dGeomID b, dContactGeom& out) {
    if (dGeomGetClass(a) == dCylinderClass)
        return CylinderBoxByPortal(a, b, out);
    if (CylinderBoxByPortal(b, a, out) == 0)
        return 0;
    for (int k = 0; k < 3; ++k)
        out.normal[k] = -out.normal[k];
    std::swap(out.g1, out.g2);
    return 1;
}

}  // namespace

int Collide(dGeomID a, dGeomID b, int maxContacts, dContactGeom* out, int stride) {
    const int ca = dGeomGetClass(a), cb = dGeomGetClass(b);
    if (ca == dCylinderClass && cb == dCylinderClass && CylindersApart(a, b))
        return 0;
    const int n = dCollide(a, b, maxContacts, out, stride);
    if (n > 0 || maxContacts < 1)
        return n;
    if ((ca == dCylinderClass && cb == dBoxClass) || (ca == dBoxClass && cb == dCylinderClass))
        return ByPortal(a, b, *out);
    return 0;
}

double DepthBound(dGeomID a, dGeomID b) {
    const int ca = dGeomGetClass(a), cb = dGeomGetClass(b);
    const bool cylinderFirst = ca == dCylinderClass && cb == dBoxClass;
    if (!cylinderFirst && !(ca == dBoxClass && cb == dCylinderClass))
        return INFINITY;
    const CcdCylinder c = CylinderOf(cylinderFirst ? a : b);
    const CcdBox box = BoxOf(cylinderFirst ? b : a);
    // ODE's points keep to the bound, the portal's point is held to it, and DeepestPointInside measures
    // a point's depth to the nearest face.
    double way[3];
    return LeastOverlapOnBoxAxes(c, box, way);
}

bool AcrossABoxEdge(dGeomID a, dGeomID b) {
    const int ca = dGeomGetClass(a), cb = dGeomGetClass(b);
    if (ca == dCylinderClass && cb == dBoxClass)
        return AcrossAnEdge(CylinderOf(a), BoxOf(b));
    if (ca == dBoxClass && cb == dCylinderClass)
        return AcrossAnEdge(CylinderOf(b), BoxOf(a));
    return false;
}

int CollideDeepest(dGeomID a, dGeomID b, int maxContacts, dContactGeom* out, int stride) {
    const int n = Collide(a, b, maxContacts, out, stride);
    const int ca = dGeomGetClass(a), cb = dGeomGetClass(b);
    const bool cylinderBox =
        (ca == dCylinderClass && cb == dBoxClass) || (ca == dBoxClass && cb == dCylinderClass);
    if (n <= 0 || !cylinderBox)
        return n;
    const bool cylinderFirst = ca == dCylinderClass;
    const CcdCylinder c = CylinderOf(cylinderFirst ? a : b);
    const CcdBox box = BoxOf(cylinderFirst ? b : a);
    if (!AcrossAnEdge(c, box))
        return n;
    auto at = [out, stride](int i) -> dContactGeom& {
        return *reinterpret_cast<dContactGeom*>(reinterpret_cast<char*>(out) + i * stride);
    };
    int shallowest = 0;
    double deepest = 0.0;
    for (int i = 0; i < n; ++i) {
        deepest = std::max(deepest, at(i).depth);
        if (at(i).depth < at(shallowest).depth)
            shallowest = i;
    }
    dContactGeom inside;
    if (!DeepestPointInside(c, box, inside) || inside.depth <= deepest)
        return n;
    if (!cylinderFirst)
        for (int k = 0; k < 3; ++k)
            inside.normal[k] = -inside.normal[k];
    inside.g1 = a;
    inside.g2 = b;
    inside.side1 = inside.side2 = kMeasuredSide;
    // Beside ODE's points, or in place of the shallowest when there is no room.
    const int slot = n < maxContacts ? n : shallowest;
    at(slot) = inside;
    return n < maxContacts ? n + 1 : n;
}

}  // namespace platform::physics_detail
