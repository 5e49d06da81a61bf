#pragma once
// Pointer input over the machine and the tray: a ray from the main camera through the primary
// pointer, cast against this object's box collider only, reports press, drag and release as world
// points on the collider. Nothing is reported while the collider is disabled.

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
class BoxCollider;
class Camera;
}  // namespace platform

class TapCollider : public platform::Component {
public:
    // World units from the camera that a ray reaches.
    static constexpr float kRayDistance = 10.0f;

    TapCollider() = default;

    // Enables or disables the box collider; disabling it during a drag ends the drag with OnDrop at
    // the last point.
    void SetEnable(bool isEnable);
    bool IsDragging() const { return _isDragging; }

    // A press that hit the collider: the hit point.
    platform::Sink<const platform::Vector3&> OnBeginDrag() { return _onBeginDrag; }
    // The pointer held over the collider during a drag: the hit point.
    platform::Sink<const platform::Vector3&> OnDrag() { return _onDrag; }
    // The end of a drag: the last hit point.
    platform::Sink<const platform::Vector3&> OnDrop() { return _onDrop; }

protected:
    // Takes the box collider and the main camera.
    void Awake() override;
    void Update() override;

private:
    platform::BoxCollider* Box();
    bool CastPointer(platform::Vector3& hitPoint) const;
    void EndDrag();

    platform::Ref<platform::BoxCollider> _boxCollider;
    platform::Event<const platform::Vector3&> _onBeginDrag;
    platform::Event<const platform::Vector3&> _onDrag;
    platform::Event<const platform::Vector3&> _onDrop;
    platform::Ref<platform::Camera> _camera;
    bool _isDragging = false;
    platform::Vector3 _dragPosition{0.0f};
};
