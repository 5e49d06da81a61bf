// Frame time of drawing coins offscreen with the software rasteriser (EGL surfaceless, llvmpipe).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "bench/PortraitView.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Engine.h"

namespace {

using namespace platform;

// Lays out a spiral of coins over a floor, under one camera and one light, and times how long the
// view takes to draw them. The two benchmark arguments are the coin count and the cylinder's
// segment count. The engine is stepped once before timing and not again, so the timed loop draws
// an unchanging scene.
void BM_DrawCoins(benchmark::State& state) {
    const int coins = static_cast<int>(state.range(0));
    const int segments = static_cast<int>(state.range(1));
    auto view = OpenPortraitView(state);
    if (!view)
        return;
    Engine engine;
    GameObject& cam = engine.CreateObject("Camera");
    cam.GetTransform().SetPosition({0.0f, 9.0f, -7.0f});
    cam.GetTransform().SetLocalEulerAngles({50.0f, 0.0f, 0.0f});
    cam.AddComponent<Camera>().SetMain(true);
    engine.CreateObject("Sun").AddComponent<Light>().GetTransform().SetLocalEulerAngles({50.0f, 30.0f, 0.0f});
    GameObject& floor = engine.CreateObject("Floor");
    MeshRenderer& floorRenderer = floor.AddComponent<MeshRenderer>();
    floorRenderer.SetMesh(Primitives::Box({6.0f, 0.2f, 8.0f}));
    // One mesh is built here and given to every coin, so the segment count changes the geometry
    // but not the number of meshes.
    MeshPtr coin = Primitives::Cylinder(0.3f, 0.08f, segments);
    for (int i = 0; i < coins; ++i) {
        GameObject& go = engine.CreateObject("Coin");
        float a = static_cast<float>(i) * 2.3999632f;  // golden angle: an even spread
        // The square root keeps the density even, because the area inside r grows in step with i:
        // with 300 coins, coin 75 lies at 2.8 * sqrt(0.25) = 1.4.
        float r = 2.8f * std::sqrt(static_cast<float>(i) / static_cast<float>(coins));
        go.GetTransform().SetPosition(
            {r * std::cos(a), 0.1f + 0.09f * static_cast<float>(i % 4), r * std::sin(a)});
        MeshRenderer& mr = go.AddComponent<MeshRenderer>();
        mr.SetMesh(coin);
        mr.SetColor({0.95f, 0.78f, 0.2f, 1.0f});
    }
    engine.Step();
    FrameStats stats;
    for (auto _ : state) {
        stats = view->Render(engine);
        view->Finish();
    }
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.meshInstances;
}

// Wall time is used because llvmpipe rasterises on worker threads, whose work the main thread's
// CPU time would miss.
BENCHMARK(BM_DrawCoins)
    ->Args({300, 12})
    ->Args({1000, 12})
    ->Args({300, 24})
    ->Args({1000, 24})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
