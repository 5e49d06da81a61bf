/*
 * Recomputes the object's position, then its scale, then its facing from the parent and the camera
 * on each Move, with the camera reference as the only state kept between calls. While either the
 * camera or the parent is missing, the object stays as it is.
 */
#include "gameui/effects/OffsetBillBoardObject.h"

#include <cmath>

#include "foundation/billboard/BillboardFacing.h"
#include "platform/render/Camera.h"
#include "platform/scene/Transform.h"

namespace {

bool IsFiniteVector3(const platform::Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

void OffsetBillBoardObject::SetCamera(platform::Camera* camera) {
    _cam = platform::Ref<platform::Camera>(camera);
}

void OffsetBillBoardObject::OnEnable() {
    if (!_cam)
        _cam = platform::Ref<platform::Camera>(platform::Camera::Main(GetEngine()));
    Move();
}

void OffsetBillBoardObject::Move() {
    const platform::Camera* camera = _cam.Get();
    platform::Transform& self = GetTransform();
    const platform::Transform* parent = self.Parent();
    if (camera == nullptr || parent == nullptr)
        return;
    // The offset turns with the camera alone: the parent's rotation and scale do not bend or
    // stretch it.
    self.SetPosition(parent->Position() + camera->GetTransform().Rotation() * offsetWorld);
    // A parent scale of 0 on an axis gives an infinite or undefined factor: the old scale stays.
    const platform::Vector3 s = scaleWorld / parent->LossyScale();
    // With scaleWorld 1 and a parent scale of 2 the local scale becomes 0.5. One bad axis rejects
    // all three.
    if (IsFiniteVector3(s))
        self.SetLocalScale(s);
    BillboardFacing::LookAtCamera(self, camera);
    // Builds on the rotation LookAtCamera has just set, so it has to come after it.
    if (inverseForwardRotate)
        self.SetRotation(self.Rotation() * platform::AngleAxis(180.0f, platform::Vector3(0.0f, 1.0f, 0.0f)));
}

void OffsetBillBoardObject::RemapReferences(const platform::ReferenceRemapper& remap) {
    remap(_cam);
}
