// The coin machine's physics step: our physics layer with bare bodies and with the game's prize coins,
// against the same scene written straight on ODE, and heap allocations per step once the board has
// settled.
//
// Every scene: the authored machine's board, walls, back wall, lid and collection trigger, the
// kinematic pusher floor swinging on its sine, and `coins` coins of tier 1 (radius 0.1, height 0.031)
// laid out in layers over the pusher floor and the board, settled for a few seconds before timing.
// Coins that leave the machine are taken out when they are 1 below the board (as the game returns
// them to their pool).
#include <benchmark/benchmark.h>
#include <ode/ode.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "content/machine/Machine.h"
#include "content/prizes/PrizeScene.h"
#include "content/prizes/PrizeTemplates.h"
#include "game/pushel/Pushel.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "prizes/MergeablePrize.h"
#include "prizes/MergeablePrizePool.h"
#include "prizes/PrizeSpawnerPipline.h"
#include "tests/content/MachineSweeps.h"

// --- Allocation counting ---------------------------------------------------------------------------
// Every heap allocation of the program is counted by the malloc hooks of GameFrameBench.cpp; ODE's own
// allocator is counted apart through its allocation hooks, installed before anything of ODE runs.

long MallocCalls();

namespace {
std::atomic<long> g_odeCalls{0};

void* OdeAlloc(dsizeint size) {
    g_odeCalls.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void* OdeRealloc(void* p, dsizeint, dsizeint size) {
    g_odeCalls.fetch_add(1, std::memory_order_relaxed);
    return std::realloc(p, size);
}
void OdeFree(void* p, dsizeint) {
    std::free(p);
}

[[maybe_unused]] const bool g_odeHooks = [] {
    dSetAllocHandler(&OdeAlloc);
    dSetReallocHandler(&OdeRealloc);
    dSetFreeHandler(&OdeFree);
    return true;
}();
}  // namespace

namespace {

using namespace content::machine;
using platform::Vector3;

constexpr float kStep = 0.02f;
// The coins are of tier 1, bare or as the game's prize coins.
constexpr int kTier = 1;
const content::CoinTier& Tier() {
    return content::CoinTiers()[kTier];
}
constexpr float kSettleSeconds = 10.0f;
constexpr float kGoneY = -1.0f;

// Where the n-th coin starts: rows of 8 by 11 over the pusher floor and the board in front of the back
// wall, layer on layer, each layer shifted half a spacing so that coins land on coins. Over the pusher
// floor (where its face is at the start, mid-stroke) the layers start above its top.
Vector3 CoinStart(int n) {
    const int perLayer = 8 * 11;
    const int layer = n / perLayer;
    const int i = n % perLayer;
    const float shift = (layer % 2) * 0.1f;
    const float z = -1.0f + 0.22f * (i / 8) + shift;
    const float face = kPusherFrontZ + kPusherDepth * 0.5f - 0.2f;
    const float base = z < face + 0.11f ? kPusherHeight : 0.0f;
    return Vector3(-0.77f + 0.22f * (i % 8) + shift * 0.5f, base + 0.05f + 0.045f * layer, z);
}

// --- our layer ---------------------------------------------------------------------------------------

// What the two scenes on our layer share: the engine stepping one physics step a frame, the coins
// taken out once they fall below kGoneY (as the game returns them to their pool; Take says how), and
// the settling before timing.
template <class TCoin>
struct EngineMachine {
    platform::Engine engine;
    content::Machine machine;
    std::vector<TCoin*> coins;

    EngineMachine() : machine(content::BuildMachine(engine)) { engine.SetHeadlessFrameDelta(kStep); }
    virtual ~EngineMachine() = default;

    void Settle() {
        for (int i = 0; i < static_cast<int>(kSettleSeconds / kStep); ++i)
            Step();
    }
    void Step() {
        engine.Step();
        RemoveFallen();
    }
    void RemoveFallen() {
        for (auto& coin : coins)
            if (coin != nullptr && coin->GetTransform().Position().y < kGoneY) {
                Take(*coin);
                coin = nullptr;
            }
    }
    virtual void Take(TCoin& coin) = 0;

    platform::PhysicsWorld& World() { return *platform::PhysicsWorld::Find(engine); }
};

struct OurMachine : EngineMachine<platform::GameObject> {
    explicit OurMachine(int count, bool continuous = true) {
        platform::PhysicsWorld::Attach(engine).SetContinuousCollision(continuous);
        machine.pushel->AddComponent<Pushel>().floor = machine.pushelFloor;
        for (int n = 0; n < count; ++n) {
            platform::GameObject& coin = engine.CreateObject("Coin");
            coin.GetTransform().SetPosition(CoinStart(n));
            coin.AddComponent<platform::Rigidbody>().SetMass(Tier().mass);
            auto& shape = coin.AddComponent<platform::CylinderCollider>();
            shape.SetRadius(Tier().radius);
            shape.SetHeight(Tier().height);
            coins.push_back(&coin);
        }
        Settle();
    }
    void Take(platform::GameObject& coin) override { coin.SetActive(false); }
};

// --- the game's prize coins -------------------------------------------------------------------------

// The same machine with the prize half of the scene (Pushel, GetArea, the templates in their pools),
// and the coins spawned from the coin pool as the game spawns them for the board: each with its
// out-of-area checker, pop, highlight, number label and trail.
struct PrizeCoinMachine : EngineMachine<MergeablePrize> {
    content::PrizeScene scene;

    explicit PrizeCoinMachine(int count) : scene(content::BuildPrizeScene(engine, machine)) {
        for (int n = 0; n < count; ++n)
            coins.push_back(&PrizeSpawnerPipline::SpawnForGameMergeable(kTier, CoinStart(n), nullptr,
                                                                        *scene.pools.coinPool));
        Settle();
    }
    void Take(MergeablePrize& coin) override { coin.ReleaseToPool(); }
};

// --- the same scene straight on ODE ----------------------------------------------------------------

struct RawMachine {
    dWorldID world;
    dSpaceID space;
    dJointGroupID contacts;
    dBodyID pusher;
    dGeomID trigger;
    std::vector<dBodyID> coins;
    dContact buffer[8];
    double time = 0.0;
    int contactCount = 0;
    dReal pusherStartZ = kPusherFrontZ;
    unsigned long seed = 0;
    bool pusherMoving = true;

    // `count` coins of tier 1 over the pusher floor and the board, settled; `moving`: the pusher swings.
    explicit RawMachine(int count, bool moving = true) : pusherMoving(moving) {
        dInitODE2(0);
        dAllocateODEDataForThread(dAllocateMaskAll);
        world = dWorldCreate();
        const dVector3 center = {0, 0, 0, 0};
        const dVector3 extents = {8, 8, 8, 0};
        space = dQuadTreeSpaceCreate(nullptr, center, extents, 6);
        contacts = dJointGroupCreate(0);
        dWorldSetGravity(world, 0, -9.81, 0);
        dWorldSetQuickStepNumIterations(world, 20);
        dWorldSetERP(world, 0.2);
        dWorldSetCFM(world, 1e-5);
        dWorldSetContactMaxCorrectingVel(world, 0.3);
        dWorldSetContactSurfaceLayer(world, 0.001);
        dWorldSetAutoDisableFlag(world, 1);
        dWorldSetAutoDisableLinearThreshold(world, 0.02);
        dWorldSetAutoDisableAngularThreshold(world, 0.05);
        dWorldSetAutoDisableAverageSamplesCount(world, 10);
        dWorldSetAutoDisableSteps(world, 10);
        dWorldSetAutoDisableTime(world, 0);

        // The same static parts as the authored machine (sizes from content/machine/Machine.cpp).
        const double half = kBoardWidth * 0.5;
        const double backZ = kBackStopFrontZ;
        const double wallHeight = kWallTopY + kBoardThickness;
        const double wallDepth = kGutterStartZ - (backZ - kWallThickness);
        const double wallCenterZ = (kGutterStartZ + backZ - kWallThickness) * 0.5;
        Box(0, -kBoardThickness * 0.5, 0, kBoardWidth, kBoardThickness, kBoardDepth, kBoard);
        for (double side : {-1.0, 1.0})
            Box(side * (half + kWallThickness * 0.5), kWallTopY - wallHeight * 0.5, wallCenterZ,
                kWallThickness, wallHeight, wallDepth);
        // The gutters by the open sides, falling away from the board.
        const double gutterDepth = kBoardFrontZ - kGutterStartZ;
        const double slope = kGutterSlope * M_PI / 180.0;
        for (double side : {-1.0, 1.0}) {
            const double reach = kGutterWidth * 0.5;
            dGeomID chute =
                Box(side * (half + reach * std::cos(slope)), -reach * std::sin(slope) - kGutterDrop,
                    kGutterStartZ + gutterDepth * 0.5, kGutterWidth, kWallThickness * 0.5, gutterDepth);
            dMatrix3 turn;
            dRFromAxisAndAngle(turn, 0, 0, 1, -side * slope);
            dGeomSetRotation(chute, turn);
        }
        const double backBottom = kPusherHeight + 0.005;
        const double backDepth = kBackWallFrontZ - (backZ - kWallThickness);
        Box(0, (backBottom + kWallTopY) * 0.5, kBackWallFrontZ - backDepth * 0.5, kBoardWidth,
            kWallTopY - backBottom, backDepth);
        Box(0, (backBottom - kBoardThickness) * 0.5, backZ - kWallThickness * 0.5, kBoardWidth,
            backBottom + kBoardThickness, kWallThickness);
        Box(0, kWallTopY + kWallThickness * 0.5, wallCenterZ, kBoardWidth + 2 * kWallThickness,
            kWallThickness, wallDepth);
        trigger = Box(0, -0.475, kBoardFrontZ + 0.35, kBoardWidth + 2 * kWallThickness, 0.85, 0.7);

        pusher = dBodyCreate(world);
        dBodySetKinematic(pusher);
        dBodySetAutoDisableFlag(pusher, 0);
        dBodySetPosition(pusher, 0, kPusherHeight * 0.5, kPusherFrontZ);
        dGeomID pusherGeom = dCreateBox(space, kPusherWidth, kPusherHeight, kPusherDepth);
        dGeomSetBody(pusherGeom, pusher);
        dGeomSetData(pusherGeom, const_cast<double*>(&kPusher));

        for (int n = 0; n < count; ++n)
            AddCoin(Tier(), CoinStart(n));
        if (count > 0)
            for (int i = 0; i < static_cast<int>(kSettleSeconds / kStep); ++i)
                Step();
    }

    // A coin lying flat, or turned as a coin of our layer is (its axis along its local y), spinning.
    dBodyID AddCoin(const content::CoinTier& tier, const Vector3& p,
                    const platform::Quaternion& turn = platform::IdentityQuaternion(),
                    const Vector3& spin = Vector3(0.0f)) {
        dMatrix3 flat, turned, r;
        dRFromAxisAndAngle(flat, 1, 0, 0, M_PI / 2);  // the cylinder's axis from z to y
        const dQuaternion q = {turn.w, turn.x, turn.y, turn.z};
        dRfromQ(turned, q);
        dMultiply0_333(r, turned, flat);
        dBodyID body = dBodyCreate(world);
        dMass mass;
        dMassSetCylinderTotal(&mass, tier.mass, 3, tier.radius, tier.height);
        dBodySetMass(body, &mass);
        dBodySetPosition(body, p.x, p.y, p.z);
        dBodySetRotation(body, r);
        dBodySetAngularVel(body, spin.x, spin.y, spin.z);
        dBodySetAngularDamping(body, 1.0 - 1.0 / (1.0 + kStep * 0.05));
        dGeomID geom = dCreateCylinder(space, tier.radius, tier.height);
        dGeomSetBody(geom, body);
        dGeomSetData(geom, const_cast<double*>(&kCoin));
        coins.push_back(body);
        return body;
    }

    ~RawMachine() {
        dJointGroupDestroy(contacts);
        dSpaceDestroy(space);
        dWorldDestroy(world);
        dCloseODE();
    }

    // Friction of the machine's parts and of a coin collider (the collider default), as authored.
    static constexpr double kWall = 0.1, kBoard = 0.2, kPusher = 0.45, kCoin = 0.4;

    dGeomID Box(double x, double y, double z, double lx, double ly, double lz,
                const double& friction = kWall) {
        dGeomID g = dCreateBox(space, lx, ly, lz);
        dGeomSetPosition(g, x, y, z);
        dGeomSetData(g, const_cast<double*>(&friction));
        return g;
    }

    static void Near(void* data, dGeomID a, dGeomID b) { static_cast<RawMachine*>(data)->Collide(a, b); }

    void Collide(dGeomID a, dGeomID b) {
        dBodyID ba = dGeomGetBody(a), bb = dGeomGetBody(b);
        if (a == trigger || b == trigger) {
            if (ba != nullptr || bb != nullptr)
                dCollide(a, b, 1, &buffer[0].geom, sizeof(dContact));
            return;
        }
        const bool dynA = ba != nullptr && !dBodyIsKinematic(ba);
        const bool dynB = bb != nullptr && !dBodyIsKinematic(bb);
        if (!dynA && !dynB)
            return;
        if (!(dynA && dBodyIsEnabled(ba)) && !(dynB && dBodyIsEnabled(bb)) && ba != pusher && bb != pusher)
            return;
        const int n = dCollide(a, b, 8, &buffer[0].geom, sizeof(dContact));
        contactCount += n;
        if (n > 0) {
            if (dynA && !dBodyIsEnabled(ba))
                dBodyEnable(ba);
            if (dynB && !dBodyIsEnabled(bb))
                dBodyEnable(bb);
        }
        for (int i = 0; i < n; ++i) {
            dContact& c = buffer[i];
            c.surface.mode = dContactApprox1 | dContactSoftERP | dContactSoftCFM;
            c.surface.mu =
                0.5 * (*static_cast<double*>(dGeomGetData(a)) + *static_cast<double*>(dGeomGetData(b)));
            c.surface.soft_erp = 0.25;
            c.surface.soft_cfm = 1e-5;
            if (dynA && dynB) {
                // The layer's rolling friction between two bodies.
                c.surface.mode |= dContactRolling;
                c.surface.rho = 0.003;
            }
            dJointAttach(dJointCreateContact(world, contacts, &c), ba, bb);
        }
    }

    void StepWorld() {
        // The pusher floor's sine, as Pushel drives it.
        time += kStep;
        const double z =
            pusherMoving ? pusherStartZ - kPusherStroke * (std::sin(time) * 0.5 + 0.5) : pusherStartZ;
        const dReal* p = dBodyGetPosition(pusher);
        dBodySetLinearVel(pusher, 0, 0, (z - p[2]) / kStep);
        contactCount = 0;
        dSpaceCollide(space, this, &Near);
        dRandSetSeed(seed);
        dWorldQuickStep(world, kStep);
        seed = dRandGetSeed();
        dJointGroupEmpty(contacts);
        dBodySetPosition(pusher, 0, kPusherHeight * 0.5, z);
        dBodySetLinearVel(pusher, 0, 0, 0);
    }

    void Step() {
        StepWorld();
        RemoveFallen();
    }

    void RemoveFallen() {
        for (auto& body : coins)
            if (body != nullptr && dBodyGetPosition(body)[1] < kGoneY) {
                dBodyDisable(body);
                for (dGeomID g = dBodyGetFirstGeom(body); g != nullptr; g = dBodyGetNextGeom(g))
                    dGeomDisable(g);
                body = nullptr;
            }
    }
};

// Allocations over 100 further steps (coins falling off are not taken out meanwhile: that is the
// game's doing, not the step's).
template <class F>
void CountAllocations(benchmark::State& state, F&& step) {
    const long heapBefore = MallocCalls();
    const long odeBefore = g_odeCalls.load();
    constexpr int kSteps = 100;
    for (int i = 0; i < kSteps; ++i)
        step();
    const long ode = g_odeCalls.load() - odeBefore;
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizers' allocator is not counted
    state.counters["new_per_step"] = double(MallocCalls() - heapBefore - ode) / kSteps;
#else
    (void)heapBefore;
#endif
    state.counters["ode_allocs_per_step"] = double(ode) / kSteps;
}

// Time per step and the mean contacts per step while timing: piles are chaotic, so two runs of
// the same scene differ by a few per cent in contacts, and the step's cost follows the contacts.
template <class Scene, class Contacts>
void TimeSteps(benchmark::State& state, Scene& scene, Contacts&& contacts) {
    double total = 0.0;
    for (auto _ : state) {
        scene.Step();
        total += contacts();
    }
    const double mean = total / double(state.iterations());
    state.counters["contacts"] = mean;
    // Seconds per contact (printed with an SI prefix: 1.7u is 1.7 microseconds).
    state.counters["time_per_contact"] = benchmark::Counter(
        double(state.iterations()) * mean, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void OurLayer(benchmark::State& state, bool continuous) {
    OurMachine scene(static_cast<int>(state.range(0)), continuous);
    TimeSteps(state, scene, [&] { return scene.World().ContactCount(); });
    state.counters["awake"] = scene.World().AwakeBodyCount();
    CountAllocations(state, [&] { scene.engine.Step(); });
}

void BM_MachineStep_OurLayer(benchmark::State& state) {
    OurLayer(state, true);
}
// Without the sweep of fast bodies: the same work as the straight ODE scene.
void BM_MachineStep_OurLayerDiscrete(benchmark::State& state) {
    OurLayer(state, false);
}

void BM_MachineStep_PrizeCoins(benchmark::State& state) {
    PrizeCoinMachine scene(static_cast<int>(state.range(0)));
    TimeSteps(state, scene, [&] { return scene.World().ContactCount(); });
    state.counters["awake"] = scene.World().AwakeBodyCount();
    CountAllocations(state, [&] { scene.engine.Step(); });
}

void BM_MachineStep_RawOde(benchmark::State& state) {
    RawMachine scene(static_cast<int>(state.range(0)));
    TimeSteps(state, scene, [&] { return scene.contactCount; });
    int awake = 0;
    for (dBodyID body : scene.coins)
        awake += body != nullptr && dBodyIsEnabled(body) ? 1 : 0;
    state.counters["awake"] = awake;
    CountAllocations(state, [&] { scene.StepWorld(); });
}

// The world step alone, without the frame around it (FixedUpdate, the stage event, the other
// stages): the pusher is moved directly as Pushel would.
void BM_MachineWorldSimulate(benchmark::State& state) {
    OurMachine scene(static_cast<int>(state.range(0)));
    platform::PhysicsWorld& world = scene.World();
    platform::Rigidbody& pusher = *scene.machine.pushelFloor;
    const platform::Transform& pushel = scene.machine.pushel->GetTransform();
    double time = 0.0;
    auto step = [&] {
        time += kStep;
        const float offset = kPusherStroke * (std::sin(float(time)) * 0.5f + 0.5f);
        pusher.MovePosition(
            pushel.TransformPoint(Vector3(0.0f, kPusherHeight * 0.5f, kPusherFrontZ - offset)));
        world.Simulate(kStep);
    };
    for (auto _ : state) {
        step();
        scene.RemoveFallen();
    }
    CountAllocations(state, step);
}

// Coins let go on their rims over the stopped machine (the drop of the machine tests,
// tests/content/MachineSweeps.h), on our layer and straight on ODE side by side: how many still stand on
// a rim after 60 s, over kRimSeeds seeds of 120 coins. The argument is the drop of
// machine_test::kRimDrops, 0 (leaning 0 to 10°) or 1 (10 to 25°).
constexpr int kRimSeeds = 4;
constexpr int kRimCoins = 120;

int StandingStraightOnOde(unsigned seed, const machine_test::RimDrop& drop) {
    const std::vector<machine_test::RimCoin> all = machine_test::RimCoins(seed, drop, kRimCoins);
    int standing = 0;
    for (std::size_t first = 0; first < all.size(); first += machine_test::kRimRound) {
        RawMachine scene(0, false);
        for (std::size_t i = first; i < std::min(all.size(), first + machine_test::kRimRound); ++i)
            scene.AddCoin(content::CoinTiers().at(static_cast<std::size_t>(all[i].tier)), all[i].position,
                          all[i].rotation, all[i].spin);
        for (int step = 0; step < static_cast<int>(60.0f / kStep); ++step)
            scene.Step();
        for (dBodyID body : scene.coins) {
            if (body == nullptr)
                continue;
            const dReal* p = dBodyGetPosition(body);
            const dReal* r = dBodyGetRotation(body);  // ODE's cylinder lies along its local z
            standing +=
                machine_test::MachineScene::OnTheMachine(Vector3(float(p[0]), float(p[1]), float(p[2]))) &&
                        machine_test::OnItsRim(Vector3(float(r[2]), float(r[6]), float(r[10])))
                    ? 1
                    : 0;
        }
    }
    return standing;
}

void BM_RimCoinsStanding(benchmark::State& state) {
    const machine_test::RimDrop& drop = machine_test::kRimDrops[state.range(0)];
    int ours = 0, ode = 0;
    for (auto _ : state) {
        ours = ode = 0;
        for (unsigned seed : machine_test::SweepSeeds(kRimSeeds)) {
            ours += machine_test::StandingAfterARimDrop(seed, drop, kRimCoins);
            ode += StandingStraightOnOde(seed, drop);
        }
    }
    state.counters["coins"] = kRimSeeds * kRimCoins;
    state.counters["standing_ours"] = ours;
    state.counters["standing_ode"] = ode;
}

}  // namespace

// The spread of repetitions (run with --benchmark_repetitions and random interleaving): the
// median and the range next to Google Benchmark's mean and deviation.
double Least(const std::vector<double>& v) {
    return *std::min_element(v.begin(), v.end());
}
double Most(const std::vector<double>& v) {
    return *std::max_element(v.begin(), v.end());
}

void Machine(benchmark::internal::Benchmark* b) {
    b->Unit(benchmark::kMillisecond)->ComputeStatistics("min", Least)->ComputeStatistics("max", Most);
}

BENCHMARK(BM_MachineStep_OurLayer)->Arg(100)->Arg(300)->Arg(1000)->Apply(Machine);
BENCHMARK(BM_MachineStep_PrizeCoins)->Arg(100)->Arg(300)->Arg(1000)->Apply(Machine);
BENCHMARK(BM_MachineStep_OurLayerDiscrete)->Arg(100)->Arg(300)->Arg(1000)->Apply(Machine);
BENCHMARK(BM_MachineStep_RawOde)->Arg(100)->Arg(300)->Arg(1000)->Apply(Machine);
BENCHMARK(BM_MachineWorldSimulate)->Arg(300)->Apply(Machine);
BENCHMARK(BM_RimCoinsStanding)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kSecond);
