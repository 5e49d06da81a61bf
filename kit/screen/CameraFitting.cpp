/*
 * Refits cameras late in each frame: LateUpdate finds the camera and hands it to the subclass,
 * which derives its value from the clamped screen aspect and writes it only when it differs. The
 * scaler at the end works apart from this, comparing two distances from the main camera.
 */
#include "kit/screen/CameraFitting.h"

#include <cmath>

#include "kit/screen/ScreenAspect.h"
#include "platform/scene/GameObject.h"

namespace ScreenFit {

CameraFit::CameraFit(const CameraFit& other)
    : platform::Component(other),
      target_camera(other.target_camera),
      aspect(other.aspect),
      maxAspect(other.maxAspect) {}

float CameraFit::ClampedAspect() {
    const float screenAspect = platform::Screen::Aspect();
    aspect = screenAspect > maxAspect ? maxAspect : screenAspect;
    return aspect;
}

platform::Camera* CameraFit::TargetCamera() {
    if (!target_camera.Alive())
        target_camera = platform::MakeRef(GetGameObject().GetComponent<platform::Camera>());
    return target_camera.Get();
}

void CameraFit::LateUpdate() {
    platform::Camera* camera = TargetCamera();
    // CurrentAspect only decides whether to act in this frame; the aspect used in the fit comes
    // from ClampedAspect.
    if (camera == nullptr || !CurrentAspect())
        return;
    Apply(*camera);
}

}  // namespace ScreenFit

float OrthographicResize::CalcSize() {
    // With size 5 on a 9:20 screen: 5 × 0.5625 / 0.45 = 6.25.
    return size * ScreenFit::kReferenceAspect / ClampedAspect();
}

void OrthographicResize::Apply(platform::Camera& camera) {
    const float fitted = CalcSize();
    if (std::fabs(fitted - camera.OrthographicSize()) > 0.0001f)
        camera.SetOrthographicSize(fitted);
}

float PerspectiveResize::CalcFov() {
    constexpr float pi = 3.1415927f;
    const float a = ClampedAspect();
    // The tangent of the half angle is scaled, since the visible extent grows with it and not with
    // the angle. With fov 60 and aspect 0.45: tan 30° × 1.25 = 0.722, whose arctangent is 35.8°,
    // so about 71.6 degrees.
    return std::atan(ScreenFit::kReferenceAspect / a * std::tan(fov * pi / 360.0f)) * 360.0f / pi;
}

void PerspectiveResize::Apply(platform::Camera& camera) {
    const float fitted = CalcFov();
    if (fitted != camera.FieldOfView())
        camera.SetFieldOfView(fitted);
}

namespace Lib {

PerspectiveReverseScaler::PerspectiveReverseScaler(const PerspectiveReverseScaler& other)
    : platform::Component(other), controlTransform(other.controlTransform), offsetZ(other.offsetZ) {}

void PerspectiveReverseScaler::Start() {
    // Taken once, because Update overwrites the local scale; multiplying the current scale would
    // compound every frame. A transform assigned after Start is scaled from 1.
    if (platform::Transform* control = controlTransform.Get())
        _startScale = control->LocalScale();
    _camera = platform::MakeRef(platform::Camera::Main(GetEngine()));
}

void PerspectiveReverseScaler::Update() {
    platform::Camera* camera = _camera.Get();
    platform::Transform* control = controlTransform.Get();
    if (camera == nullptr || control == nullptr)
        return;
    const platform::Vector3 eye = camera->GetTransform().Position();
    const platform::Vector3 here = GetTransform().Position();
    const float distance = glm::length(here - eye);
    if (distance <= 1e-5f)
        return;
    const platform::Vector3 pushed = here + platform::SafeNormalize(here - eye) * offsetZ;
    control->SetPosition(pushed);
    control->SetLocalScale(_startScale * (glm::length(pushed - eye) / distance));
}

}  // namespace Lib
