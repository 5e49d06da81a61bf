#pragma once
// A curve through an ordered list of control points over one parameter t from 0 to 1. Its segments
// are Hermite curves whose tangents are Catmull-Rom tangents at inner points and the full chord at
// the two ends. The control points are equally spaced in t: P[k] lies at t = k / (n - 1).

#include <span>
#include <vector>

#include "platform/core/Math.h"

class CatmullRomSpline {
public:
    using Vector3 = platform::Vector3;

    CatmullRomSpline() = default;

    // The live list of control points.
    const std::vector<Vector3>& ControlPoints() const { return _controlPoints; }
    // Replaces the control points by a copy of `points`; `points` may be a view of ControlPoints().
    void SetPoints(std::span<const Vector3> points);

    // Zero without control points, the point itself with one. t outside 0..1 (or NaN) throws
    // std::out_of_range, except that a t above 1 landing exactly on a control position gives the end.
    Vector3 GetPoint(float t) const;
    // Per unit of the segment's own parameter (not multiplied by n - 1); zero for fewer than two points.
    Vector3 GetTangent(float t) const;
    // The length of `division` straight steps between samples at t = i / division; 0 for fewer than two
    // points or division below 1.
    float GetTotalLength(int division) const;

private:
    // Segment start and end (p0, p1), start and end tangents (p2, p3) and the parameter inside it.
    void GetControlDataForHermitePoly(float t, Vector3& p0, Vector3& p1, Vector3& p2, Vector3& p3,
                                      float& weight) const;

    std::vector<Vector3> _controlPoints;
};
