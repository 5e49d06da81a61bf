// The physics world's settings and its face; the parts live beside it: bodies (Bodies.cpp), colliders
// (Colliders.cpp), the step (PhysicsStep.cpp) and its passes: contacts (Contacts.cpp), the kinematic
// bodies' contacts (KinematicContacts.cpp), sleeping (Sleeping.cpp), the sweep of fast bodies
// (FastBodySweep.cpp) and triggers (Triggers.cpp).
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/scene/Engine.h"

namespace platform {

namespace {

// The broad phase's root block: half its size around the world origin, and its depth. Geoms outside
// it still collide, only less quickly.
constexpr double kBroadphaseExtent = 8.0;
constexpr int kBroadphaseDepth = 6;
// Contacts: penetration left alone (so that a resting contact persists from step to step), and the
// speed at which deeper penetration is pushed out (faster pops coins out of the board and sets piles
// jittering).
constexpr double kSurfaceLayer = 0.001;
constexpr double kMaxCorrectingSpeed = 0.3;
// Solver passes per step: with bodies held all around falling asleep, 16 hold a pile three coins deep
// still long enough to sleep (a dropped 300-coin pile is all asleep 10 s after its last coin over
// eight seeds), and keep the sinking (2.8 mm) and throw figures; at 12 the fed machine's piles give
// way (more coins off the open sides, fewer paid out). The solver is two thirds of a full board's
// frame, and each pass costs the same.
constexpr int kSolverIterations = 16;
// Most threads the solver may be given, and the contact tests.
constexpr int kMostSolverThreads = 16;
constexpr int kMostContactThreads = 16;

}  // namespace

PhysicsWorld::Impl::Impl(PhysicsWorld& o)
    : WorldState(o),
      broadPhase(*this),
      contactPass(*this, sleepingPass, triggerPass),
      kinematicPass(*this, contactPass, sleepingPass),
      sleepingPass(*this, contactPass),
      sweepPass(*this),
      triggerPass(*this) {
    dInitODE2(0);
    dAllocateODEDataForThread(dAllocateMaskAll);
    world = dWorldCreate();
    // The space of the queries of one geom against the world (the contact pass has a broad phase of
    // its own): a quadtree, which finds the pairs without allocating, where the hash space builds its
    // cell lists anew (on the heap) at every step.
    const dVector3 center = {0, 0, 0, 0};
    const dVector3 extents = {kBroadphaseExtent, kBroadphaseExtent, kBroadphaseExtent, 0};
    space = dQuadTreeSpaceCreate(nullptr, center, extents, kBroadphaseDepth);
    contactPass.contactGroups.reserve(16);
    contactPass.contactGroups.push_back(dJointGroupCreate(0));
    ray = dCreateRay(nullptr, 1.0);
    dWorldSetQuickStepNumIterations(world, kSolverIterations);
    dWorldSetERP(world, 0.2);
    dWorldSetCFM(world, 1e-5);
    dWorldSetContactMaxCorrectingVel(world, kMaxCorrectingSpeed);
    dWorldSetContactSurfaceLayer(world, kSurfaceLayer);
    // Bodies are put to sleep by the world itself (Sleeping.cpp), not by ODE.
    dWorldSetAutoDisableFlag(world, 0);
    // No velocity averaging for ODE's sleeping either: ODE would free and allocate a body's averaging
    // buffers whenever its settings are applied (a prize turned kinematic as it is paid out).
    dWorldSetAutoDisableAverageSamplesCount(world, 0);
}

PhysicsWorld::Impl::~Impl() {
    StopThreads();
    contactWorkers.Stop();
    for (auto& g : geoms) {
        if (g->collider != nullptr)
            g->collider->_link.Forget();
        dGeomDestroy(g->geom);
    }
    for (auto& b : bodies) {
        if (b->rigidbody != nullptr)
            b->rigidbody->_link.Forget();
        dBodyDestroy(b->body);
    }
    dGeomDestroy(ray);
    for (dJointGroupID group : contactPass.contactGroups)
        dJointGroupDestroy(group);
    dSpaceDestroy(space);
    dWorldDestroy(world);
    dCloseODE();
}

PhysicsWorld::PhysicsWorld(Engine& engine, ITriggerListener& triggerListener)
    : _engine(engine), _triggerListener(triggerListener) {
    std::fill(std::begin(_layerMask), std::end(_layerMask), 0xffffffffu);
    _impl = std::make_unique<Impl>(*this);
    dWorldSetGravity(_impl->world, _gravity.x, _gravity.y, _gravity.z);
    _impl->stepConnection =
        engine.Stage(FrameStage::FixedStep).Connect([this] { Simulate(_engine.Time().fixedDeltaTime); });
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Attach(Engine& engine) {
    return engine.GetOrAddService<PhysicsWorld>(
        [&engine] { return std::shared_ptr<PhysicsWorld>(new PhysicsWorld(engine, engine)); });
}

PhysicsWorld* PhysicsWorld::Find(Engine& engine) {
    return engine.FindService<PhysicsWorld>();
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    _gravity = gravity;
    dWorldSetGravity(_impl->world, gravity.x, gravity.y, gravity.z);
    for (auto& b : _impl->bodies)
        if (b->inSimulation)
            dBodyEnable(b->body);
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32)
        return;
    const auto bitA = 1u << a;
    const auto bitB = 1u << b;
    if (collide) {
        _layerMask[a] |= bitB;
        _layerMask[b] |= bitA;
    } else {
        _layerMask[a] &= ~bitB;
        _layerMask[b] &= ~bitA;
    }
    for (auto& g : _impl->geoms)
        if (g->inSimulation)
            _impl->ApplyLayer(*g);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32)
        return false;
    return (_layerMask[a] & (1u << b)) != 0;
}

int PhysicsWorld::BodyCount() const {
    int count = 0;
    for (auto& b : _impl->bodies)
        count += b->inSimulation ? 1 : 0;
    return count;
}

int PhysicsWorld::AwakeBodyCount() const {
    int count = 0;
    for (auto& b : _impl->bodies)
        count += b->inSimulation && !b->rigidbody->_isKinematic && dBodyIsEnabled(b->body) ? 1 : 0;
    return count;
}

int PhysicsWorld::ContactCount() const {
    return _impl->contactPass.contactCount;
}

void PhysicsWorld::SetSolverIterations(int iterations) {
    dWorldSetQuickStepNumIterations(_impl->world, std::max(iterations, 1));
}

void PhysicsWorld::Impl::StopThreads() {
    if (threading == nullptr)
        return;
    dThreadingImplementationShutdownProcessing(threading);
    dThreadingFreeThreadPool(threadPool);
    dWorldSetStepThreadingImplementation(world, nullptr, nullptr);
    dThreadingFreeImplementation(threading);
    threading = nullptr;
    threadPool = nullptr;
}

void PhysicsWorld::SetSolverThreads(int threads) {
    threads = std::clamp(threads, 0, kMostSolverThreads);
    if (threads == _solverThreads || _impl->stepping)
        return;
    _impl->StopThreads();
    _solverThreads = threads;
    // One island at a time, its solver's stages spread over the threads: islands stepped side by side
    // draw the solver's shuffles from ODE's one generator in whatever order the threads run, and a
    // seeded run would differ from run to run. Within an island the stages give the same result at
    // every count of threads.
    dWorldSetStepIslandsProcessingMaxThreadCount(_impl->world, 1);
    if (threads == 0)
        return;
    _impl->threading = dThreadingAllocateMultiThreadedImplementation();
    if (_impl->threading == nullptr) {
        _solverThreads = 0;
        return;
    }
    _impl->threadPool = dThreadingAllocateThreadPool(threads, 0, dAllocateFlagBasicData, nullptr);
    if (_impl->threadPool == nullptr) {
        dThreadingFreeImplementation(_impl->threading);
        _impl->threading = nullptr;
        _solverThreads = 0;
        return;
    }
    dThreadingThreadPoolServeMultiThreadedImplementation(_impl->threadPool, _impl->threading);
    dWorldSetStepThreadingImplementation(_impl->world, dThreadingImplementationGetFunctions(_impl->threading),
                                         _impl->threading);
}

int PhysicsWorld::ContactThreads() const {
    return _impl->contactWorkers.Threads();
}

void PhysicsWorld::SetContactThreads(int threads) {
    threads = std::clamp(threads, 0, kMostContactThreads);
    if (threads == _impl->contactWorkers.Threads() || _impl->stepping)
        return;
    _impl->contactWorkers.Start(threads);
}

void PhysicsWorld::Simulate(float dt) {
    if (dt <= 0.0f || _impl->stepping)
        return;
    ++_stepCount;
    _impl->Step(dt);
}

}  // namespace platform
