#include "platform/render/RenderList.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/render/BillboardRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Engine.h"

namespace platform {

namespace {

template <class F>
void WalkActive(const GameObject& object, F& visit) {
    if (!object.ActiveInHierarchy())
        return;
    visit(object);
    for (Transform* child : object.GetTransform().Children())
        if (child->IsAlive())
            WalkActive(child->GetGameObject(), visit);
}

bool Drawn(const Component& c, unsigned mask) {
    return c.Enabled() && (mask & (1u << static_cast<unsigned>(c.GetGameObject().Layer()))) != 0;
}

float MeshRadius(const Mesh& mesh) {
    float r2 = 0.0f;
    for (const Vector3& v : mesh.vertices)
        r2 = std::max(r2, glm::dot(v, v));
    return std::sqrt(r2);
}

// Orders each batch's instances by depth and the batches by the far side of their nearest instance:
// small near things first, large backdrops (whose far side is far) last.
template <class Depths>
void SortNearToFar(std::vector<MeshBatch>& batches, const std::vector<std::vector<Depths>>& depths) {
    std::vector<std::size_t> order(batches.size());
    std::vector<float> batchKey(batches.size(), 0.0f);
    std::vector<std::size_t> index;
    std::vector<MeshInstance> sorted;
    for (std::size_t b = 0; b < batches.size(); ++b) {
        const auto& d = depths[b];
        index.resize(d.size());
        for (std::size_t i = 0; i < d.size(); ++i)
            index[i] = i;
        std::stable_sort(index.begin(), index.end(),
                         [&](std::size_t x, std::size_t y) { return d[x].center < d[y].center; });
        sorted.clear();
        float nearest = 1e30f;
        for (std::size_t i : index) {
            sorted.push_back(batches[b].instances[i]);
            nearest = std::min(nearest, d[i].farSide);
        }
        batches[b].instances.swap(sorted);
        batchKey[b] = nearest;
        order[b] = b;
    }
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t x, std::size_t y) { return batchKey[x] < batchKey[y]; });
    std::vector<MeshBatch> out;
    out.reserve(batches.size());
    for (std::size_t b : order)
        out.push_back(std::move(batches[b]));
    batches.swap(out);
}

struct BatchKey {
    const Mesh* mesh;
    bool cast;
    bool receive;
    bool mirrored;
    bool operator<(const BatchKey& o) const {
        return std::tie(mesh, cast, receive, mirrored) < std::tie(o.mesh, o.cast, o.receive, o.mirrored);
    }
};

Vector3 AnchorOffset(TextAnchor anchor) {
    int i = static_cast<int>(anchor);
    float x = (i % 3 == 0) ? 0.5f : (i % 3 == 1) ? 0.0f : -0.5f;
    float y = (i / 3 == 0) ? -0.5f : (i / 3 == 1) ? 0.0f : 0.5f;
    return {x, y, 0.0f};
}

}  // namespace

void SpriteBatch::AddQuad(const Vector3& c, const Vector3& r, const Vector3& u, const Color& color,
                          const Rect& uv) {
    auto base = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({c - r - u, {uv.x, uv.y}, color});
    vertices.push_back({c - r + u, {uv.x, uv.YMax()}, color});
    vertices.push_back({c + r + u, {uv.XMax(), uv.YMax()}, color});
    vertices.push_back({c + r - u, {uv.XMax(), uv.y}, color});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        indices.push_back(base + i);
}

std::size_t RenderList::MeshInstanceCount() const {
    std::size_t n = 0;
    for (const auto& b : opaque)
        n += b.instances.size();
    for (const auto& b : transparent)
        n += b.instances.size();
    return n;
}

const TexturePtr& SoftDotTexture() {
    static TexturePtr dot = [] {
        auto t = std::make_shared<Texture>();
        t->width = t->height = 32;
        t->pixels.resize(32 * 32 * 4);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                float dx = (static_cast<float>(x) + 0.5f) / 16.0f - 1.0f;
                float dy = (static_cast<float>(y) + 0.5f) / 16.0f - 1.0f;
                float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                std::uint8_t* p = &t->pixels[static_cast<std::size_t>(y * 32 + x) * 4];
                p[0] = p[1] = p[2] = 255;
                p[3] = static_cast<std::uint8_t>(std::lround(std::min(1.0f, a * 2.0f) * 255.0f));
            }
        return t;
    }();
    return dot;
}

RenderList BuildRenderList(const Engine& engine, const Camera& camera) {
    RenderList list;
    list.view = camera.ViewMatrix();
    list.projection = camera.ProjectionMatrix();
    const Transform& camT = camera.GetTransform();
    list.cameraPosition = camT.Position();
    list.clearColor = camera.BackgroundColor();
    const Vector3 camForward = camT.Forward();
    const Vector3 camRight = camT.Right();
    const Vector3 camUp = camT.Up();
    const unsigned mask = camera.CullingMask();

    std::map<BatchKey, std::size_t> batchIndex;
    struct Blended {
        float depth;
        MeshBatch batch;
    };
    std::vector<Blended> blended;
    SpriteBatch trails, particlesPlain;
    std::map<const Texture*, SpriteBatch> textured;
    Vector3 boundsMin(1e30f), boundsMax(-1e30f);
    std::map<const Mesh*, float> radii;
    // Per opaque batch, per instance: its depth along the view and the depth of its far side.
    struct Depths {
        float center, farSide;
    };
    std::vector<std::vector<Depths>> opaqueOrder;

    auto visit = [&](const GameObject& object) {
        for (const auto& owned : object.Components()) {
            Component* c = owned.get();
            if (!c->IsAlive())
                continue;
            if (auto* light = dynamic_cast<Light*>(c)) {
                if (!list.light.present && light->Enabled()) {
                    list.light.present = true;
                    list.light.direction = SafeNormalize(light->GetTransform().Forward());
                    list.light.color = light->GetColor();
                    list.light.intensity = light->Intensity();
                    list.light.shadows = light->Shadows();
                    list.light.shadowStrength = light->ShadowStrength();
                }
                continue;
            }
            if (!Drawn(*c, mask))
                continue;
            if (auto* mr = dynamic_cast<MeshRenderer*>(c)) {
                const MeshPtr& mesh = mr->GetMesh();
                if (!mesh || mesh->triangles.empty())
                    continue;
                MeshInstance inst{mr->GetTransform().LocalToWorldMatrix(), mr->GetColor()};
                auto [rit, fresh] = radii.try_emplace(mesh.get(), 0.0f);
                if (fresh)
                    rit->second = MeshRadius(*mesh);
                Vector3 pos(inst.model[3]);
                Vector3 scale = glm::abs(mr->GetTransform().LossyScale());
                float r = rit->second * std::max({scale.x, scale.y, scale.z});
                boundsMin = glm::min(boundsMin, pos - Vector3(r));
                boundsMax = glm::max(boundsMax, pos + Vector3(r));
                const bool mirrored = glm::determinant(glm::mat3(inst.model)) < 0.0f;
                if (inst.color.a < 1.0f) {
                    if (inst.color.a <= 0.0f)
                        continue;
                    Blended b{glm::dot(pos - list.cameraPosition, camForward),
                              MeshBatch{mesh, mr->CastShadows(), mr->ReceiveShadows(), mirrored, {inst}}};
                    blended.push_back(std::move(b));
                    continue;
                }
                BatchKey key{mesh.get(), mr->CastShadows(), mr->ReceiveShadows(), mirrored};
                auto [it, added] = batchIndex.try_emplace(key, list.opaque.size());
                if (added) {
                    list.opaque.push_back(MeshBatch{mesh, key.cast, key.receive, mirrored, {}});
                    opaqueOrder.push_back({});
                }
                const float depth = glm::dot(pos - list.cameraPosition, camForward);
                list.opaque[it->second].instances.push_back(inst);
                opaqueOrder[it->second].push_back({depth, depth + r});
            } else if (auto* ps = dynamic_cast<ParticleSystem*>(c)) {
                const TexturePtr& tex = ps->GetTexture() ? ps->GetTexture() : SoftDotTexture();
                SpriteBatch& batch = textured[tex.get()];
                batch.texture = tex;
                for (const Particle& p : ps->Particles()) {
                    float half = p.size * 0.5f;
                    Color color = p.color;
                    float life = p.age / p.lifetime;
                    if (life > 0.7f)
                        color.a *= std::max(0.0f, (1.0f - life) / 0.3f);
                    batch.AddQuad(p.position, camRight * half, camUp * half, color);
                }
            } else if (auto* bb = dynamic_cast<BillboardRenderer*>(c)) {
                const Transform& t = bb->GetTransform();
                Vector3 s = t.LossyScale();
                Vector2 half = bb->Size() * 0.5f * Vector2(s.x, s.y);
                const SpritePtr& sprite = bb->GetSprite();
                TexturePtr tex = sprite ? sprite->texture : nullptr;
                SpriteBatch& batch = tex ? textured[tex.get()] : particlesPlain;
                batch.texture = tex;
                batch.AddQuad(t.Position(), camRight * half.x, camUp * half.y, bb->GetColor(),
                              sprite ? sprite->uv : Rect{0, 0, 1, 1});
            } else if (auto* tr = dynamic_cast<TrailRenderer*>(c)) {
                const auto& pts = tr->Points();
                if (pts.size() < 2)
                    continue;
                double now = engine.Time().time;
                std::size_t base = trails.vertices.size();
                for (std::size_t i = 0; i < pts.size(); ++i) {
                    Vector3 p = pts[i].position;
                    Vector3 along = i + 1 < pts.size() ? pts[i + 1].position - p : p - pts[i - 1].position;
                    Vector3 side =
                        SafeNormalize(glm::cross(along, list.cameraPosition - p)) * (tr->Width() * 0.5f);
                    float age = static_cast<float>(now - pts[i].time);
                    float fade =
                        tr->TrailTime() > 0.0f ? std::clamp(1.0f - age / tr->TrailTime(), 0.0f, 1.0f) : 1.0f;
                    Color color = tr->GetColor().WithAlpha(tr->GetColor().a * fade);
                    float v = static_cast<float>(i) / static_cast<float>(pts.size() - 1);
                    trails.vertices.push_back({p - side, {0.0f, v}, color});
                    trails.vertices.push_back({p + side, {1.0f, v}, color});
                }
                for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
                    auto a = static_cast<std::uint32_t>(base + i * 2);
                    for (std::uint32_t k : {0u, 1u, 3u, 0u, 3u, 2u})
                        trails.indices.push_back(a + k);
                }
            } else if (auto* text = dynamic_cast<TextMesh*>(c)) {
                const TexturePtr& tex = text->GlyphTexture();
                if (!tex || tex->height == 0)
                    continue;
                const Transform& t = text->GetTransform();
                Vector3 s = t.LossyScale();
                float lineH = text->CharacterSize() * s.y;
                float w = lineH * static_cast<float>(tex->width) / static_cast<float>(text->Resolution());
                float h = lineH * static_cast<float>(tex->height) / static_cast<float>(text->Resolution());
                Quaternion q = t.Rotation();
                Vector3 right = q * Vector3(1, 0, 0) * (w * 0.5f), up = q * Vector3(0, 1, 0) * (h * 0.5f);
                Vector3 off = AnchorOffset(text->Anchor());
                Vector3 center = t.Position() + right * (off.x * 2.0f) + up * (off.y * 2.0f);
                SpriteBatch& batch = textured[tex.get()];
                batch.texture = tex;
                batch.AddQuad(center, right, up, text->GetColor());
            }
        }
    };
    for (GameObject* root : engine.Roots())
        WalkActive(*root, visit);

    SortNearToFar(list.opaque, opaqueOrder);
    std::sort(blended.begin(), blended.end(),
              [](const Blended& a, const Blended& b) { return a.depth > b.depth; });
    for (auto& b : blended)
        list.transparent.push_back(std::move(b.batch));
    if (!trails.vertices.empty())
        list.sprites.push_back(std::move(trails));
    if (!particlesPlain.vertices.empty())
        list.sprites.push_back(std::move(particlesPlain));
    for (auto& [tex, batch] : textured)
        if (!batch.vertices.empty())
            list.sprites.push_back(std::move(batch));
    if (boundsMax.x >= boundsMin.x) {
        list.boundsCenter = (boundsMin + boundsMax) * 0.5f;
        list.boundsRadius = glm::length(boundsMax - boundsMin) * 0.5f;
    }
    return list;
}

}  // namespace platform
