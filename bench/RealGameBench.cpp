// The real game headless with a full board: the program's start-up, saves and level loop over a
// fresh data folder, its first level filled to 1000 working coins, then either fed 5 coins a second
// at the drop line (the bonus button's rate; the board sheds coins down to a few hundred) or kept at
// 1000 working coins. Each frame is timed whole (60 frames a second of game time: five frames in six
// hold one physics step); the run reports the median, 99th-percentile and worst frame. Read it
// beside BM_MachineStep_RawOde/300 and /1000 of the same run. The argument is the solver's worker
// threads (0: the solver on the main thread).
//
//     build/bench/pushel_bench --benchmark_filter='RealGame|MachineStep_RawOde/(300|1000)$'
//         --benchmark_repetitions=3 --benchmark_enable_random_interleaving=true

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/core/AppErrorLogger.h"
#include "app/core/TaskErrorHelper.h"
#include "app/startup/AppSystem.h"
#include "app/startup/ApplicationScene.h"
#include "content/machine/Machine.h"
#include "content/prizes/PrizeTemplates.h"
#include "content/scene/GameScene.h"
#include "data/storage/LocalSaveData.h"
#include "data/user/UserDataModel.h"
#include "data/user/UserSlotModel.h"
#include "game/CoinPushelGame.h"
#include "kit/backkey/BackButtonAccess.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "prizes/MergeablePrizePool.h"
#include "prizes/MovablePrizePool.h"
#include "prizes/MovableResultController.h"
#include "prizes/PrizePools.h"
#include "prizes/PrizeSpawnerPipline.h"

long MallocCalls();

namespace {

using platform::Vector3;

constexpr int kFullBoard = 1000;
constexpr int kFramesPerSecond = 60;
constexpr int kFeedEvery = kFramesPerSecond / 5;  // 5 coins a second
// Frames of feeding before timing, and frames timed (10 s of game time each).
constexpr int kWarmFrames = 600;
constexpr int kTimedFrames = 600;
// Most layers let go while filling: the board sheds coins off its front and sides as fast as it is
// filled once it holds about 970 to 990, and a run whose pile keeps under kFullBoard would otherwise
// fill for ever (30 s of game time; the fill stops when it reaches kFullBoard before).
constexpr int kMostFillLayers = 60;

// The program's run (main.cpp) up to its first playable level, over its own data folder.
struct RealGame {
    std::filesystem::path dataDir;
    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<content::GameScene> scene;
    ApplicationScene app;
    std::mt19937 random{20270102};

    explicit RealGame(int solverThreads) {
        dataDir =
            std::filesystem::temp_directory_path() / ("pushel-real-game-bench-" + std::to_string(getpid()));
        std::filesystem::remove_all(dataDir);
        setenv("PUSHEL_DATA_DIR", dataDir.c_str(), 1);
        engine = std::make_unique<platform::Engine>();
        TaskErrorHelper::InstallSchedulerFailureHandler(*engine);
        engine->RegisterBeforeFirstScene(
            "AppErrorLogger", [](platform::Engine&) { AppErrorLogger::OnBeforeSceneLoadRuntimeMethod(); });
        engine->RegisterBeforeFirstScene("BackButtonAccess", [](platform::Engine& started) {
            BackButtonAccess::AutoCreateInstance(started);
        });
        engine->RunBeforeFirstScene();
        LocalSaveData& saves = engine->GetOrAddService<LocalSaveData>();
        UserDataModel(saves).LoadOrDefault();
        UserSlotModel(saves).LoadOrDefault();
        scene = content::BuildGameScene(*engine);
        platform::PhysicsWorld::Find(*engine)->SetSolverThreads(solverThreads);
        app = BuildApplicationScene(*engine, *scene->game);
        for (int i = 0; i < 60 && app.appSystem->StartupStatus() != AppSystem::eStartupStatus::Ready; ++i)
            engine->Step();
    }
    ~RealGame() {
        scene.reset();
        engine.reset();
        std::filesystem::remove_all(dataDir);
    }

    MergeablePrizePool& Coins() { return *scene->game->GetPrizePools().MergeablePrizePool(); }
    int Working() { return static_cast<int>(Coins().Workings().size()); }
    void DropCoin(int tier, const Vector3& at) {
        PrizeSpawnerPipline::SpawnForGameMergeable(tier, at, scene->game->GetMovableResult(), Coins());
    }
    // A coin let go at a random point of the drop line.
    void Feed() {
        const content::DropArea area = content::MachineDropArea();
        std::uniform_real_distribution<float> x(area.minX, area.maxX), z(area.minZ, area.maxZ);
        // z before x, one by one: the same point under every compiler.
        const float atZ = z(random);
        const float atX = x(random);
        DropCoin(0, Vector3(atX, content::machine::kDropLineY, atZ));
    }
    // Fills the board to `count` working coins of the four low tiers (or as near as kMostFillLayers
    // layers take it): layers of a grid let go from the drop line, each once the one before has
    // fallen, then two seconds to settle.
    void Fill(int count) {
        const content::DropArea area = content::MachineDropArea();
        constexpr float kSpacing = 0.25f;
        for (int layer = 0; layer < kMostFillLayers && Working() < count; ++layer) {
            int n = 0;
            for (float z = area.minZ; z <= area.maxZ && Working() < count; z += kSpacing)
                for (float x = area.minX; x <= area.maxX && Working() < count; x += kSpacing)
                    DropCoin(n++ % 4, Vector3(x, content::machine::kDropLineY, z));
            engine->RunFrames(30);
        }
        engine->RunFrames(2 * kFramesPerSecond);
    }
};

double Percentile(std::vector<double> v, double p) {
    std::sort(v.begin(), v.end());
    const std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(p * double(v.size() - 1) + 0.5));
    return v[i];
}

// `keepFull`: every frame tops the board up to kFullBoard at the drop line (at most 5 coins a frame);
// otherwise one coin every kFeedEvery frames.
void RealGameFrames(benchmark::State& state, bool keepFull) {
    for (auto _ : state) {
        state.PauseTiming();
        RealGame game(static_cast<int>(state.range(0)));
        game.Fill(kFullBoard);
        long frame = 0;
        auto feed = [&] {
            if (keepFull) {
                for (int i = 0; i < 5 && game.Working() < kFullBoard; ++i)
                    game.Feed();
            } else if (frame % kFeedEvery == 0) {
                game.Feed();
            }
            ++frame;
        };
        for (int i = 0; i < kWarmFrames; ++i) {
            feed();
            game.engine->Step();
        }
        std::vector<double> ms;
        ms.reserve(kTimedFrames);
        double coins = 0.0, awake = 0.0;
        platform::PhysicsWorld& world = *platform::PhysicsWorld::Find(*game.engine);
        state.ResumeTiming();
        for (int i = 0; i < kTimedFrames; ++i) {
            feed();
            const auto start = std::chrono::steady_clock::now();
            game.engine->Step();
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            coins += game.Working();
            awake += world.AwakeBodyCount();
        }
        state.PauseTiming();
        state.counters["median_ms"] = Percentile(ms, 0.5);
        state.counters["p99_ms"] = Percentile(ms, 0.99);
        state.counters["worst_ms"] = *std::max_element(ms.begin(), ms.end());
        state.counters["coins"] = coins / kTimedFrames;
        state.counters["awake"] = awake / kTimedFrames;
        state.ResumeTiming();
    }
}

void BM_RealGameFed(benchmark::State& state) {
    RealGameFrames(state, false);
}
void BM_RealGameKeptFull(benchmark::State& state) {
    RealGameFrames(state, true);
}

// The heap allocations of the real game's frames (every malloc, calloc and realloc of the program,
// counted by GameFrameBench.cpp): the first level with 300 coins spawned from the pool and one of
// each prize, 100 frames to warm up, then 3000 frames (50 s) in which prizes are pushed off and
// paid out, the level is decided (won) and both saves are written; with the argument 1 a chest falls
// off the front early in them and pays its bonus coins (the level is then not decided in them).

// Where the chest is laid, world z: on the board just behind its front edge, over which the pile
// pushes it within the first seconds.
constexpr float kChestAtZ = content::machine::kBoardFrontZ - 0.08f;

void BM_RealGameAllocations(benchmark::State& state) {
    for (auto _ : state) {
        RealGame game(0);
        PrizePools& pools = game.scene->game->GetPrizePools();
        const platform::Ref<IMovableResult> payout = game.scene->game->GetMovableResult();
        for (int i = game.Working(); i < 300; ++i) {
            const float x = -0.85f + 0.17f * static_cast<float>(i % 11);
            const float z = -0.9f + 0.2f * static_cast<float>((i / 11) % 12);
            const float y = 0.1f + 0.05f * static_cast<float>(i / 132);
            PrizeSpawnerPipline::SpawnForGameMergeable(i % 4, {x, y, z}, payout, game.Coins());
        }
        for (int p = 0; p < 3; ++p)
            PrizeSpawnerPipline::SpawnForGameMovable(p, {-0.5f + 0.5f * static_cast<float>(p), 0.4f, 0.2f},
                                                     payout, *pools.MovablePrizePool());
        long decidedAt = -1;
        platform::ScopedConnection decision = game.scene->game->OnDecisionResultGame().Connect(
            [&](ICoinPushelGame::GameResultType) { decidedAt = 0; });
        game.engine->RunFrames(100);
        // With the argument 1, a chest at the board's front edge: it is collected inside the counted
        // frames, its effect plays and the bonus spawner drops its coins.
        if (state.range(0) == 1)
            PrizeSpawnerPipline::SpawnForGame(content::kChestName, {0.0f, 0.3f, kChestAtZ}, payout, pools);
        long spawned = 0;
        platform::ScopedConnection spawns = pools.OnSpawnPrize().Connect([&](MovableObject&) { ++spawned; });
        long allocations = 0, allocatingFrames = 0, decisionAllocations = 0;
        for (int frame = 0; frame < 3000; ++frame) {
            const bool undecided = decidedAt < 0;
            const long before = MallocCalls();
            game.engine->Step();
            const long made = MallocCalls() - before;
            allocations += made;
            allocatingFrames += made > 0 ? 1 : 0;
            if (undecided && decidedAt >= 0) {
                decidedAt = frame;
                decisionAllocations = made;
            }
        }
        state.counters["allocations"] = double(allocations);
        state.counters["allocating_frames"] = double(allocatingFrames);
        state.counters["decided_at_frame"] = double(decidedAt);
        state.counters["decision_frame_allocations"] = double(decisionAllocations);
        state.counters["spawned"] = double(spawned);
    }
}

BENCHMARK(BM_RealGameAllocations)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_RealGameFed)->Arg(0)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RealGameKeptFull)->Arg(0)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
