/*
 * Computes world rotations for objects that face a camera and writes them to the target transform.
 * FaceViewingPlane only derives a direction and leaves the turn to TurnAboutUpAxis, while the
 * other two camera rules set the whole rotation themselves.
 */
#include "foundation/billboard/BillboardFacing.h"

#include <cmath>
#include <optional>

#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"

namespace BillboardFacing {

namespace {

// Shorter projections of the direction leave the rotation as it is.
constexpr float kMinProjectedLength = 0.001f;

const platform::Vector3 vx(1.0f, 0.0f, 0.0f);
const platform::Vector3 vy(0.0f, 1.0f, 0.0f);
const platform::Vector3 vz(0.0f, 0.0f, 1.0f);

}  // namespace

void CopyCameraRotation(platform::Transform& target, const platform::Camera* camera) {
    if (camera == nullptr)
        return;
    target.SetRotation(camera->GetTransform().Rotation());
}

void TurnAboutUpAxis(platform::Transform& target, const platform::Vector3& direction) {
    const platform::Quaternion r = target.Rotation();
    // The dot products give the direction's parts along the target's own right and forward axes;
    // the part along its up axis is dropped. With no rotation and direction (1, 0, 0), x is 1 and
    // z is 0, so theta becomes 90 degrees and forward swings onto +x.
    const float x = glm::dot(r * vx, direction);
    const float z = glm::dot(r * vz, direction);
    float theta = 0.0f;
    if (std::sqrt(x * x + z * z) > kMinProjectedLength)
        theta = std::atan2(x, z) * platform::kRad2Deg;
    // About the local up axis: composed on the right, the turn happens in the target's own frame.
    target.SetRotation(r * platform::AngleAxis(theta, vy));
}

void FaceViewingPlane(platform::Transform& target, const platform::Camera* camera) {
    if (camera == nullptr)
        return;
    const platform::Vector3 position = target.Position();
    // Apart from rounding, this is the camera's reversed forward axis; where the target stands
    // does not matter.
    const platform::Vector3 direction = (position - camera->GetTransform().Forward()) - position;
    TurnAboutUpAxis(target, direction);
}

void LookAtCamera(platform::Transform& target, const platform::Camera* camera) {
    if (camera == nullptr)
        return;
    const platform::Transform& cam = camera->GetTransform();
    const platform::Vector3 direction = cam.Position() - target.Position();
    std::optional<platform::Quaternion> rotation = platform::LookRotation(direction, vy);
    // No rotation results when the direction is parallel to the up vector, so the camera's own up
    // is tried second. A zero direction fails both times and the target stays as it is.
    if (!rotation)
        rotation = platform::LookRotation(direction, cam.Up());
    if (rotation)
        target.SetRotation(*rotation);
}

}  // namespace BillboardFacing
