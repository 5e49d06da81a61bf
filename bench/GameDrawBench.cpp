// Frame time of drawing the game scene (the machine, 300 coins, prizes, the interface) at 720 x 1280
// with Mesa's software rasteriser.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench/BusyGameScene.h"
#include "bench/PortraitView.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderList.h"
#include "platform/scene/Engine.h"
#include "platform/ui/TextLabel.h"
#include "platform/window/Window.h"

namespace {

using namespace platform;
using busy_scene::BuildBusyScene;

// Builds the same busy scene for four measurements: drawing it offscreen, drawing it through a
// window, drawing it while one label changes, and building its render lists alone. The benchmark
// argument goes to BuildBusyScene as its count. None of the timed loops steps the engine, so they
// measure drawing or list building and not simulation.
void BM_DrawGameScene(benchmark::State& state) {
    auto view = OpenPortraitView(state);
    if (!view)
        return;
    Engine engine;
    auto scene = BuildBusyScene(engine, static_cast<int>(state.range(0)));
    // This frame is drawn before timing, so work done only on the first draw stays out of the
    // result. It is also the frame a screenshot would show.
    FrameStats stats = view->Render(engine);
    view->Finish();
    if (const char* png = std::getenv("PUSHEL_BENCH_PNG"))
        view->SaveScreenshot(png);
    for (auto _ : state) {
        stats = view->Render(engine);
        view->Finish();
    }
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["instances"] = stats.meshInstances;
}

// The same through the program's window, on SDL's offscreen video driver (Mesa's EGL underneath).
void BM_DrawGameSceneWindow(benchmark::State& state) {
    // The final 0 keeps a driver already set in the environment. This has to come before Open,
    // since SDL picks its video driver when video is initialised.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    Engine engine;
    GameWindow window;
    WindowOptions options;
    // With vsync on, Present could wait for the display and the loop would time that wait.
    options.vsync = false;
    options.resizable = false;
    if (!window.Open(engine, options)) {
        state.SkipWithError("no window");
        return;
    }
    auto scene = BuildBusyScene(engine, static_cast<int>(state.range(0)));
    window.Draw();
    window.Finish();
    if (const char* png = std::getenv("PUSHEL_BENCH_WINDOW_PNG"))
        window.SaveScreenshot(png);
    for (auto _ : state) {
        window.PumpEvents();
        window.Draw();
        window.Present();
        window.Finish();
    }
}

// The same with the coin counter counting: its text changes every frame, as while coins are paid.
void BM_DrawGameSceneCounting(benchmark::State& state) {
    auto view = OpenPortraitView(state);
    if (!view)
        return;
    Engine engine;
    auto scene = BuildBusyScene(engine, static_cast<int>(state.range(0)));
    TextLabel* counter = nullptr;
    // The label is found by its text, so this string must match what the scene shows at the start.
    // If several labels match, the last one is used.
    for (GameObject* root : engine.Roots())
        for (TextLabel* label : root->GetComponentsInChildren<TextLabel>())
            if (label->Text() == "12345")
                counter = label;
    if (counter == nullptr) {
        state.SkipWithError("no coin counter");
        return;
    }
    // The increment comes before the conversion, so the first timed frame already shows 12346 and
    // each frame's text differs from the one before.
    int coins = 12345;
    for (auto _ : state) {
        counter->SetText(std::to_string(++coins));
        view->Render(engine);
        view->Finish();
    }
}

// Only the draw lists of the same scene, headless: what every camera draws, decided without GL.
void BM_BuildRenderLists(benchmark::State& state) {
    Engine engine;
    auto scene = BuildBusyScene(engine, static_cast<int>(state.range(0)));
    const std::vector<Camera*> cameras = Camera::AllCameras(engine);
    std::vector<std::unique_ptr<RenderListBuilder>> builders;
    // Each camera keeps its own builder at the same index through all iterations.
    for (std::size_t i = 0; i < cameras.size(); ++i)
        builders.push_back(std::make_unique<RenderListBuilder>());
    std::size_t instances = 0;
    for (auto _ : state) {
        // Reset on each pass, so the counter reports the instances of one frame summed over the
        // cameras, not a total that grows with the iterations.
        instances = 0;
        for (std::size_t i = 0; i < cameras.size(); ++i)
            instances += builders[i]->Build(engine, *cameras[i]).MeshInstanceCount();
        benchmark::DoNotOptimize(instances);
    }
    state.counters["cameras"] = static_cast<double>(cameras.size());
    state.counters["instances"] = static_cast<double>(instances);
}

BENCHMARK(BM_BuildRenderLists)->Arg(300)->Unit(benchmark::kMicrosecond);

// Process CPU time takes in the rasteriser's worker threads, while wall time decides how many
// iterations run.
BENCHMARK(BM_DrawGameSceneCounting)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

BENCHMARK(BM_DrawGameSceneWindow)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

BENCHMARK(BM_DrawGameScene)->Arg(300)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

}  // namespace
