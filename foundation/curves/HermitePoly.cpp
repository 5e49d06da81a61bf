#include "foundation/curves/HermitePoly.h"

namespace HermitePoly {

Vector3 GetPoint(const Vector3& p0, const Vector3& p1, const Vector3& v0, const Vector3& v1, float t) {
    const Vector3 a2 = 3.0f * p1 - 3.0f * p0 - 2.0f * v0 - v1;
    const Vector3 a3 = 2.0f * p0 - 2.0f * p1 + v0 + v1;
    return p0 + v0 * t + a2 * (t * t) + a3 * (t * t * t);
}

Vector3 GetTangent(const Vector3& p0, const Vector3& p1, const Vector3& v0, const Vector3& v1, float t) {
    const Vector3 b1 = 6.0f * p1 - 6.0f * p0 - 4.0f * v0 - 2.0f * v1;
    const Vector3 b2 = 6.0f * p0 - 6.0f * p1 + 3.0f * v0 + 3.0f * v1;
    return v0 + b1 * t + b2 * (t * t);
}

}  // namespace HermitePoly
