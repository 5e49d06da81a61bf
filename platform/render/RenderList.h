#pragma once
// What one camera draws this frame, decided without a graphics context: mesh renderers grouped by
// mesh for instanced drawing, the directional light, and blended camera-facing quads (particles,
// billboards, trails, world text). The GL backend only uploads and draws it.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace platform {

class Camera;
class Engine;

struct MeshInstance {
    Matrix4x4 model{1.0f};
    Color color;
};

// Every renderer of one mesh with the same shadow settings, handedness and lighting: one instanced
// draw.
struct MeshBatch {
    MeshPtr mesh;
    bool castShadows = true;
    bool receiveShadows = true;
    // On a layer of the light's culling mask: lit by it and casting its shadows; otherwise ambient only.
    bool lit = true;
    // The instances' transforms mirror the mesh (negative determinant), which turns its winding.
    bool mirrored = false;
    std::vector<MeshInstance> instances;
};

struct SpriteVertex {
    Vector3 position{0.0f};
    Vector2 uv{0.0f};
    Color color;
};

// Blended triangles of one texture (null: plain colour).
struct SpriteBatch {
    TexturePtr texture;
    std::vector<SpriteVertex> vertices;
    std::vector<std::uint32_t> indices;
    void AddQuad(const Vector3& center, const Vector3& halfRight, const Vector3& halfUp, const Color& color,
                 const Rect& uv = Rect{0.0f, 0.0f, 1.0f, 1.0f});
};

struct DirectionalLightInfo {
    bool present = false;
    Vector3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels, unit length
    Color color;
    float intensity = 0.0f;
    bool shadows = false;
    float shadowStrength = 0.0f;
    unsigned cullingMask = ~0u;  // the layers it lights, as Light::CullingMask
};

struct RenderList {
    Matrix4x4 view{1.0f};
    Matrix4x4 projection{1.0f};
    Vector3 cameraPosition{0.0f};
    Color clearColor;
    DirectionalLightInfo light;
    // Grouped by mesh; near to far (instances by their distance along the view, batches by the far
    // side of their nearest instance), so that hidden surfaces fail the depth test before shading.
    std::vector<MeshBatch> opaque;
    std::vector<MeshBatch> transparent;  // material alpha below 1, far to near
    // Drawn after the meshes: trails, plain quads, then a batch per texture in the order of first use
    // (particles, billboards, world text).
    std::vector<SpriteBatch> sprites;
    // A sphere around every lit mesh drawn that casts or receives shadows, for fitting the shadow map.
    Vector3 boundsCenter{0.0f};
    float boundsRadius = 0.0f;

    std::size_t MeshInstanceCount() const;
};

// The draw list of `camera` over the renderers `engine` draws (Renderers.h) on the camera's layers.
// Renderers of one kind come in the order they were enabled, where sorting leaves a tie.
RenderList BuildRenderList(const Engine& engine, const Camera& camera);

// Builds the same list frame after frame into storage it keeps (the batches' vertex and instance
// storage, the grouping tables, the sorting scratch), so that once a scene has been drawn for a while
// building its list again allocates nothing. One builder per camera drawn.
class RenderListBuilder {
public:
    RenderListBuilder();
    ~RenderListBuilder();
    RenderListBuilder(const RenderListBuilder&) = delete;
    RenderListBuilder& operator=(const RenderListBuilder&) = delete;

    // The list of `camera` over `engine`, as BuildRenderList gives it; valid until the next Build.
    const RenderList& Build(const Engine& engine, const Camera& camera);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

// A round, soft-edged white dot (particles without a texture).
const TexturePtr& SoftDotTexture();

}  // namespace platform
