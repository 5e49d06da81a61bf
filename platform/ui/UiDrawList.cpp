#include "platform/ui/UiDrawList.h"

#include <algorithm>

#include "platform/scene/Engine.h"
#include "platform/screen/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace platform {

std::size_t UiDrawList::QuadCount() const {
    std::size_t n = 0;
    for (const auto& b : batches)
        n += b.indices.size() / 6;
    return n;
}

namespace {

struct Builder {
    UiDrawList& list;
    VertexHelper vh;
    bool overlay = true;
    Matrix4x4 viewProjection{1.0f};

    void Walk(GameObject& object, float alpha) {
        if (!object.ActiveInHierarchy())
            return;
        for (CanvasGroup* g : object.GetComponents<CanvasGroup>())
            if (g->Enabled())
                alpha = g->IgnoreParentGroups() ? g->Alpha() : alpha * g->Alpha();
        for (Graphic* g : object.GetComponents<Graphic>())
            if (g->Enabled())
                Emit(*g, alpha);
        for (Transform* child : object.GetTransform().Children())
            if (child->IsAlive())
                Walk(child->GetGameObject(), alpha);
    }

    void Emit(Graphic& g, float alpha) {
        if (alpha <= 0.0f)
            return;
        vh.Clear();
        g.OnPopulateMesh(vh);
        if (vh.Indices().empty())
            return;
        TexturePtr texture = g.MainTexture();
        if (list.batches.empty() || list.batches.back().texture != texture ||
            list.batches.back().overlay != overlay || list.batches.back().viewProjection != viewProjection) {
            UiDrawBatch b;
            b.texture = texture;
            b.overlay = overlay;
            b.viewProjection = viewProjection;
            list.batches.push_back(std::move(b));
        }
        UiDrawBatch& batch = list.batches.back();
        const Matrix4x4 m = g.GetTransform().LocalToWorldMatrix();
        auto base = static_cast<std::uint32_t>(batch.vertices.size());
        for (const UiVertex& v : vh.Vertices()) {
            Color c = v.color;
            c.a *= alpha;
            batch.vertices.push_back({Vector3(m * Vector4(v.position, 0.0f, 1.0f)), v.uv, c});
        }
        for (std::uint32_t i : vh.Indices())
            batch.indices.push_back(base + i);
    }
};

}  // namespace

UiDrawList BuildUiDrawList(const Engine& engine) {
    UiDrawList list;
    list.screenWidth = Screen::Width();
    list.screenHeight = Screen::Height();
    UpdateCanvases(engine);
    std::vector<Canvas*> canvases = RootCanvases(engine);
    // Camera and world canvases behind the overlays; each group by sorting order.
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        bool ao = a->DrawsAsOverlay(), bo = b->DrawsAsOverlay();
        if (ao != bo)
            return !ao;
        return a->SortingOrder() < b->SortingOrder();
    });
    Builder builder{list, {}, true, Matrix4x4(1.0f)};
    for (Canvas* canvas : canvases) {
        builder.overlay = canvas->DrawsAsOverlay();
        builder.viewProjection = Matrix4x4(1.0f);
        if (!builder.overlay) {
            Camera* camera = canvas->EffectiveCamera();
            if (camera == nullptr)
                continue;
            builder.viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
        }
        // The groups above the canvas count too.
        float alpha = 1.0f;
        if (Transform* parent = canvas->GetTransform().Parent())
            alpha = GroupStateOf(parent->GetGameObject()).alpha;
        builder.Walk(canvas->GetGameObject(), alpha);
    }
    return list;
}

}  // namespace platform
