/*
 * Copies the lens of the source camera onto the camera of this object, when enabled and again in
 * each LateUpdate, so later changes to the source carry over.
 */
#include "gameui/effects/OverlayCamera.h"

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"

void OverlayCamera::Follow() {
    const platform::Camera* from = source.Get();
    platform::Camera* to = GetGameObject().GetComponent<platform::Camera>();
    // With either camera missing, the lens keeps its last values.
    if (from == nullptr || to == nullptr)
        return;
    to->SetOrthographic(from->Orthographic());
    to->SetFieldOfView(from->FieldOfView());
    to->SetOrthographicSize(from->OrthographicSize());
    to->SetNearClipPlane(from->NearClipPlane());
    to->SetFarClipPlane(from->FarClipPlane());
    to->SetAspect(from->Aspect());
    to->SetLensShift(from->LensShift());
}

void OverlayCamera::RemapReferences(const platform::ReferenceRemapper& remap) {
    remap(source);
}
