#pragma once
// What the interface draws this frame, built without a graphics context: textured, coloured
// triangles batched by texture, in drawing order (back to front). Overlay canvases are in screen
// pixels (origin bottom left); camera and world canvases carry their camera's view-projection.

#include <cstdint>
#include <memory>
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

// Builds the same list frame after frame into storage it keeps, so that once an interface has been
// drawn for a while building its list again allocates nothing.
class UiDrawListBuilder {
public:
    UiDrawListBuilder();
    ~UiDrawListBuilder();
    UiDrawListBuilder(const UiDrawListBuilder&) = delete;
    UiDrawListBuilder& operator=(const UiDrawListBuilder&) = delete;

    // The list as BuildUiDrawList gives it; valid until the next Build.
    const UiDrawList& Build(const Engine& engine);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace platform
