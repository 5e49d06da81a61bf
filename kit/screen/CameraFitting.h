#pragma once
// Cameras for a 9:16 portrait layout: on taller screens the view widens so that the width of a 9:16
// view stays visible. Aspects above `maxAspect` count as `maxAspect`; with the default 0.55 even a
// 9:16 screen gets a slightly larger view (size 5.1136, field of view 61.12 degrees).

#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace ScreenFit {
// What the two camera fitters share: the camera and the aspect clamp.
class CameraFit : public platform::Component {
public:
    // The camera to drive; when empty or destroyed, the camera on this object.
    platform::Ref<platform::Camera> target_camera;
    // The aspect of the last computation, after clamping.
    float aspect = 0.0f;
    float maxAspect = 0.55f;

    void RemapReferences(const platform::ReferenceRemapper& remap) override { remap(target_camera); }

protected:
    CameraFit() = default;
    CameraFit(const CameraFit& other);
    // The screen aspect clamped to maxAspect, stored in `aspect`.
    float ClampedAspect();
    // The target camera, refreshed from this object when missing; null when there is none.
    platform::Camera* TargetCamera();
    void Start() override { TargetCamera(); }
    void LateUpdate() override;
    // Computes the fitted value for the current screen and gives it to `camera`.
    virtual void Apply(platform::Camera& camera) = 0;
};
}  // namespace ScreenFit

// Sets an orthographic camera's size after every frame.
class OrthographicResize : public ScreenFit::CameraFit {
public:
    OrthographicResize() = default;
    PLATFORM_COPYABLE_COMPONENT(OrthographicResize)

    // The orthographic size at the 9:16 aspect.
    float size = 5.0f;

    // size × 0.5625 / the clamped screen aspect; updates `aspect`.
    float CalcSize();

protected:
    void Apply(platform::Camera& camera) override;
};

// Sets a perspective camera's vertical field of view after every frame, keeping the horizontal
// extent that `fov` gives on a 9:16 screen.
class PerspectiveResize : public ScreenFit::CameraFit {
public:
    PerspectiveResize() = default;
    PLATFORM_COPYABLE_COMPONENT(PerspectiveResize)

    // Degrees, at the 9:16 aspect.
    float fov = 60.0f;

    // Degrees; updates `aspect`.
    float CalcFov();

protected:
    void Apply(platform::Camera& camera) override;
};

namespace Lib {

// Moves `controlTransform` `offsetZ` world units further along the main camera's line of sight
// through this object, and enlarges it so that its size on screen stays the same. Does nothing in a
// frame without a main camera or controlled transform, or with this object at the camera.
class PerspectiveReverseScaler : public platform::Component {
public:
    PerspectiveReverseScaler() = default;
    PerspectiveReverseScaler(const PerspectiveReverseScaler& other);
    PLATFORM_COPYABLE_COMPONENT(PerspectiveReverseScaler)

    platform::Ref<platform::Transform> controlTransform;
    float offsetZ = 0.0f;

    void RemapReferences(const platform::ReferenceRemapper& remap) override { remap(controlTransform); }

protected:
    // Takes the controlled object's scale and the main camera.
    void Start() override;
    void Update() override;

private:
    platform::Ref<platform::Camera> _camera;
    platform::Vector3 _startScale{1.0f};
};

}  // namespace Lib
