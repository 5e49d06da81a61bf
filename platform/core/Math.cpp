/*
 * Builds, blends and converts rotations on top of glm, beside a few float helpers. Two guards
 * carry the degenerate cases: SafeNormalize turns a too short axis into exact zero, which callers
 * test for, and NormalizeOrIdentity replaces an unusable quaternion.
 */
#include "platform/core/Math.h"

#include <cmath>
#include <limits>

namespace platform {

bool Approximately(float a, float b) {
    const float eps8 = std::numeric_limits<float>::denorm_min() * 8.0f;
    float scale = std::fmax(std::fabs(a), std::fabs(b));
    // The floor matters at zero: with a scale of 0, the strict comparison would otherwise call 0
    // and 0 different.
    return std::fabs(b - a) < std::fmax(1e-6f * scale, eps8);
}

Vector3 SafeNormalize(const Vector3& v) {
    float len = glm::length(v);
    // Written as a negation so that a NaN length also gives zero.
    if (!(len > 1e-5f))
        return Vector3(0.0f);
    return v / len;
}

Quaternion NormalizeOrIdentity(const Quaternion& q) {
    float len = std::sqrt(q.w * q.w + q.x * q.x + q.y * q.y + q.z * q.z);
    if (!std::isfinite(len) || len < 1e-6f)
        return IdentityQuaternion();
    return Quaternion(q.w / len, q.x / len, q.y / len, q.z / len);
}

Quaternion AngleAxis(float angleDeg, const Vector3& axis) {
    Vector3 n = SafeNormalize(axis);
    if (n == Vector3(0.0f))
        return IdentityQuaternion();
    return glm::angleAxis(angleDeg * kDeg2Rad, n);
}

std::optional<Quaternion> LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 z = SafeNormalize(forward);
    if (z == Vector3(0.0f))
        return std::nullopt;
    // This cross order gives +x for up = +y and forward = +z. A zero `up` also ends in nullopt.
    const Vector3 x = SafeNormalize(glm::cross(up, z));
    if (x == Vector3(0.0f))
        return std::nullopt;
    const Vector3 y = glm::cross(z, x);
    return NormalizeOrIdentity(glm::quat_cast(glm::mat3(x, y, z)));
}

Quaternion Euler(float xDeg, float yDeg, float zDeg) {
    Quaternion qx = glm::angleAxis(xDeg * kDeg2Rad, Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(yDeg * kDeg2Rad, Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(zDeg * kDeg2Rad, Vector3(0, 0, 1));
    return qy * qx * qz;
}

namespace {
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0.0f)
        r += 360.0f;
    // A tiny negative remainder plus 360 can round to exactly 360, which must become 0.
    if (r >= 360.0f)
        r -= 360.0f;
    return r;
}
}  // namespace

Vector3 EulerAngles(const Quaternion& qIn) {
    // Rotation matrix R = Ry * Rx * Rz; its element m[2][1] (row 2... in glm column-major: m[col][row])
    // gives -sin(x) at row 1, column 2.
    Quaternion q = NormalizeOrIdentity(qIn);
    glm::mat3 m = glm::mat3_cast(q);
    // glm is column-major: m[c][r]. R(1,2) = -sin(x).
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, where asin would return NaN.
    sx = std::fmax(-1.0f, std::fmin(1.0f, sx));
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999999f) {
        // R(0,2) = cos(x) sin(y), R(2,2) = cos(x) cos(y); R(1,0) = cos(x) sin(z), R(1,1) = cos(x) cos(z)
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: put the whole turn about the vertical into y.
        z = 0.0f;
        // With z at 0 the matrix's first column is (cos y, 0, -sin y), so y can be read from it
        // even though cos(x) vanishes.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return Vector3(Wrap360(x * kRad2Deg), Wrap360(y * kRad2Deg), Wrap360(z * kRad2Deg));
}

float Clamp01(float v) {
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& bIn, float t) {
    t = Clamp01(t);
    Quaternion b = bIn;
    // q and -q are the same rotation; a negative dot product means the long way round, so one end
    // is negated.
    if (glm::dot(a, b) < 0.0f)
        b = -b;
    return NormalizeOrIdentity(glm::slerp(a, b, t));
}

Quaternion Lerp(const Quaternion& a, const Quaternion& bIn, float t) {
    t = Clamp01(t);
    Quaternion b = bIn;
    if (glm::dot(a, b) < 0.0f)
        b = -b;
    Quaternion r(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
    // Blending componentwise cuts across the arc and shortens the result, so it has to be scaled
    // back to unit length.
    return NormalizeOrIdentity(r);
}

}  // namespace platform
