/*
 * Converts the rectangle to a pixel position and a pixel size, then converts both to world space
 * at `depth` in front of the main camera. Working through pixels lets the canvas use another
 * camera than the scene, or none.
 */
#include "gameui/effects/InterfaceModel.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

void InterfaceModel::Place() {
    const platform::RectTransform* r = rect.Get();
    const platform::Camera* camera = platform::Camera::Main(GetEngine());
    if (r == nullptr || camera == nullptr)
        return;
    // Follows the rectangle's state in the hierarchy, so hiding a parent panel hides the model
    // too. SetActive is called only on a change.
    if (platform::GameObject* shown = model.Get()) {
        const bool visible = r->GetGameObject().ActiveInHierarchy();
        if (shown->ActiveSelf() != visible)
            shown->SetActive(visible);
    }
    // The rectangle's centre and its two sides in world space; on an overlay canvas world space is
    // the screen's pixels.
    const platform::Rect local = r->GetRect();
    const platform::Vector3 centre =
        r->TransformPoint({local.x + local.width * 0.5f, local.y + local.height * 0.5f, 0.0f});
    // A mirrored rectangle has a negative scale, which would win the minimum below: 100 x 80 at
    // scale (-1, 1) must give 80, not -100.
    const platform::Vector3 scale = glm::abs(r->LossyScale());
    const float side = std::min(local.width * scale.x, local.height * scale.y);
    const platform::Canvas* c = canvas.Get();
    // Without a canvas camera the centre and side are taken as pixels already.
    const platform::Camera* canvasCamera =
        c != nullptr && c->GetRenderMode() != platform::RenderMode::ScreenSpaceOverlay ? c->WorldCamera()
                                                                                       : nullptr;
    platform::Vector3 screen = centre;
    float pixels = side;
    if (canvasCamera != nullptr) {
        screen = canvasCamera->WorldToScreenPoint(centre);
        // Projects a second point one side length along the rectangle's up axis; the distance
        // between the two on the screen is the size in pixels.
        const platform::Vector3 edge = canvasCamera->WorldToScreenPoint(centre + r->Up() * side);
        pixels = glm::length(platform::Vector2(edge - screen));
    }
    const platform::Vector3 at = camera->ScreenToWorldPoint({screen.x, screen.y, depth});
    // One pixel higher at the same depth, so its distance from `at` is the world size of a pixel:
    // 120 pixels at 0.005 units each give 0.6.
    const platform::Vector3 above = camera->ScreenToWorldPoint({screen.x, screen.y + 1.0f, depth});
    const float size = pixels * glm::length(above - at);
    platform::Transform& self = GetTransform();
    self.SetPosition(at);
    self.SetRotation(camera->GetTransform().Rotation() * platform::Euler(euler));
    // A degenerate projection can give infinity or NaN; the last scale is then kept.
    if (std::isfinite(size))
        self.SetLocalScale(platform::Vector3(size));
}

void InterfaceModel::RemapReferences(const platform::ReferenceRemapper& remap) {
    remap(rect);
    remap(canvas);
    remap(model);
}
