#pragma once
// A marker on a child object that keeps itself at a camera-relative offset from its parent, at a
// fixed world scale, facing the camera; it moves when enabled and after every frame.

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
class Camera;
}

class OffsetBillBoardObject : public platform::Component {
public:
    OffsetBillBoardObject() = default;
    PLATFORM_COPYABLE_COMPONENT(OffsetBillBoardObject)
    void RemapReferences(const platform::ReferenceRemapper& remap) override;

    // The camera to face; when none is set (or it is gone) the main camera is taken when enabled.
    void SetCamera(platform::Camera* camera);

    // Offset from the parent's position along the camera's right, up and forward axes.
    platform::Vector3 offsetWorld{0.0f};
    // The world scale the object keeps.
    platform::Vector3 scaleWorld{1.0f};
    // After facing the camera, turn 180 degrees about the object's own up axis.
    bool inverseForwardRotate = false;

protected:
    void OnEnable() override;
    void LateUpdate() override { Move(); }

private:
    void Move();

    platform::Ref<platform::Camera> _cam;
};
