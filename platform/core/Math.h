#pragma once
// Engine math vocabulary over glm. World: left-handed, y up, x right, z forward. Angles in degrees.
// Euler angles (x, y, z) mean: rotate about the world Z axis first, then X, then Y (q = qY * qX * qZ).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <optional>

namespace platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;  // glm::quat(w, x, y, z): mind the argument order
using Matrix4x4 = glm::mat4;

inline constexpr float kDeg2Rad = 0.017453292f;
inline constexpr float kRad2Deg = 57.29578f;

inline Quaternion IdentityQuaternion() {
    return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
}

// Builds a quaternion from its stored (x, y, z, w) order.
inline Quaternion QuaternionXYZW(float x, float y, float z, float w) {
    return Quaternion(w, x, y, z);
}

// The engine's approximate float equality: relative 1e-6, with a floor of eight denormal epsilons.
bool Approximately(float a, float b);

// Unit vector, or zero when the length is at most 1e-5.
Vector3 SafeNormalize(const Vector3& v);

// Unit quaternion; one whose length is near zero (or not finite) becomes the identity.
Quaternion NormalizeOrIdentity(const Quaternion& q);

Quaternion Euler(float xDeg, float yDeg, float zDeg);
inline Quaternion Euler(const Vector3& deg) {
    return Euler(deg.x, deg.y, deg.z);
}
// Euler angles in degrees, each in [0, 360), such that Euler(EulerAngles(q)) == q.
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float angleDeg, const Vector3& axis);
// The rotation whose forward axis (+z) points along `forward` and whose up axis lies as close to `up`
// as it can; nullopt when `forward` is zero or runs along `up`.
std::optional<Quaternion> LookRotation(const Vector3& forward, const Vector3& up);

// Normalised spherical blend that takes the short way; t is clamped to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
// Normalised linear blend that takes the short way; t is clamped to [0, 1].
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);

float Clamp01(float v);

// A half-line: cameras make them through screen points, colliders are cast against them. The
// direction need not be unit length where a ray is cast (casts normalise it); cameras make unit ones.
struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
