// A whole headless frame of the game scene (physics and the components' frame work) with 300 coins,
// to be read beside BM_MachineStep_RawOde/300 of the same run: the frame is one physics step long.

#include <benchmark/benchmark.h>
#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

#include "bench/BusyGameScene.h"
#include "platform/physics/PhysicsWorld.h"

// Every heap allocation of the program, C and C++ alike, ODE's included (not under the sanitizers,
// which bring their own allocator): malloc, calloc and realloc, and the aligned ones (aligned
// operator new, posix_memalign, aligned_alloc, memalign, valloc), which glibc does not make through
// malloc. With PUSHEL_ALLOC_BACKTRACES set, each allocation from the first read of the count on writes
// its call stack to stderr (offsets into each object: `addr2line -f -C -e <object> <offset>`).
#if !defined(__SANITIZE_ADDRESS__)
namespace {
std::atomic<long> g_mallocCalls{0};
std::atomic<bool> g_tracing{false};
thread_local bool t_inTrace = false;

void Counted() {
    g_mallocCalls.fetch_add(1, std::memory_order_relaxed);
    if (!g_tracing.load(std::memory_order_relaxed) || t_inTrace)
        return;
    t_inTrace = true;
    void* frames[48];
    const int depth = backtrace(frames, 48);
    static const char kMark[] = "--- allocation\n";
    [[maybe_unused]] const auto written = write(STDERR_FILENO, kMark, sizeof kMark - 1);
    backtrace_symbols_fd(frames, depth, STDERR_FILENO);
    t_inTrace = false;
}
}  // namespace
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* p, std::size_t size);
extern "C" void* __libc_memalign(std::size_t alignment, std::size_t size);
extern "C" void* __libc_valloc(std::size_t size);
extern "C" void* malloc(std::size_t size) {
    Counted();
    return __libc_malloc(size);
}
extern "C" void* calloc(std::size_t count, std::size_t size) {
    Counted();
    return __libc_calloc(count, size);
}
extern "C" void* realloc(void* p, std::size_t size) {
    Counted();
    return __libc_realloc(p, size);
}
extern "C" void* memalign(std::size_t alignment, std::size_t size) {
    Counted();
    return __libc_memalign(alignment, size);
}
extern "C" void* aligned_alloc(std::size_t alignment, std::size_t size) {
    Counted();
    return __libc_memalign(alignment, size);
}
extern "C" int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    Counted();
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0)
        return EINVAL;
    void* p = __libc_memalign(alignment, size);
    if (p == nullptr)
        return ENOMEM;
    *out = p;
    return 0;
}
extern "C" void* valloc(std::size_t size) {
    Counted();
    return __libc_valloc(size);
}
long MallocCalls() {
    static const bool traced = [] {
        if (std::getenv("PUSHEL_ALLOC_BACKTRACES") == nullptr)
            return false;
        void* warm[1];
        backtrace(warm, 1);  // loads the unwinder before tracing starts
        return true;
    }();
    if (traced)
        g_tracing.store(true, std::memory_order_relaxed);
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
