// A whole headless frame of the game scene (physics and the components' frame work) with 300 coins,
// to be read beside BM_MachineStep_RawOde/300 of the same run: the frame is one physics step long.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstddef>

#include "bench/BusyGameScene.h"
#include "platform/physics/PhysicsWorld.h"

// Every heap allocation of the program, C and C++ alike, ODE's included (not under the sanitizers,
// which bring their own allocator).
#if !defined(__SANITIZE_ADDRESS__)
namespace {
std::atomic<long> g_mallocCalls{0};
}
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* p, std::size_t size);
extern "C" void* malloc(std::size_t size) {
    g_mallocCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) {
    g_mallocCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* p, std::size_t size) {
    g_mallocCalls.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(p, size);
}
long MallocCalls() {
    return g_mallocCalls.load();
}
#else
long MallocCalls() {
    return 0;
}
#endif

namespace {

void BM_GameFrame(benchmark::State& state) {
    platform::Engine engine;
    engine.SetHeadlessFrameDelta(engine.Time().fixedDeltaTime);
    auto scene = busy_scene::BuildBusyScene(engine, static_cast<int>(state.range(0)));
    engine.RunFrames(100);
    platform::PhysicsWorld* world = platform::PhysicsWorld::Find(engine);
    double contacts = 0.0;
    for (auto _ : state) {
        engine.Step();
        contacts += world->ContactCount();
    }
    state.counters["contacts"] = contacts / double(state.iterations());
    // Seconds per contact, to compare with the straight ODE step whose pile differs a little.
    state.counters["time_per_contact"] =
        benchmark::Counter(contacts, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    const long before = MallocCalls();
    constexpr int kFrames = 100;
    engine.RunFrames(kFrames);
    state.counters["heap_allocs_per_frame"] = double(MallocCalls() - before) / kFrames;
}

BENCHMARK(BM_GameFrame)->Arg(300)->Unit(benchmark::kMillisecond);

// The heap allocations of a fixed run of frames after the same settling, whatever the timing: the
// prizes pushed off and paid out, the level's win and its result panels. One iteration is the whole run.
void BM_GameFrameAllocations(benchmark::State& state) {
    platform::Engine engine;
    engine.SetHeadlessFrameDelta(engine.Time().fixedDeltaTime);
    auto scene = busy_scene::BuildBusyScene(engine, static_cast<int>(state.range(0)));
    engine.RunFrames(100);
    const int frames = static_cast<int>(state.range(1));
    long allocations = 0;
    long allocatingFrames = 0;
    for (auto _ : state) {
        for (int i = 0; i < frames; ++i) {
            const long before = MallocCalls();
            engine.Step();
            const long made = MallocCalls() - before;
            allocations += made;
            allocatingFrames += made > 0 ? 1 : 0;
        }
    }
    const double total = double(frames) * double(state.iterations());
    state.counters["heap_allocs_per_frame"] = double(allocations) / total;
    state.counters["allocating_frames"] = double(allocatingFrames) / double(state.iterations());
}

BENCHMARK(BM_GameFrameAllocations)->Args({300, 2000})->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
