// What a camera draws, decided headless: instancing groups, blending order, layers, particles, trails.

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderList.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Engine.h"

namespace {

using namespace platform;

class RenderListFixture : public ::testing::Test {
protected:
    RenderListFixture() {
        GameObject& go = engine.CreateObject("Camera");
        go.GetTransform().SetPosition({0, 0, -10});
        camera = &go.AddComponent<Camera>();
    }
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

TEST_F(RenderListFixture, EqualMeshesShareOneInstancedBatchPerShadowSetting) {
    MeshPtr coin = Primitives::Cylinder(0.3f, 0.1f, 12);
    MeshPtr box = Primitives::Box();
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

TEST_F(RenderListFixture, FadingRenderersAreDrawnFarToNearAndInvisibleOnesNotAtAll) {
    MeshPtr box = Primitives::Box();
    Add(box, {0, 0, 1}, 0.5f);
    Add(box, {0, 0, 8}, 0.5f);
    Add(box, {0, 0, 4}, 0.5f);
    Add(box, {0, 0, 2}, 0.0f);
    RenderList list = BuildRenderList(engine, *camera);
    ASSERT_EQ(list.transparent.size(), 3u);
    EXPECT_FLOAT_EQ(list.transparent[0].instances[0].model[3].z, 8.0f);
    EXPECT_FLOAT_EQ(list.transparent[2].instances[0].model[3].z, 1.0f);
    EXPECT_TRUE(list.opaque.empty());
}

TEST_F(RenderListFixture, TheCullingMaskLeavesOutOtherLayers) {
    MeshPtr box = Primitives::Box();
    Add(box, {0, 0, 0}).GetGameObject().SetLayer(5);
    Add(box, {1, 0, 0});
    camera->SetCullingMask(~(1u << 5));
    EXPECT_EQ(BuildRenderList(engine, *camera).MeshInstanceCount(), 1u);
}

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
        add({40, 0, 0}, 0, 0.5f);
        if (!c.lightFirst)
            addLight();
        const RenderList list = BuildRenderList(scene, cam);
        ASSERT_EQ(list.light.cullingMask, c.mask);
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
    EXPECT_GT(ps.ParticleCount(), 5);
    EXPECT_GT(BuildRenderList(engine, *camera).sprites.size(), 0u);
    engine.RunFrames(8);  // past the duration: no more emission, the last particles live on
    EXPECT_FALSE(ps.IsEmitting());
    EXPECT_TRUE(ps.IsPlaying());
    engine.RunFrames(6);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_EQ(ps.ParticleCount(), 0);

    ps.Play();
    engine.Step();
    ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(ps.IsPlaying());
    ps.SetLoop(true);
    ps.Play();
    engine.RunFrames(30);
    EXPECT_TRUE(ps.IsEmitting()) << "a looping system keeps emitting";
    go.SetActive(false);
    EXPECT_FALSE(ps.IsPlaying());
}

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
    EXPECT_EQ(trail.ClearCount(), 1);
}

}  // namespace

namespace {

TEST_F(RenderListFixture, OpaqueMeshesComeNearToFarWithLargeBackdropsLastAndMirroredOnesApart) {
    MeshPtr coin = Primitives::Cylinder(0.3f, 0.1f, 12);
    MeshPtr board = Primitives::Box({6.0f, 0.2f, 6.0f});
    Add(board, {0, -1, 0});  // its centre is nearer than the far coins, but it reaches far behind them
    for (float z : {3.0f, -2.0f, 1.0f, 0.0f})
        Add(coin, {0, 0, z});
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
