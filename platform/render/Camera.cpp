/*
 * Keeps a list of enabled cameras per engine and converts points between world, viewport and
 * screen. The conversions share one model: the object's position and rotation give camera space,
 * then the half extents of the view at a given depth, from Aspect and the field of view or
 * orthographic size, scale it to -1..1, and the lens shift is added last. ScreenToWorldPoint
 * undoes these steps in reverse, and the matrices express the same projection, so a change to one
 * must be made in all.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/screen/Screen.h"

namespace platform {

namespace {
// The engine's enabled cameras, in the order they were enabled.
struct CameraRegistry {
    explicit CameraRegistry(Engine&) {}
    std::vector<Camera*> cameras;
};

const std::vector<Camera*>& CamerasOf(const Engine* engine) {
    static const std::vector<Camera*> none;
    // Looks the registry up without creating it; with no engine or no registry the shared empty
    // list lets callers still return a reference.
    const CameraRegistry* registry = engine != nullptr ? engine->FindService<CameraRegistry>() : nullptr;
    return registry != nullptr ? registry->cameras : none;
}
}  // namespace

Camera* Camera::Main(const Engine& engine) {
    const auto& all = CamerasOf(&engine);
    for (Camera* c : all)
        if (c->_main)
            return c;
    return all.empty() ? nullptr : all.front();
}

Camera* Camera::Main() {
    const Engine* engine = Engine::Current();
    return engine != nullptr ? Main(*engine) : nullptr;
}

const std::vector<Camera*>& Camera::AllCameras(const Engine& engine) {
    // This is the live list, not a copy: enabling or disabling a camera while iterating over it
    // invalidates the iteration.
    return CamerasOf(&engine);
}

const std::vector<Camera*>& Camera::AllCameras() {
    return CamerasOf(Engine::Current());
}

void Camera::OnEnable() {
    auto& all = GetEngine().GetOrAddService<CameraRegistry>().cameras;
    if (std::find(all.begin(), all.end(), this) == all.end())
        all.push_back(this);
}

void Camera::OnDisable() {
    // The list holds raw pointers, so a camera has to leave it when it is disabled.
    if (CameraRegistry* registry = GetEngine().FindService<CameraRegistry>())
        std::erase(registry->cameras, this);
}

Vector2 Camera::ScreenSize() const {
    // At least one pixel each way, so that divisions by the size stay finite: 0 by 0 counts as 1
    // by 1.
    return {static_cast<float>(std::max(Screen::Width(), 1)),
            static_cast<float>(std::max(Screen::Height(), 1))};
}

float Camera::Aspect() const {
    if (_aspect > 0.0f)
        return _aspect;
    Vector2 s = ScreenSize();
    return s.x / s.y;
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    Vector3 v = WorldToViewportPoint(world);
    Vector2 s = ScreenSize();
    return {v.x * s.x, v.y * s.y, v.z};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Transform& t = GetTransform();
    // Scale is left out, as in ViewMatrix. Example: field of view 90, aspect 2, view point (5, 0,
    // 10): halfH is 10, halfW 20, nx 0.25, so the viewport point is (0.625, 0.5, 10), pixel x 125
    // on a screen 200 wide.
    Vector3 view = glm::inverse(t.Rotation()) * (world - t.Position());
    float halfH, halfW;
    if (_orthographic) {
        halfH = _orthographicSize;
    } else {
        // Keeps the divisor off zero with its sign intact. Behind the camera the depth is negative
        // and x and y come out mirrored, so callers must check the sign of the returned z.
        float depth = std::fabs(view.z) < 1e-7f ? std::copysign(1e-7f, view.z) : view.z;
        halfH = depth * std::tan(_fieldOfView * 0.5f * kDeg2Rad);
    }
    halfW = halfH * Aspect();
    float nx = (halfW == 0.0f ? 0.0f : view.x / halfW) + _lensShift.x;
    float ny = (halfH == 0.0f ? 0.0f : view.y / halfH) + _lensShift.y;
    return {(nx + 1.0f) * 0.5f, (ny + 1.0f) * 0.5f, view.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    Vector2 s = ScreenSize();
    // Pixel 125 of 200 gives 0.25; at depth 10 with the lens above, 0.25 * 10 * 2 leads back to
    // view x 5.
    float nx = screen.x / s.x * 2.0f - 1.0f - _lensShift.x;
    float ny = screen.y / s.y * 2.0f - 1.0f - _lensShift.y;
    float halfH = _orthographic ? _orthographicSize : screen.z * std::tan(_fieldOfView * 0.5f * kDeg2Rad);
    Vector3 view{nx * halfH * Aspect(), ny * halfH, screen.z};
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * view;
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    Ray ray;
    ray.origin = ScreenToWorldPoint({screen.x, screen.y, _near});
    if (_orthographic) {
        ray.direction = GetTransform().Forward();
    } else {
        // A second point one unit deeper under the same pixel gives the direction, which therefore
        // includes the lens shift.
        Vector3 far = ScreenToWorldPoint({screen.x, screen.y, _near + 1.0f});
        ray.direction = SafeNormalize(far - ray.origin);
    }
    return ray;
}

Matrix4x4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    Matrix4x4 world = glm::translate(Matrix4x4(1.0f), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(world);
}

Matrix4x4 Camera::ProjectionMatrix() const {
    float aspect = Aspect();
    // The lens shift moves clip space x and y by the shift times w, which the divide turns into the
    // same offset everywhere on the screen.
    const Matrix4x4 shift = glm::translate(Matrix4x4(1.0f), Vector3(_lensShift, 0.0f));
    if (_orthographic) {
        // These are half extents: size 5 with aspect 2 spans -10..10 by -5..5.
        float h = _orthographicSize, w = h * aspect;
        return shift * glm::orthoLH_NO(-w, w, -h, h, _near, _far);
    }
    return shift * glm::perspectiveLH_NO(_fieldOfView * kDeg2Rad, aspect, _near, _far);
}

}  // namespace platform
