// What a camera draws, decided headless: instancing groups, blending order, layers, particles, trails.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/render/BillboardRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderList.h"
#include "platform/render/Renderers.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Engine.h"

namespace {

using namespace platform;

// Gives each test a fresh headless engine with a camera at z -10. The camera is never turned, and
// the depth tests count a larger z as farther away, so a mesh's depth is its z plus 10.
class RenderListFixture : public ::testing::Test {
protected:
    RenderListFixture() {
        GameObject& go = engine.CreateObject("Camera");
        go.GetTransform().SetPosition({0, 0, -10});
        camera = &go.AddComponent<Camera>();
    }
    // Returns the renderer so that a test can chain the one setting that differs. An alpha of 1
    // puts the mesh among the opaque batches, 0.5 among the transparent ones, and 0 leaves it out.
    MeshRenderer& Add(const MeshPtr& mesh, const Vector3& at, float alpha = 1.0f) {
        GameObject& go = engine.CreateObject("R");
        go.GetTransform().SetPosition(at);
        MeshRenderer& mr = go.AddComponent<MeshRenderer>();
        mr.SetMesh(mesh);
        mr.SetColor(Color{1, 1, 1, alpha});
        return mr;
    }
    Engine engine;
    Camera* camera;
};

// Mesh and shadow setting together decide the batch: 300 coins share one, the coin that casts no
// shadow gets its own, and the box makes the third. 300 + 1 + 1 = 302 also shows that the inactive
// box and the disabled one are nowhere in the list.
TEST_F(RenderListFixture, EqualMeshesShareOneInstancedBatchPerShadowSetting) {
    MeshPtr coin = Primitives::Cylinder(0.3f, 0.1f, 12);
    MeshPtr box = Primitives::Box();
    // A grid of 20 columns and 15 rows; i = 299 lands at x 19, z 14. Different places must not
    // split the batch.
    for (int i = 0; i < 300; ++i)
        Add(coin, {static_cast<float>(i % 20), 0, static_cast<float>(i / 20)});
    Add(coin, {0, 5, 0}).SetCastShadows(false);
    Add(box, {0, 0, 0});
    Add(box, {1, 0, 0}).GetGameObject().SetActive(false);
    Add(box, {2, 0, 0}).SetEnabled(false);
    RenderList list = BuildRenderList(engine, *camera);
    ASSERT_EQ(list.opaque.size(), 3u);
    EXPECT_EQ(list.opaque[0].instances.size(), 300u);
    EXPECT_EQ(list.opaque[1].instances.size(), 1u);
    EXPECT_FALSE(list.opaque[1].castShadows);
    EXPECT_EQ(list.opaque[2].mesh, box);
    EXPECT_EQ(list.MeshInstanceCount(), 302u);
}

// Blending needs what lies behind to be drawn first, so boxes added at z 1, 8 and 4 must come out
// as 8, 4, 1. They share one mesh and still take three batches, because the order counts across
// the whole list.
TEST_F(RenderListFixture, FadingRenderersAreDrawnFarToNearAndInvisibleOnesNotAtAll) {
    MeshPtr box = Primitives::Box();
    Add(box, {0, 0, 1}, 0.5f);
    Add(box, {0, 0, 8}, 0.5f);
    Add(box, {0, 0, 4}, 0.5f);
    Add(box, {0, 0, 2}, 0.0f);
    RenderList list = BuildRenderList(engine, *camera);
    ASSERT_EQ(list.transparent.size(), 3u);
    // model[3] holds the translation of the instance's matrix, so its z is the one given to Add.
    EXPECT_FLOAT_EQ(list.transparent[0].instances[0].model[3].z, 8.0f);
    EXPECT_FLOAT_EQ(list.transparent[2].instances[0].model[3].z, 1.0f);
    EXPECT_TRUE(list.opaque.empty());
}

// The mask has one bit per layer. Clearing bit 5 drops the box on layer 5, and the box left on its
// default layer is the one instance counted.
TEST_F(RenderListFixture, TheCullingMaskLeavesOutOtherLayers) {
    MeshPtr box = Primitives::Box();
    Add(box, {0, 0, 0}).GetGameObject().SetLayer(5);
    Add(box, {1, 0, 0});
    camera->SetCullingMask(~(1u << 5));
    EXPECT_EQ(BuildRenderList(engine, *camera).MeshInstanceCount(), 1u);
}

// Puts the same four boxes under three lights: two reach layer 7 alone, made before or after the
// boxes, and one reaches every layer. The mask decides whether a batch is lit, not whether it is
// drawn, so each box must be found in every case.
TEST_F(RenderListFixture, TheLightReachesOnlyTheLayersOfItsMaskWhereverItStandsInTheScene) {
    MeshPtr box = Primitives::Box();
    constexpr int kLitLayer = 7;
    struct Case {
        const char* name;
        bool lightFirst;
        unsigned mask;
        bool otherLit;
    };
    for (const Case& c :
         {Case{"light made first", true, 1u << kLitLayer, false},
          Case{"light made last", false, 1u << kLitLayer, false}, Case{"every layer", false, ~0u, true}}) {
        SCOPED_TRACE(c.name);
        Engine scene;
        GameObject& camObject = scene.CreateObject("Camera");
        camObject.GetTransform().SetPosition({0, 0, -10});
        Camera& cam = camObject.AddComponent<Camera>();
        auto addLight = [&] { scene.CreateObject("Sun").AddComponent<Light>().SetCullingMask(c.mask); };
        if (c.lightFirst)
            addLight();
        auto add = [&](const Vector3& at, int layer, float alpha) {
            GameObject& go = scene.CreateObject("R");
            go.SetLayer(layer);
            go.GetTransform().SetPosition(at);
            MeshRenderer& mr = go.AddComponent<MeshRenderer>();
            mr.SetMesh(box);
            mr.SetColor(Color{1, 1, 1, alpha});
        };
        add({0, 0, 0}, kLitLayer, 1.0f);
        add({1, 0, 0}, 0, 1.0f);
        add({2, 0, 0}, kLitLayer, 0.5f);
        // Far enough out to tell the bounds apart. Centres from x 0 to x 40 need a radius of 20
        // and the boxes' own size takes it beyond; with the light on layer 7 alone, the span is 0
        // to 2.
        add({40, 0, 0}, 0, 0.5f);
        if (!c.lightFirst)
            addLight();
        const RenderList list = BuildRenderList(scene, cam);
        ASSERT_EQ(list.light.cullingMask, c.mask);
        // Finds the batch holding the instance at x. Exact comparison works because 0, 1, 2 and 40
        // are exact as floats and the boxes are neither turned nor scaled. ADD_FAILURE records a
        // missing instance, so the false returned then cannot pass for an unlit one.
        auto litAt = [](const std::vector<MeshBatch>& batches, float x) {
            for (const MeshBatch& b : batches)
                for (const MeshInstance& i : b.instances)
                    if (i.model[3].x == x)
                        return b.lit;
            ADD_FAILURE() << "nothing drawn at x " << x;
            return false;
        };
        EXPECT_TRUE(litAt(list.opaque, 0.0f));
        EXPECT_EQ(litAt(list.opaque, 1.0f), c.otherLit) << "one mesh, apart by the light";
        EXPECT_TRUE(litAt(list.transparent, 2.0f));
        EXPECT_EQ(litAt(list.transparent, 40.0f), c.otherLit);
        // The shadow map is fitted to what the light reaches.
        EXPECT_EQ(list.boundsRadius > 20.0f, c.otherLit) << list.boundsRadius;
    }
}

// Emitting and playing are separate states: emission ends with the duration, while the system
// counts as playing until its last particle has died, here up to 0.5 s later.
TEST_F(RenderListFixture, ParticleSystemsPlayForTheirDurationAndRunOut) {
    engine.SetHeadlessFrameDelta(0.1f);
    GameObject& go = engine.CreateObject("Confetti");
    go.SetActive(false);
    ParticleSystem& ps = go.AddComponent<ParticleSystem>();
    ps.SetDuration(1.0f);
    ps.SetStartLifetime(0.5f);
    ps.SetEmissionRate(20.0f);
    ps.SetBurstCount(5);
    EXPECT_FALSE(ps.IsPlaying());
    go.SetActive(true);  // plays on activation
    EXPECT_TRUE(ps.IsPlaying());
    engine.RunFrames(3);
    EXPECT_TRUE(ps.IsEmitting());
    // At 0.3 s the steady rate has added particles to the burst of 5, and none has reached its
    // lifetime of 0.5 s.
    EXPECT_GT(ps.ParticleCount(), 5);
    EXPECT_GT(BuildRenderList(engine, *camera).sprites.size(), 0u);
    engine.RunFrames(8);  // past the duration: no more emission, the last particles live on
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsPlaying());
    // This reaches 1.7 s. A particle born at the very end of the duration, at 1.0 s, dies at 1.5
    // s, so none is left.
    engine.RunFrames(6);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_EQ(ps.ParticleCount(), 0);

    ps.Play();
    engine.Step();
    // Clearing removes the live particles at once, so playing ends without another frame.
    ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(ps.IsPlaying());
    ps.SetLoop(true);
    ps.Play();
    engine.RunFrames(30);
    EXPECT_TRUE(ps.IsEmitting()) << "a looping system keeps emitting";
    go.SetActive(false);
    EXPECT_FALSE(ps.IsPlaying());
}

// A point lives 0.2 s, which is four frames of 0.05 s. The four moves leave a point each, and the
// oldest is 0.15 s old when they are counted, so none has run out yet.
TEST_F(RenderListFixture, TrailsLayPointsOnlyWhileEmittingAndForgetThemAfterTheirTime) {
    engine.SetHeadlessFrameDelta(0.05f);
    GameObject& go = engine.CreateObject("Coin");
    TrailRenderer& trail = go.AddComponent<TrailRenderer>();
    trail.SetTrailTime(0.2f);
    engine.RunFrames(3);
    EXPECT_TRUE(trail.Points().empty());
    trail.SetEmitting(true);
    for (int i = 0; i < 4; ++i) {
        go.GetTransform().Translate({0.5f, 0, 0});
        engine.Step();
    }
    EXPECT_EQ(trail.Points().size(), 4u);
    EXPECT_EQ(BuildRenderList(engine, *camera).sprites.size(), 1u);
    trail.SetEmitting(false);
    engine.RunFrames(6);
    EXPECT_TRUE(trail.Points().empty());
    trail.SetEmitting(true);
    engine.Step();
    trail.Clear();
    EXPECT_TRUE(trail.Points().empty());
    // Counts the call to Clear; the points that ran out by themselves earlier did not add to it.
    EXPECT_EQ(trail.ClearCount(), 1);
}

}  // namespace

namespace {

// The order is checked on two levels: coins added at z 3, -2, 1 and 0 must read -2, 0, 1, 3 within
// their batch, and the batches themselves must end with the board.
TEST_F(RenderListFixture, OpaqueMeshesComeNearToFarWithLargeBackdropsLastAndMirroredOnesApart) {
    MeshPtr coin = Primitives::Cylinder(0.3f, 0.1f, 12);
    MeshPtr board = Primitives::Box({6.0f, 0.2f, 6.0f});
    Add(board, {0, -1, 0});  // its centre is nearer than the far coins, but it reaches far behind them
    for (float z : {3.0f, -2.0f, 1.0f, 0.0f})
        Add(coin, {0, 0, z});
    // A scale of -1 along one axis reverses the winding of the triangles, so this coin cannot
    // share a draw with the plain ones. It is exactly as far from the camera as the board's
    // centre, so centre distance alone would not put the board behind it.
    Add(coin, {1, 0, 0}).GetTransform().SetLocalScale({-1, 1, 1});
    RenderList list = BuildRenderList(engine, *camera);
    ASSERT_EQ(list.opaque.size(), 3u);
    EXPECT_EQ(list.opaque[0].mesh, coin);
    EXPECT_FALSE(list.opaque[0].mirrored);
    std::vector<float> z;
    for (const MeshInstance& i : list.opaque[0].instances)
        z.push_back(i.model[3].z);
    EXPECT_EQ(z, (std::vector<float>{-2.0f, 0.0f, 1.0f, 3.0f}));
    EXPECT_TRUE(list.opaque[1].mirrored);
    EXPECT_EQ(list.opaque[2].mesh, board);
}

}  // namespace

namespace {

// Negative zero compares equal to 0.0 and is replaced by plain zero; otherwise it would print as
// -0.000 and make equal scenes read differently.
std::string Fixed(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(v) == 0.0 ? 0.0 : static_cast<double>(v));
    return text;
}

// The list as text: what each batch holds and in which order, every position and colour rounded.
std::string Describe(const RenderList& list, const std::map<const void*, std::string>& names) {
    // Addresses change from run to run, so the text uses the scene's names. Null reads as "none"
    // and a pointer missing from the map as "?", which makes an unexpected mesh or texture visible
    // in the comparison.
    auto name = [&](const void* p) {
        auto it = names.find(p);
        return it == names.end() ? std::string(p ? "?" : "none") : it->second;
    };
    std::string out = list.light.present ? "light " + std::to_string(list.light.cullingMask) : "no light";
    // Each batch is one bracket: the mesh, a letter for each flag that is set (c casts shadows, r
    // receives them, m mirrored, l lit), then x,y,z/alpha for each instance in list order.
    auto meshes = [&](const char* title, const std::vector<MeshBatch>& batches) {
        out += std::string("\n") + title + ":";
        for (const MeshBatch& b : batches) {
            out += " [" + name(b.mesh.get()) + (b.castShadows ? " c" : "") + (b.receiveShadows ? " r" : "") +
                   (b.mirrored ? " m" : "") + (b.lit ? " l" : "");
            for (const MeshInstance& i : b.instances)
                out += " " + Fixed(i.model[3].x) + "," + Fixed(i.model[3].y) + "," + Fixed(i.model[3].z) +
                       "/" + Fixed(i.color.a);
            out += "]";
        }
    };
    meshes("opaque", list.opaque);
    meshes("transparent", list.transparent);
    out += "\nsprites:";
    for (const SpriteBatch& b : list.sprites) {
        out += " [" + name(b.texture.get()) + " " + std::to_string(b.indices.size() / 3) + " triangles";
        // For markers, particles and glyphs every fourth vertex starts a new quad. A trail has two
        // vertices per point, shared by neighbouring segments, so three points give 6 vertices and
        // the text shows the first and the third point.
        for (std::size_t v = 0; v < b.vertices.size(); v += 4) {
            const SpriteVertex& corner = b.vertices[v];
            out += " " + Fixed(corner.position.x) + "," + Fixed(corner.position.y) + "," +
                   Fixed(corner.position.z) + "/" + Fixed(corner.color.a);
        }
        out += "]";
    }
    out += "\nbounds " + Fixed(list.boundsCenter.x) + "," + Fixed(list.boundsCenter.y) + "," +
           Fixed(list.boundsCenter.z) + " r " + Fixed(list.boundsRadius);
    return out;
}

// A scene with a renderer of every kind, some on a layer the light leaves out, some hidden, some
// disabled, under a parent and beside it.
struct EveryKindScene {
    static constexpr int kUnlitLayer = 3;
    Engine engine;
    Camera* camera = nullptr;
    MeshPtr coin = Primitives::Cylinder(0.3f, 0.1f, 12);
    MeshPtr box = Primitives::Box();
    TexturePtr glint = Texture::Solid(Color{1, 1, 0, 1}, 4, 4);
    TextMesh* label = nullptr;
    // Keyed by address. The scene holds the coin, box and glint pointers itself, so those keys
    // stay valid as long as it lives.
    std::map<const void*, std::string> names;

    // Creates the objects, then runs three frames so that particles and trail have something to
    // show. The board stays unmoved at the origin, so its children's positions read the same in
    // its space and in the world.
    EveryKindScene() {
        engine.SetHeadlessFrameDelta(0.1f);
        GameObject& camObject = engine.CreateObject("Camera");
        camObject.GetTransform().SetPosition({0, 2, -10});
        camera = &camObject.AddComponent<Camera>();
        GameObject& board = engine.CreateObject("Board");
        auto mesh = [&](const MeshPtr& m, const Vector3& at, float alpha,
                        Transform* parent) -> MeshRenderer& {
            GameObject& go = engine.CreateObject("Mesh", parent);
            go.GetTransform().SetPosition(at);
            MeshRenderer& mr = go.AddComponent<MeshRenderer>();
            mr.SetMesh(m);
            mr.SetColor(Color{1, 1, 1, alpha});
            return mr;
        };
        // Uses the same mesh as the small boxes, so its size comes from the scale, and the
        // ordering has to take that into account to put it last.
        mesh(box, {0, -1, 0}, 1.0f, nullptr).GetTransform().SetLocalScale({6, 0.2f, 6});
        for (float z : {2.0f, -1.0f, 0.5f})
            mesh(coin, {z, 0, z}, 1.0f, &board.GetTransform());
        mesh(coin, {1, 1, 1}, 1.0f, &board.GetTransform()).SetCastShadows(false);
        mesh(coin, {-1, 1, 3}, 1.0f, nullptr).GetTransform().SetLocalScale({-1, 1, 1});
        mesh(coin, {3, 0, 0}, 1.0f, nullptr).GetGameObject().SetLayer(kUnlitLayer);
        mesh(box, {0, 0, 5}, 0.5f, nullptr);
        mesh(box, {1, 0, 1}, 0.25f, &board.GetTransform());
        // The next three must leave no trace in the list: one has alpha 0, one is disabled, one
        // sits on an inactive object.
        mesh(coin, {2, 0, 2}, 0.0f, nullptr);
        mesh(box, {9, 0, 0}, 1.0f, nullptr).SetEnabled(false);
        mesh(box, {-9, 0, 0}, 1.0f, &board.GetTransform()).GetGameObject().SetActive(false);

        GameObject& sun = engine.CreateObject("Sun", &board.GetTransform());
        sun.GetTransform().SetRotation(Euler(50, 30, 0));
        // All bits but that of layer 3: 4294967295 - 8 = 4294967287, the number in the expected
        // text.
        sun.AddComponent<Light>().SetCullingMask(~(1u << kUnlitLayer));

        // With speed, cone and rate at zero, the three burst particles stay exactly at the
        // emitter, so their corners can be written down in advance.
        auto sparks = [&](const Vector3& at, const TexturePtr& texture) {
            GameObject& go = engine.CreateObject("Sparks", &board.GetTransform());
            go.GetTransform().SetPosition(at);
            ParticleSystem& ps = go.AddComponent<ParticleSystem>();
            ps.SetTexture(texture);
            ps.SetStartSpeed(0.0f);
            ps.SetConeAngle(0.0f);
            ps.SetStartLifetime(0.25f);  // fading out by the third frame
            ps.SetEmissionRate(0.0f);
            ps.SetBurstCount(3);
            ps.SetLoop(true);
            ps.Play(false);
        };
        sparks({0, 1, 0}, nullptr);
        sparks({1, 2, 0}, glint);
        auto billboard = [&](const Vector3& at, const TexturePtr& texture) {
            GameObject& go = engine.CreateObject("Marker");
            go.GetTransform().SetPosition(at);
            BillboardRenderer& bb = go.AddComponent<BillboardRenderer>();
            bb.SetSize({0.5f, 0.25f});
            if (texture)
                bb.SetSprite(Sprite::FromTexture(texture));
            bb.SetColor(Color{1, 1, 1, 0.8f});
        };
        billboard({0, 3, 0}, glint);
        billboard({2, 3, 0}, nullptr);
        GameObject& streak = engine.CreateObject("Streak", &board.GetTransform());
        TrailRenderer& trail = streak.AddComponent<TrailRenderer>();
        trail.SetTrailTime(1.0f);
        trail.SetEmitting(true);
        GameObject& text = engine.CreateObject("Tier", &board.GetTransform());
        text.GetTransform().SetPosition({0, 0.5f, -1});
        label = &text.AddComponent<TextMesh>();
        label->SetText("7");
        label->SetCharacterSize(0.4f);
        label->SetAnchor(TextAnchor::LowerLeft);

        // Moving before each step lays the trail's points at (0.5, 0.25), (1, 0.5) and (1.5,
        // 0.75). The first is 0.2 s old at the end, and with a trail time of 1 s it shows alpha
        // 0.800.
        for (int i = 0; i < 3; ++i) {
            streak.GetTransform().Translate({0.5f, 0.25f, 0});
            engine.Step();
        }
        names = {{coin.get(), "coin"},
                 {box.get(), "box"},
                 {glint.get(), "glint"},
                 {SoftDotTexture().get(), "dot"},
                 {label->GlyphTexture().get(), "text"}};
    }
};

// The list over a scene of every kind, as it has been drawn since the list was first written.
TEST(RenderListScene, EveryKindOfRendererLandsInItsPlaceAndOrder) {
    EveryKindScene scene;
    // The opaque batches follow their nearest instance, z -1, 0, 1 and 3, with the large box last
    // although its centre is at z 0. The glint batch has 8 triangles because three sparks and a
    // marker share the texture. The untextured marker, 0.5 by 0.25 around (2, 3), starts at its
    // lower left corner, (1.75, 2.875).
    const std::string expected =
        "light 4294967287\n"
        "opaque: [coin c r l -1.000,0.000,-1.000/1.000 0.500,0.000,0.500/1.000 2.000,0.000,2.000/1.000]"
        " [coin c r 3.000,0.000,0.000/1.000] [coin r l 1.000,1.000,1.000/1.000]"
        " [coin c r m l -1.000,1.000,3.000/1.000] [box c r l 0.000,-1.000,0.000/1.000]\n"
        "transparent: [box c r l 0.000,0.000,5.000/0.500] [box c r l 1.000,0.000,1.000/0.250]\n"
        "sprites: [none 4 triangles 0.522,0.206,-0.009/0.800 1.522,0.706,-0.009/1.000]"
        " [none 2 triangles 1.750,2.875,0.000/0.800]"
        " [dot 6 triangles -0.050,0.950,0.000/0.667 -0.050,0.950,0.000/0.667 -0.050,0.950,0.000/0.667]"
        " [glint 8 triangles 0.950,1.950,0.000/0.667 0.950,1.950,0.000/0.667 0.950,1.950,0.000/0.667"
        " -0.250,2.875,0.000/0.800]"
        " [text 2 triangles 0.000,0.500,-1.000/1.000]\n"
        "bounds 0.000,-1.000,0.335 r 9.197";
    RenderListBuilder builder;
    // No frame passes between the two builds, so the second must give the same text and carry
    // nothing over from the first.
    for (int build = 0; build < 2; ++build) {
        SCOPED_TRACE(build);
        EXPECT_EQ(Describe(builder.Build(scene.engine, *scene.camera), scene.names), expected);
    }
}

}  // namespace

namespace {

// Counting makes a renderer listed twice fail just like a missing one. An engine without any lists
// answers false.
template <class T>
bool IsDrawn(const Engine& engine, const T& renderer) {
    const Renderers* renderers = Renderers::Find(engine);
    if (renderers == nullptr)
        return false;
    const std::vector<T*>& drawn = renderers->Drawn<T>();
    return std::count(drawn.begin(), drawn.end(), &renderer) == 1;
}

// Every way a renderer of kind T stops drawing takes it off its list, and every way back puts it on
// again; a renderer added to an inactive object joins only when the object comes in.
template <class T>
void CheckJoinsAndLeaves(const char* kind) {
    SCOPED_TRACE(kind);
    struct Case {
        const char* name;
        void (*leave)(Engine&, GameObject& parent, T&);
        void (*back)(Engine&, GameObject& parent, T&);  // null: gone for good
        bool bothLeave;                                 // through the parent of both
    };
    const Case cases[] = {
        {"disabled", [](Engine&, GameObject&, T& r) { r.SetEnabled(false); },
         [](Engine&, GameObject&, T& r) { r.SetEnabled(true); }, false},
        {"its object deactivated", [](Engine&, GameObject&, T& r) { r.GetGameObject().SetActive(false); },
         [](Engine&, GameObject&, T& r) { r.GetGameObject().SetActive(true); }, false},
        {"its parent deactivated", [](Engine&, GameObject& parent, T&) { parent.SetActive(false); },
         [](Engine&, GameObject& parent, T&) { parent.SetActive(true); }, true},
        {"destroyed", [](Engine& e, GameObject&, T& r) { e.Destroy(r); }, nullptr, false},
        {"its object destroyed", [](Engine& e, GameObject&, T& r) { e.Destroy(r.GetGameObject()); }, nullptr,
         false},
        {"its parent destroyed", [](Engine& e, GameObject& parent, T&) { e.Destroy(parent); }, nullptr, true},
    };
    // Each case needs a new engine, since some destroy its objects. A failing ASSERT returns from
    // this function alone, so the other kinds are still checked.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        GameObject& parent = engine.CreateObject("Parent");
        GameObject& early = engine.CreateObject("Early", &parent.GetTransform());
        T& first = early.AddComponent<T>();
        GameObject& late = engine.CreateObject("Late", &parent.GetTransform());
        late.SetActive(false);
        T& second = late.AddComponent<T>();
        EXPECT_TRUE(IsDrawn(engine, first));
        EXPECT_FALSE(IsDrawn(engine, second)) << "on an inactive object";
        late.SetActive(true);
        ASSERT_TRUE(IsDrawn(engine, second));
        ASSERT_EQ(Renderers::Find(engine)->Drawn<T>().size(), 2u);

        c.leave(engine, parent, first);
        engine.Step();  // a destroyed one is freed at the end of the frame
        // The second renderer shows that the right one left: 1 remains when the first goes alone,
        // 0 when their shared parent takes both.
        EXPECT_EQ(Renderers::Find(engine)->Drawn<T>().size(), c.bothLeave ? 0u : 1u);
        // In the cases without a way back, first refers to a destroyed component, so it is not
        // used again there.
        if (c.back != nullptr) {
            EXPECT_FALSE(IsDrawn(engine, first));
            c.back(engine, parent, first);
            EXPECT_TRUE(IsDrawn(engine, first));
            EXPECT_TRUE(IsDrawn(engine, second));
        }
    }
}

TEST(RenderersTest, ARendererIsOnItsKindsListExactlyWhileItDraws) {
    CheckJoinsAndLeaves<MeshRenderer>("mesh");
    CheckJoinsAndLeaves<Light>("light");
    CheckJoinsAndLeaves<ParticleSystem>("particles");
    CheckJoinsAndLeaves<BillboardRenderer>("billboard");
    CheckJoinsAndLeaves<TrailRenderer>("trail");
    CheckJoinsAndLeaves<TextMesh>("text");
}

// What goes off the lists goes out of the drawn frame, and what comes back is drawn again; each engine
// draws only its own renderers.
TEST(RenderersTest, TheDrawListFollowsTheRenderersOnAndOffAndStaysWithItsEngine) {
    EveryKindScene scene;
    EveryKindScene other;
    RenderListBuilder builder;
    // Both scenes are built alike, so this text is the reference for either. Each brings its own
    // names, because the addresses differ.
    const std::string all = Describe(builder.Build(scene.engine, *scene.camera), scene.names);
    std::vector<Component*> drawing;
    // Remembers what is enabled now, so that the later loop brings back exactly these and the box
    // disabled from the start stays off. Camera and transforms are skipped, as they are not what
    // is drawn.
    for (GameObject* root : scene.engine.Roots())
        for (Component* c : root->GetComponentsInChildren<Component>())
            if (c->Enabled() && dynamic_cast<Camera*>(c) == nullptr && dynamic_cast<Transform*>(c) == nullptr)
                drawing.push_back(c);
    for (Component* c : drawing)
        c->SetEnabled(false);
    EXPECT_EQ(Describe(builder.Build(scene.engine, *scene.camera), scene.names),
              "no light\nopaque:\ntransparent:\nsprites:\nbounds 0.000,0.000,0.000 r 0.000");
    EXPECT_EQ(Describe(builder.Build(other.engine, *other.camera), other.names), all) << "the other engine's";
    for (Component* c : drawing)
        c->SetEnabled(true);
    // The meshes and the light as before; particles and trails start again from nothing.
    const std::string again = Describe(builder.Build(scene.engine, *scene.camera), scene.names);
    // Keeps the light, opaque and transparent lines. The bounds are cut off along with the sprites
    // because they come last in the text.
    auto meshesOf = [](const std::string& text) { return text.substr(0, text.find("\nsprites:")); };
    EXPECT_EQ(meshesOf(again), meshesOf(all));
    // Markers and text keep no history, so they are back without a frame in between. The trail,
    // untextured too, has no points yet.
    EXPECT_NE(again.find("[none 2 triangles 1.750,2.875,0.000/0.800]"), std::string::npos) << again;
    EXPECT_NE(again.find("[text 2 triangles 0.000,0.500,-1.000/1.000]"), std::string::npos) << again;
}

}  // namespace
