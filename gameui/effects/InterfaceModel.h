#pragma once
// A 3D model shown on the interface: after every frame it puts its object in front of the main
// camera under an interface rectangle, as large on the screen as the rectangle's smaller side and
// turned with the camera, so that an icon of the interface can be a lit, shaded mesh drawn with the
// scene (the interface is drawn over it). The rectangle's scale (a punch, a pulse) scales the model;
// the model object is shown exactly while the rectangle is.

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
class Canvas;
class GameObject;
class RectTransform;
}  // namespace platform

class InterfaceModel : public platform::Component {
public:
    InterfaceModel() = default;
    PLATFORM_COPYABLE_COMPONENT(InterfaceModel)
    void RemapReferences(const platform::ReferenceRemapper& remap) override;

    // The rectangle the model stands for, and its canvas (for its render mode and camera).
    platform::Ref<platform::RectTransform> rect;
    platform::Ref<platform::Canvas> canvas;
    // The object with the meshes, below this one.
    platform::Ref<platform::GameObject> model;
    // World units in front of the camera.
    float depth = 2.0f;
    // The model's own turn, in degrees, in the camera's frame (x right, y up, z away from the viewer).
    platform::Vector3 euler{0.0f};

    // Puts the object where the rectangle is seen; nothing without a main camera or a rectangle.
    void Place();

protected:
    void OnEnable() override { Place(); }
    void LateUpdate() override { Place(); }
};
