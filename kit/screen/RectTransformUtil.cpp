/*
 * Answers two questions about an interface rectangle: which canvas and scaler it finally belongs
 * to, and where its corners lie on the screen. The scaler lookup builds on the canvas lookup, and
 * the shorter corner function passes a per-engine array to the longer one.
 */
#include "kit/screen/RectTransformUtil.h"

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace Lib::RectTransformUtil {

namespace {
// The array that GetScreenCorners without one of the caller's fills, one per engine.
struct CornerCache {
    explicit CornerCache(platform::Engine&) {}
    // Has the four entries that the length check demands. Callers receive a reference to this
    // array and must not resize it, or later calls on the engine would fail that check.
    std::vector<platform::Vector3> corners = std::vector<platform::Vector3>(4);
};
}  // namespace

platform::Canvas* GetRootCanvas(const platform::RectTransform& rectTransform) {
    auto* canvas = rectTransform.GetGameObject().GetComponentInParent<platform::Canvas>();
    if (canvas == nullptr) {
        platform::Log::Error("RectTransformUtil.GetRootCanvas: Canvas not found");
        return nullptr;
    }
    return canvas->RootCanvas();
}

platform::CanvasScaler* GetRootCanvasScaler(const platform::RectTransform& rectTransform) {
    platform::Canvas* root = GetRootCanvas(rectTransform);
    // A missing canvas has already been logged by GetRootCanvas; a root without a scaler gives
    // null silently.
    return root != nullptr ? root->GetGameObject().GetComponent<platform::CanvasScaler>() : nullptr;
}

std::vector<platform::Vector3>& GetScreenCorners(const platform::RectTransform& rectTransform,
                                                 const platform::Camera* camera,
                                                 std::vector<platform::Vector3>& corners) {
    if (corners.size() != 4) {
        // The message says that the result array must have a size of 4.
        platform::Log::Error("RectTransformUtil.GetScreenCorners: 結果配列のサイズは4である必要があります");
        return corners;
    }
    const auto world = rectTransform.GetWorldCorners();
    for (std::size_t i = 0; i < 4; ++i) {
        const platform::Vector3 screen = camera != nullptr ? camera->WorldToScreenPoint(world[i])
                                                           : platform::Vector3(world[i].x, world[i].y, 0);
        // Depth is dropped on both paths, which leaves flat screen points.
        corners[i] = {screen.x, screen.y, 0.0f};
    }
    return corners;
}

std::vector<platform::Vector3>& GetScreenCorners(const platform::RectTransform& rectTransform,
                                                 const platform::Camera* camera) {
    auto& cache = rectTransform.GetGameObject().GetEngine().GetOrAddService<CornerCache>();
    return GetScreenCorners(rectTransform, camera, cache.corners);
}

}  // namespace Lib::RectTransformUtil
