/*
 * Turns the enabled renderers of an engine into a list for one camera: opaque meshes grouped into
 * instanced batches near to far, see-through meshes far to near, and sprite quads grouped by
 * texture. Each build takes back the storage lent to the previous list, reads the camera and the
 * light, lets each kind of renderer add itself to slots, then sorts the slots and moves them into
 * the list. A build counter stamps what was used, which tells first use in a build from reuse and
 * lets stale entries go. The list therefore holds good only until the same builder's next build.
 */
#include "platform/render/RenderList.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "platform/render/BillboardRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderers.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Engine.h"

namespace platform {

namespace {

// The layer must be 0 to 31, since a wider shift is undefined. Layer 3 tests bit 8 of the mask.
bool LayerIn(int layer, unsigned mask) {
    return (mask & (1u << static_cast<unsigned>(layer))) != 0;
}

bool OnLayers(const Component& c, unsigned mask) {
    return LayerIn(c.GetGameObject().Layer(), mask);
}

// Beyond any scene (world units): the start of the searches for the nearest and the bounds.
constexpr float kFarAway = 1e30f;
// A particle keeps its colour for this share of its lifetime, then fades out over the rest.
constexpr float kParticleFadeFrom = 0.7f;
constexpr float kParticleFadeLength = 1.0f - kParticleFadeFrom;
// The soft dot's side in pixels, and how much its alpha is raised so that it is solid out to half its
// radius and fades from there to the rim.
constexpr int kSoftDotSize = 32;
constexpr float kSoftDotCore = 2.0f;

// Measured from the mesh's own origin, not its middle, so a sphere at the object's position
// encloses it under any rotation. Squared lengths are compared to need one square root; no
// vertices give 0.
float MeshRadius(const Mesh& mesh) {
    float r2 = 0.0f;
    for (const Vector3& v : mesh.vertices)
        r2 = std::max(r2, glm::dot(v, v));
    return std::sqrt(r2);
}

// Instances share a batch only when all of these match, because the batch stores them once for all
// its instances. Mirrored ones are kept apart since a negative scale reverses the winding of their
// triangles.
struct BatchKey {
    const Mesh* mesh;
    bool cast;
    bool receive;
    bool mirrored;
    bool lit;
    bool operator==(const BatchKey&) const = default;
};

struct BatchKeyHash {
    std::size_t operator()(const BatchKey& k) const {
        // Packs the four flags into bits 0 to 3 (cast and lit give 1 + 8 = 9); the multiplication
        // spreads them over the whole word before they are mixed with the pointer's hash.
        const auto flags = static_cast<std::size_t>(k.cast) | static_cast<std::size_t>(k.receive) << 1 |
                           static_cast<std::size_t>(k.mirrored) << 2 | static_cast<std::size_t>(k.lit) << 3;
        return std::hash<const Mesh*>()(k.mesh) ^ (flags * 0x9E3779B97F4A7C15ull);
    }
};

// Builds between this many lists drop the grouping entries of meshes and textures no longer drawn.
constexpr std::uint64_t kPruneInterval = 600;

// Per instance of an opaque batch: its depth along the view and the depth of its far side.
struct Depths {
    float center, farSide;
};

// depths[i] belongs to batch.instances[i], so both are pushed and cleared together.
struct MeshSlot {
    MeshBatch batch;
    std::vector<Depths> depths;
    std::uint64_t stamp = 0;  // the build that last used it
};

// A mesh's bounding radius, for as long as that mesh lives unchanged.
struct MeshRadiusEntry {
    // Weak, so that the cache does not keep a mesh alive, and so that a new mesh at a freed
    // address is not taken for the old one.
    std::weak_ptr<Mesh> source;
    std::uint64_t version = 0;
    float radius = 0.0f;
    std::uint64_t stamp = 0;
};

struct SpriteSlot {
    SpriteBatch batch;
    std::uint64_t stamp = 0;
};

// Slots found by key, reused from build to build; keys unused for a while are dropped.
template <class Key, class Slot, class Hash = std::hash<Key>>
struct SlotTable {
    std::unordered_map<Key, std::size_t, Hash> index;
    std::vector<Slot> slots;
    std::vector<std::size_t> free;
    std::vector<std::size_t> used;  // this build's slots in first-use order

    // The slot of `key` for build `stamp`; `fresh` when it is first used in this build.
    Slot& Get(const Key& key, std::uint64_t stamp, bool& fresh) {
        // The table stores positions, not pointers, because slots may move when the vector grows.
        // For the same reason the returned reference holds only until the next Get that adds a
        // key.
        auto [it, added] = index.try_emplace(key, 0);
        if (added) {
            if (free.empty()) {
                it->second = slots.size();
                slots.emplace_back();
            } else {
                it->second = free.back();
                free.pop_back();
            }
        }
        Slot& slot = slots[it->second];
        // Builds count from 1, so a new slot with stamp 0 is fresh; a recycled slot carries an old
        // stamp and is fresh too.
        fresh = slot.stamp != stamp;
        if (fresh) {
            slot.stamp = stamp;
            used.push_back(it->second);
        }
        return slot;
    }
    // Forgets old keys and puts their slots up for reuse; the vector never shrinks, so other
    // positions stay valid. At build 1200 a slot last used at 599 goes and one used at 600 stays.
    void Prune(std::uint64_t stamp) {
        for (auto it = index.begin(); it != index.end();) {
            if (stamp - slots[it->second].stamp > kPruneInterval) {
                free.push_back(it->second);
                it = index.erase(it);
            } else {
                ++it;
            }
        }
    }
};

// Reads the anchor's number as a cell of a 3 by 3 grid, row by row from the top left, and gives
// the shift of the quad's centre in whole widths and heights. 0 gives (0.5, -0.5), right and down,
// so the top left corner lands on the anchor; 5 gives (-0.5, 0).
Vector3 AnchorOffset(TextAnchor anchor) {
    int i = static_cast<int>(anchor);
    float x = (i % 3 == 0) ? 0.5f : (i % 3 == 1) ? 0.0f : -0.5f;
    float y = (i / 3 == 0) ? -0.5f : (i / 3 == 1) ? 0.0f : 0.5f;
    return {x, y, 0.0f};
}

}  // namespace

// r and u are half-extents, so the quad spans twice their length. Indices are offset by the
// vertices already present, which lets many quads share one batch.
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
    // Built on the first call and shared from then on, so its address stays the same and the
    // particles that use it fall into one batch.
    static TexturePtr dot = [] {
        auto t = std::make_shared<Texture>();
        t->width = t->height = kSoftDotSize;
        t->pixels.resize(static_cast<std::size_t>(kSoftDotSize * kSoftDotSize) * 4);
        const float radius = static_cast<float>(kSoftDotSize) / 2.0f;
        for (int y = 0; y < kSoftDotSize; ++y)
            for (int x = 0; x < kSoftDotSize; ++x) {
                // Takes the pixel's centre to the range -1 to 1: x = 0 gives 0.5 / 16 - 1 =
                // -0.96875.
                float dx = (static_cast<float>(x) + 0.5f) / radius - 1.0f;
                float dy = (static_cast<float>(y) + 0.5f) / radius - 1.0f;
                float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
                std::uint8_t* p = &t->pixels[static_cast<std::size_t>(y * kSoftDotSize + x) * 4];
                p[0] = p[1] = p[2] = 255;
                // At three quarters of the radius a is 0.25, doubled to 0.5 and stored as 128;
                // within half the radius the product reaches 1 and is capped.
                p[3] = static_cast<std::uint8_t>(std::lround(std::min(1.0f, a * kSoftDotCore) * 255.0f));
            }
        return t;
    }();
    return dot;
}

// Everything kept between builds. Vectors are cleared rather than freed, so a steady scene reuses
// their capacity instead of allocating each frame.
struct RenderListBuilder::Impl {
    RenderList list;
    std::uint64_t stamp = 0;
    SlotTable<BatchKey, MeshSlot, BatchKeyHash> opaque;
    std::unordered_map<const Mesh*, MeshRadiusEntry> radii;
    std::vector<MeshBatch> blended;  // by position; `blendedCount` of them in use
    std::vector<float> blendedDepth;
    std::size_t blendedCount = 0;
    SlotTable<const Texture*, SpriteSlot> textured;
    SpriteSlot trails, particlesPlain;
    // Where each entry of the list came from, to take its storage back at the next build.
    std::vector<std::size_t> opaqueFrom, transparentFrom;
    std::vector<SpriteBatch*> spritesFrom;
    // Sorting scratch.
    std::vector<std::size_t> index, order;
    std::vector<float> batchKey;
    std::vector<MeshInstance> sorted;
    // This build's camera axes, the box round the meshes the shadow map must hold so far, and the
    // game time (seconds) the trails fade by.
    Vector3 camForward{0.0f}, camRight{0.0f}, camUp{0.0f};
    Vector3 boundsMin{kFarAway}, boundsMax{-kFarAway};
    double now = 0.0;

    // The storage lent to the list at the last build goes back to its slots, emptied.
    void TakeBack() {
        // Entry i of the list came from slot opaqueFrom[i], so the From arrays must be filled in
        // step with the list. This must run before new slots are handed out, or the build would
        // write into batches whose storage is still lent.
        for (std::size_t i = 0; i < list.opaque.size(); ++i)
            opaque.slots[opaqueFrom[i]].batch = std::move(list.opaque[i]);
        for (std::size_t i = 0; i < list.transparent.size(); ++i)
            blended[transparentFrom[i]] = std::move(list.transparent[i]);
        for (std::size_t i = 0; i < list.sprites.size(); ++i)
            *spritesFrom[i] = std::move(list.sprites[i]);
        list.opaque.clear();
        list.transparent.clear();
        list.sprites.clear();
        opaqueFrom.clear();
        transparentFrom.clear();
        spritesFrom.clear();
        for (std::size_t i : opaque.used) {
            opaque.slots[i].batch.instances.clear();
            opaque.slots[i].depths.clear();
        }
        opaque.used.clear();
        for (std::size_t i : textured.used) {
            textured.slots[i].batch.vertices.clear();
            textured.slots[i].batch.indices.clear();
        }
        textured.used.clear();
        for (SpriteSlot* s : {&trails, &particlesPlain}) {
            s->batch.vertices.clear();
            s->batch.indices.clear();
        }
        blendedCount = 0;
    }

    // Slots not used by this build let go of their meshes and textures.
    void LetGoOfUnused() {
        // Without this an idle slot would hold its mesh alive after the last object using it is
        // gone. Slots used in this build have already moved their batch into the list.
        for (MeshSlot& slot : opaque.slots)
            if (slot.stamp != stamp)
                slot.batch.mesh.reset();
        for (SpriteSlot& slot : textured.slots)
            if (slot.stamp != stamp)
                slot.batch.texture.reset();
        for (std::size_t i = blendedCount; i < blended.size(); ++i)
            blended[i].mesh.reset();
        if (stamp % kPruneInterval == 0) {
            opaque.Prune(stamp);
            textured.Prune(stamp);
            std::erase_if(radii,
                          [&](const auto& entry) { return stamp - entry.second.stamp > kPruneInterval; });
        }
    }

    // Orders each batch's instances by depth and the batches by the far side of their nearest
    // instance: small near things first, large backdrops (whose far side is far) last. Equal keys keep
    // their order of arrival.
    void MoveOpaqueNearToFar() {
        const std::vector<std::size_t>& used = opaque.used;
        batchKey.resize(used.size());
        order.resize(used.size());
        for (std::size_t b = 0; b < used.size(); ++b) {
            MeshSlot& slot = opaque.slots[used[b]];
            const auto& d = slot.depths;
            index.resize(d.size());
            for (std::size_t i = 0; i < d.size(); ++i)
                index[i] = i;
            // Sorts positions rather than instances, as the depths live in a separate array.
            // std::sort does not keep equal elements in order, so the position breaks ties and the
            // result does not flicker between frames.
            std::sort(index.begin(), index.end(), [&](std::size_t x, std::size_t y) {
                return d[x].center < d[y].center || (d[x].center == d[y].center && x < y);
            });
            // The instances are rearranged from a copy, since writing in place would overwrite
            // ones still to be read.
            sorted.assign(slot.batch.instances.begin(), slot.batch.instances.end());
            float nearest = kFarAway;
            for (std::size_t k = 0; k < index.size(); ++k) {
                slot.batch.instances[k] = sorted[index[k]];
                // A crate at depth 5 with radius 1 gives 6, while a ground at depth 4 with radius
                // 50 gives 54, so the crate's batch goes first.
                nearest = std::min(nearest, d[index[k]].farSide);
            }
            batchKey[b] = nearest;
            order[b] = b;
        }
        std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
            return batchKey[x] < batchKey[y] || (batchKey[x] == batchKey[y] && x < y);
        });
        for (std::size_t b : order) {
            list.opaque.push_back(std::move(opaque.slots[used[b]].batch));
            opaqueFrom.push_back(used[b]);
        }
    }

    // Far to near, so that each nearer surface blends over what lies behind it. Only the first
    // blendedCount entries belong to this build.
    void MoveBlendedFarToNear() {
        order.resize(blendedCount);
        for (std::size_t i = 0; i < blendedCount; ++i)
            order[i] = i;
        std::sort(order.begin(), order.end(), [&](std::size_t x, std::size_t y) {
            return blendedDepth[x] > blendedDepth[y] || (blendedDepth[x] == blendedDepth[y] && x < y);
        });
        for (std::size_t i : order) {
            list.transparent.push_back(std::move(blended[i]));
            transparentFrom.push_back(i);
        }
    }

    void MoveSprites() {
        auto give = [&](SpriteBatch& batch) {
            // An empty batch stays in its slot and costs no draw.
            if (batch.vertices.empty())
                return;
            list.sprites.push_back(std::move(batch));
            // The address is of the slot, not of the list entry, so TakeBack can return the
            // storage. It stays valid because no slot is added between here and the next TakeBack.
            spritesFrom.push_back(&batch);
        };
        give(trails.batch);
        give(particlesPlain.batch);
        for (std::size_t i : textured.used)
            give(textured.slots[i].batch);
    }

    float RadiusOf(const MeshPtr& mesh) {
        MeshRadiusEntry& entry = radii[mesh.get()];
        // lock() gives null once the old mesh has died, so a different mesh at the same address is
        // measured again, as is a mesh whose version has changed.
        if (entry.source.lock() != mesh || entry.version != mesh->version) {
            entry.source = mesh;
            entry.version = mesh->version;
            entry.radius = MeshRadius(*mesh);
        }
        entry.stamp = stamp;
        return entry.radius;
    }

    SpriteBatch& TexturedBatch(const TexturePtr& texture) {
        bool fresh = false;
        SpriteSlot& slot = textured.Get(texture.get(), stamp, fresh);
        // The texture is set again on first use in each build, because LetGoOfUnused may have
        // dropped it or the slot may have served another texture.
        if (fresh)
            slot.batch.texture = texture;
        return slot.batch;
    }

    void TakeLight(const Renderers& renderers);
    void AddMesh(const MeshRenderer& mr);
    void AddParticles(const ParticleSystem& ps);
    void AddBillboard(const BillboardRenderer& bb);
    void AddTrail(const TrailRenderer& tr);
    void AddText(const TextMesh& text);
    void Build(const Engine& engine, const Camera& camera);
};

// The first light drawn: which renderers it reaches decides their batches.
void RenderListBuilder::Impl::TakeLight(const Renderers& renderers) {
    // Must run before the meshes are added, as AddMesh tests them against the light's culling
    // mask. With no light the defaults set by Build stay.
    const std::vector<Light*>& lights = renderers.Drawn<Light>();
    if (lights.empty())
        return;
    const Light& light = *lights.front();
    list.light.present = true;
    list.light.direction = SafeNormalize(light.GetTransform().Forward());
    list.light.color = light.GetColor();
    list.light.intensity = light.Intensity();
    list.light.shadows = light.Shadows();
    list.light.shadowStrength = light.ShadowStrength();
    list.light.cullingMask = light.CullingMask();
}

void RenderListBuilder::Impl::AddMesh(const MeshRenderer& mr) {
    const MeshPtr& mesh = mr.GetMesh();
    if (!mesh || mesh->triangles.empty())
        return;
    MeshInstance inst{mr.GetTransform().LocalToWorldMatrix(), mr.GetColor()};
    // A negative determinant means an odd number of axes are flipped: a scale of (-1, 1, 1) is
    // mirrored, (-1, -1, 1) is only a turn.
    const bool mirrored = glm::determinant(glm::mat3(inst.model)) < 0.0f;
    Vector3 pos(inst.model[3]);
    Vector3 scale = glm::abs(mr.GetTransform().LossyScale());
    // The largest axis scale keeps the sphere big enough whatever the rotation: a radius of 0.5
    // under the scale (1, 2, -3) becomes 1.5.
    float r = RadiusOf(mesh) * std::max({scale.x, scale.y, scale.z});
    const bool lit = OnLayers(mr, list.light.cullingMask);
    // Only meshes that the light reaches and that cast or receive shadows widen the box, which
    // keeps the shadow map from being spread over things it does not concern.
    if (lit && (mr.CastShadows() || mr.ReceiveShadows())) {
        boundsMin = glm::min(boundsMin, pos - Vector3(r));
        boundsMax = glm::max(boundsMax, pos + Vector3(r));
    }
    // Distance along the view axis, not straight to the camera; it is negative for objects behind
    // it, which are not dropped here.
    const float depth = glm::dot(pos - list.cameraPosition, camForward);
    // Any alpha below 1 gets a batch of its own, even for a shared mesh, because blended objects
    // have to be sorted one by one.
    if (inst.color.a < 1.0f) {
        if (inst.color.a <= 0.0f)
            return;
        // blended and blendedDepth grow together and never shrink, so index i means the same
        // object in both.
        if (blendedCount == blended.size()) {
            blended.emplace_back();
            blendedDepth.push_back(0.0f);
        }
        MeshBatch& b = blended[blendedCount];
        b.mesh = mesh;
        b.castShadows = mr.CastShadows();
        b.receiveShadows = mr.ReceiveShadows();
        b.mirrored = mirrored;
        b.lit = lit;
        b.instances.clear();
        b.instances.push_back(inst);
        blendedDepth[blendedCount] = depth;
        ++blendedCount;
        return;
    }
    bool fresh = false;
    MeshSlot& slot =
        opaque.Get(BatchKey{mesh.get(), mr.CastShadows(), mr.ReceiveShadows(), mirrored, lit}, stamp, fresh);
    if (fresh) {
        slot.batch.mesh = mesh;
        slot.batch.castShadows = mr.CastShadows();
        slot.batch.receiveShadows = mr.ReceiveShadows();
        slot.batch.mirrored = mirrored;
        slot.batch.lit = lit;
    }
    slot.batch.instances.push_back(inst);
    slot.depths.push_back({depth, depth + r});
}

void RenderListBuilder::Impl::AddParticles(const ParticleSystem& ps) {
    const TexturePtr& tex = ps.GetTexture() ? ps.GetTexture() : SoftDotTexture();
    SpriteBatch& batch = TexturedBatch(tex);
    for (const Particle& p : ps.Particles()) {
        float half = p.size * 0.5f;
        Color color = p.color;
        float life = p.age / p.lifetime;
        // A particle with a lifetime of 2 s and an age of 1.7 s is at 0.85, so its alpha is
        // multiplied by 0.15 / 0.3 = 0.5. The max keeps alpha from going negative past the end of
        // its life.
        if (life > kParticleFadeFrom)
            color.a *= std::max(0.0f, (1.0f - life) / kParticleFadeLength);
        batch.AddQuad(p.position, camRight * half, camUp * half, color);
    }
}

void RenderListBuilder::Impl::AddBillboard(const BillboardRenderer& bb) {
    const Transform& t = bb.GetTransform();
    Vector3 s = t.LossyScale();
    Vector2 half = bb.Size() * 0.5f * Vector2(s.x, s.y);
    const SpritePtr& sprite = bb.GetSprite();
    // A sprite without a texture, or no sprite at all, goes into the batch that has no texture.
    SpriteBatch& batch = sprite && sprite->texture ? TexturedBatch(sprite->texture) : particlesPlain.batch;
    batch.AddQuad(t.Position(), camRight * half.x, camUp * half.y, bb.GetColor(),
                  sprite ? sprite->uv : Rect{0, 0, 1, 1});
}

// A ribbon along the trail's points, facing the camera, each point fading over the trail's time.
void RenderListBuilder::Impl::AddTrail(const TrailRenderer& tr) {
    const auto& pts = tr.Points();
    // A single point has no direction to lay a ribbon along.
    if (pts.size() < 2)
        return;
    SpriteBatch& batch = trails.batch;
    std::size_t base = batch.vertices.size();
    for (std::size_t i = 0; i < pts.size(); ++i) {
        Vector3 p = pts[i].position;
        // The last point has no successor and takes the direction of the segment before it.
        Vector3 along = i + 1 < pts.size() ? pts[i + 1].position - p : p - pts[i - 1].position;
        // Perpendicular to both the trail and the line to the camera, which turns the ribbon's
        // flat side to the viewer at each point.
        Vector3 side = SafeNormalize(glm::cross(along, list.cameraPosition - p)) * (tr.Width() * 0.5f);
        float age = static_cast<float>(now - pts[i].time);
        // With a trail time of 2 s, a point 0.5 s old keeps 0.75 of the alpha; a time of zero or
        // less means no fading, and no division by it.
        float fade = tr.TrailTime() > 0.0f ? std::clamp(1.0f - age / tr.TrailTime(), 0.0f, 1.0f) : 1.0f;
        Color color = tr.GetColor().WithAlpha(tr.GetColor().a * fade);
        float v = static_cast<float>(i) / static_cast<float>(pts.size() - 1);
        batch.vertices.push_back({p - side, {0.0f, v}, color});
        batch.vertices.push_back({p + side, {1.0f, v}, color});
    }
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        // Points i and i + 1 own vertices a to a + 3, two each, which make two triangles. Starting
        // from base keeps this trail unconnected to the others in the shared batch.
        auto a = static_cast<std::uint32_t>(base + i * 2);
        for (std::uint32_t k : {0u, 1u, 3u, 0u, 3u, 2u})
            batch.indices.push_back(a + k);
    }
}

// One quad of the text's glyph texture in the object's plane, its anchor at the object's position.
void RenderListBuilder::Impl::AddText(const TextMesh& text) {
    const TexturePtr& tex = text.GlyphTexture();
    if (!tex || tex->height == 0)
        return;
    const Transform& t = text.GetTransform();
    Vector3 s = t.LossyScale();
    float lineH = text.CharacterSize() * s.y;
    // Resolution is the number of pixels to one line height: a line of 0.5 units at resolution 32
    // makes a 128 by 64 texture 2 by 1 units. Width also follows the y scale, so the glyphs keep
    // their proportions.
    float w = lineH * static_cast<float>(tex->width) / static_cast<float>(text.Resolution());
    float h = lineH * static_cast<float>(tex->height) / static_cast<float>(text.Resolution());
    Quaternion q = t.Rotation();
    Vector3 right = q * Vector3(1, 0, 0) * (w * 0.5f), up = q * Vector3(0, 1, 0) * (h * 0.5f);
    Vector3 off = AnchorOffset(text.Anchor());
    // right and up are half-extents while the offset counts whole sizes, hence the doubling.
    Vector3 center = t.Position() + right * (off.x * 2.0f) + up * (off.y * 2.0f);
    TexturedBatch(tex).AddQuad(center, right, up, text.GetColor());
}

void RenderListBuilder::Impl::Build(const Engine& engine, const Camera& camera) {
    TakeBack();
    ++stamp;
    list.view = camera.ViewMatrix();
    list.projection = camera.ProjectionMatrix();
    const Transform& camT = camera.GetTransform();
    list.cameraPosition = camT.Position();
    list.clearColor = camera.BackgroundColor();
    list.light = DirectionalLightInfo{};
    list.boundsCenter = Vector3(0.0f);
    list.boundsRadius = 0.0f;
    camForward = camT.Forward();
    camRight = camT.Right();
    camUp = camT.Up();
    boundsMin = Vector3(kFarAway);
    boundsMax = Vector3(-kFarAway);
    now = engine.Time().time;
    const unsigned mask = camera.CullingMask();

    // An engine without drawn renderers still yields a list with the camera's matrices and clear
    // colour.
    if (const Renderers* renderers = Renderers::Find(engine)) {
        TakeLight(*renderers);
        auto each = [&](const auto& drawn, auto add) {
            for (const auto* renderer : drawn)
                if (OnLayers(*renderer, mask))
                    (this->*add)(*renderer);
        };
        // The order of these calls shows in the result: textured batches are listed in order of
        // first use, so particle textures come before those of billboards and text.
        each(renderers->Drawn<MeshRenderer>(), &Impl::AddMesh);
        each(renderers->Drawn<ParticleSystem>(), &Impl::AddParticles);
        each(renderers->Drawn<BillboardRenderer>(), &Impl::AddBillboard);
        each(renderers->Drawn<TrailRenderer>(), &Impl::AddTrail);
        each(renderers->Drawn<TextMesh>(), &Impl::AddText);
    }

    MoveOpaqueNearToFar();
    MoveBlendedFarToNear();
    MoveSprites();
    // The box starts inside out and stays so when no mesh widened it; centre and radius then keep
    // their zeros.
    if (boundsMax.x >= boundsMin.x) {
        list.boundsCenter = (boundsMin + boundsMax) * 0.5f;
        // Half the diagonal gives the sphere round the box: sides of 2, 2 and 1 have a diagonal of
        // 3 and a radius of 1.5.
        list.boundsRadius = glm::length(boundsMax - boundsMin) * 0.5f;
    }
    LetGoOfUnused();
}

RenderListBuilder::RenderListBuilder() : _impl(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, as unique_ptr needs that to delete it.
RenderListBuilder::~RenderListBuilder() = default;

// The returned list belongs to the builder and is emptied and refilled by the next Build; copy it
// to keep it longer.
const RenderList& RenderListBuilder::Build(const Engine& engine, const Camera& camera) {
    _impl->Build(engine, camera);
    return _impl->list;
}

// Returns a copy, as the builder and its list end with this call. Every call starts with empty
// caches, so a builder that is kept suits drawing each frame better.
RenderList BuildRenderList(const Engine& engine, const Camera& camera) {
    RenderListBuilder builder;
    return builder.Build(engine, camera);
}

}  // namespace platform
