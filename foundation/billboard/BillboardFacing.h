#pragma once
// The facing rules of camera-facing objects, for the billboard components and for other markers that
// turn toward a camera.

#include "platform/core/Math.h"

namespace platform {
class Camera;
class Transform;
}  // namespace platform

namespace BillboardFacing {

// Gives `target` the world rotation of `camera`, whatever its parents; nothing without a camera.
void CopyCameraRotation(platform::Transform& target, const platform::Camera* camera);

// Turns `target` about its own up axis only, so that its forward axis points along `direction` as
// seen in the target's right-forward plane. Nothing changes when that projection is 0.001 long or
// less (the direction runs along the up axis).
void TurnAboutUpAxis(platform::Transform& target, const platform::Vector3& direction);

// TurnAboutUpAxis toward the reverse of the camera's forward axis, so that the target's front faces
// the camera's viewing plane; nothing without a camera.
void FaceViewingPlane(platform::Transform& target, const platform::Camera* camera);

// Turns `target` so that its forward axis points at the camera's position, with the world up as up.
// When the camera sits on the target, nothing changes; when it is straight above or below, the
// camera's own up axis serves as up. Nothing without a camera.
void LookAtCamera(platform::Transform& target, const platform::Camera* camera);

}  // namespace BillboardFacing
