/*
 * Turns the scene's canvases into batches of world-space triangles. Build updates and sorts the
 * root canvases, Walk goes down each tree carrying the group alpha, and Emit adds each graphic's
 * mesh to the last batch or to a new one. The overlay flag and viewProjection are set per canvas
 * before the walk and stamped on the batches it opens. Batches and their vectors are kept from
 * build to build, with `used` marking how many belong to the current one.
 */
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
    // Counts six indices, two triangles, as one quad.
    for (const auto& b : batches)
        n += b.indices.size() / 6;
    return n;
}

struct UiDrawListBuilder::Impl {
    UiDrawList list;
    std::size_t used = 0;  // batches of `list` filled by this build
    std::vector<UiDrawBatch> spare;
    VertexHelper vh;
    std::vector<GameObject*> roots;
    std::vector<Canvas*> canvases;
    bool overlay = true;
    Matrix4x4 viewProjection{1.0f};

    void Walk(GameObject& object, float alpha) {
        if (!object.ActiveInHierarchy())
            return;
        // Groups are read in a pass of their own, so a group affects the graphics of its object
        // wherever it stands among the components. Inside a group of 0.5, another of 0.5 gives
        // 0.25, or 0.5 if it ignores its parents.
        for (const auto& owned : object.Components()) {
            auto* g = dynamic_cast<CanvasGroup*>(owned.get());
            if (g != nullptr && g->IsAlive() && g->Enabled())
                alpha = g->IgnoreParentGroups() ? g->Alpha() : alpha * g->Alpha();
        }
        for (const auto& owned : object.Components()) {
            auto* g = dynamic_cast<Graphic*>(owned.get());
            if (g != nullptr && g->IsAlive() && g->Enabled())
                Emit(*g, alpha);
        }
        for (Transform* child : object.GetTransform().Children())
            if (child->IsAlive())
                Walk(child->GetGameObject(), alpha);
    }

    UiDrawBatch& NextBatch(const TexturePtr& texture) {
        // Slots left from the previous build are refilled first, then spare batches, and only then
        // is a new one made.
        if (used == list.batches.size()) {
            if (spare.empty()) {
                list.batches.emplace_back();
            } else {
                list.batches.push_back(std::move(spare.back()));
                spare.pop_back();
            }
        }
        UiDrawBatch& b = list.batches[used++];
        b.texture = texture;
        b.overlay = overlay;
        b.viewProjection = viewProjection;
        // Clearing a vector keeps its capacity, which is what makes reuse worthwhile.
        b.vertices.clear();
        b.indices.clear();
        return b;
    }

    void Emit(Graphic& g, float alpha) {
        // Fully transparent graphics are dropped before their mesh is made.
        if (alpha <= 0.0f)
            return;
        vh.Clear();
        g.OnPopulateMesh(vh);
        if (vh.Indices().empty())
            return;
        // Read after OnPopulateMesh, because a text label makes its texture there.
        const TexturePtr& texture = g.MainTexture();
        // Only the latest batch may be extended: joining an earlier one would draw this graphic
        // beneath those in between. The last batch is at used - 1, not at the back, since stale
        // batches may follow it.
        UiDrawBatch* last = used == 0 ? nullptr : &list.batches[used - 1];
        UiDrawBatch& batch = last != nullptr && last->texture == texture && last->overlay == overlay &&
                                     last->viewProjection == viewProjection
                                 ? *last
                                 : NextBatch(texture);
        const Matrix4x4 m = g.GetTransform().LocalToWorldMatrix();
        // Mesh indices start at 0 for each graphic, so they are shifted: in a batch that already
        // holds 8 vertices, index 2 becomes 10.
        auto base = static_cast<std::uint32_t>(batch.vertices.size());
        for (const UiVertex& v : vh.Vertices()) {
            Color c = v.color;
            c.a *= alpha;
            batch.vertices.push_back({Vector3(m * Vector4(v.position, 0.0f, 1.0f)), v.uv, c});
        }
        for (std::uint32_t i : vh.Indices())
            batch.indices.push_back(base + i);
    }

    void Build(const Engine& engine) {
        used = 0;
        list.screenWidth = Screen::Width();
        list.screenHeight = Screen::Height();
        engine.Roots(roots);
        RootCanvases(roots, canvases);
        // Every canvas is updated before any mesh or matrix is read.
        for (Canvas* c : canvases)
            c->UpdateCanvas();
        // Camera and world canvases behind the overlays; each group by sorting order. An insertion
        // sort: few canvases, equal ones keep their order, and no scratch storage.
        for (std::size_t i = 1; i < canvases.size(); ++i) {
            Canvas* c = canvases[i];
            auto before = [](const Canvas* a, const Canvas* b) {
                // The kind outranks the order: a camera canvas with order 5 still comes before an
                // overlay with order 0.
                bool ao = a->DrawsAsOverlay(), bo = b->DrawsAsOverlay();
                if (ao != bo)
                    return !ao;
                return a->SortingOrder() < b->SortingOrder();
            };
            std::size_t j = i;
            for (; j > 0 && before(c, canvases[j - 1]); --j)
                canvases[j] = canvases[j - 1];
            canvases[j] = c;
        }
        for (Canvas* canvas : canvases) {
            overlay = canvas->DrawsAsOverlay();
            viewProjection = Matrix4x4(1.0f);
            if (!overlay) {
                Camera* camera = canvas->EffectiveCamera();
                // Without a camera there is no projection to draw with, so the canvas is left out.
                if (camera == nullptr)
                    continue;
                viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
            }
            // The groups above the canvas count too.
            float alpha = 1.0f;
            if (Transform* parent = canvas->GetTransform().Parent())
                alpha = GroupStateOf(parent->GetGameObject()).alpha;
            Walk(canvas->GetGameObject(), alpha);
        }
        while (list.batches.size() > used) {
            // A spare batch must not keep its texture alive.
            list.batches.back().texture.reset();
            spare.push_back(std::move(list.batches.back()));
            list.batches.pop_back();
        }
    }
};

UiDrawListBuilder::UiDrawListBuilder() : _impl(std::make_unique<Impl>()) {}
UiDrawListBuilder::~UiDrawListBuilder() = default;

const UiDrawList& UiDrawListBuilder::Build(const Engine& engine) {
    _impl->Build(engine);
    return _impl->list;
}

UiDrawList BuildUiDrawList(const Engine& engine) {
    UiDrawListBuilder builder;
    // The result is copied out of the builder's storage before the builder is destroyed.
    return builder.Build(engine);
}

}  // namespace platform
