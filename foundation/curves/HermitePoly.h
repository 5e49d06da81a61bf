#pragma once
// The cubic Hermite curve between two points with given end tangents. Tangents are used as given
// (no chord or tension scaling) and t is not clamped: outside 0..1 the cubic extrapolates.

#include "platform/core/Math.h"

namespace HermitePoly {

using Vector3 = platform::Vector3;

// The point at t: p0 at 0, p1 at 1.
Vector3 GetPoint(const Vector3& p0, const Vector3& p1, const Vector3& v0, const Vector3& v1, float t);
// The derivative of GetPoint with respect to t: v0 at 0, v1 at 1.
Vector3 GetTangent(const Vector3& p0, const Vector3& p1, const Vector3& v0, const Vector3& v1, float t);

}  // namespace HermitePoly
