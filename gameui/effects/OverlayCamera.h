#pragma once
// A camera that draws its layers over the picture of another camera, through the same lens: every
// frame, before drawing, it takes that camera's projection (perspective or orthographic, field of
// view, size, clip planes, aspect). Put it on a child of that camera's object at no offset, with a
// greater depth, so that it sees from the same place; what it draws is never hidden by what the other
// drew (a later camera starts from a cleared depth buffer).

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
class Camera;
}

class OverlayCamera : public platform::Component {
public:
    OverlayCamera() = default;
    PLATFORM_COPYABLE_COMPONENT(OverlayCamera)
    void RemapReferences(const platform::ReferenceRemapper& remap) override;

    // The camera whose lens it takes; required.
    platform::Ref<platform::Camera> source;

protected:
    void OnEnable() override { Follow(); }
    void LateUpdate() override { Follow(); }

private:
    void Follow();
};
