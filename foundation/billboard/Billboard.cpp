/*
 * Each component passes its own transform and the current main camera to a BillboardFacing rule,
 * which also handles a null camera.
 */
#include "foundation/billboard/Billboard.h"

#include "foundation/billboard/BillboardFacing.h"
#include "platform/render/Camera.h"

void Billboard::Update() {
    BillboardFacing::CopyCameraRotation(GetTransform(), platform::Camera::Main(GetEngine()));
}

void BillboardLateUpdate::LateUpdate() {
    BillboardFacing::CopyCameraRotation(GetTransform(), platform::Camera::Main(GetEngine()));
}

void BillboardAxissY::UpdateType1() {
    BillboardFacing::FaceViewingPlane(GetTransform(), platform::Camera::Main(GetEngine()));
}
