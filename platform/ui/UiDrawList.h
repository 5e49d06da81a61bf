#pragma once
// What the interface draws this frame, built without a graphics context: textured, coloured
// triangles batched by texture, in drawing order (back to front). Overlay canvases are in screen
// pixels (origin bottom left); camera and world canvases carry their camera's view-projection.

#include <cstdint>
#include <vector>

#include "platform/render/RenderList.h"

namespace platform {

class Engine;

struct UiDrawBatch {
    TexturePtr texture;  // null: plain colour
    bool overlay = true;
    Matrix4x4 viewProjection{1.0f};  // camera and world canvases
    std::vector<SpriteVertex> vertices;
    std::vector<std::uint32_t> indices;
};

struct UiDrawList {
    int screenWidth = 0;
    int screenHeight = 0;
    std::vector<UiDrawBatch> batches;
    std::size_t QuadCount() const;
};

// Walks every active root canvas (world and camera canvases first, then overlays, each by sorting
// order) and emits its graphics in depth-first order, alpha multiplied by the enclosing groups.
UiDrawList BuildUiDrawList(const Engine& engine);

}  // namespace platform
