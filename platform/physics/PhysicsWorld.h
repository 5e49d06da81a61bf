#pragma once
// The physics world of an engine, on ODE: bodies, colliders, contacts, sleeping, triggers, layers.
//
// A step (one per fixed step of the frame loop, after every FixedUpdate): kinematic targets and moved
// transforms go into the bodies; bodies that have been still for long enough fall asleep; contacts
// are found (a moving kinematic body's where it ends the step, so that it pushes what it reaches
// during the step; at most four points a pair, spread over where the two touch); the world steps;
// fast bodies are swept along the path they took and what ends the step deep in a part is put out
// of it; bodies go back into their transforms; then trigger entries go to the world's trigger
// listener (the engine, which delivers them to the trigger's object), once per entry.
//
// Sleeping: a body sleeps when its mean motion stays under small thresholds for 0.2 s and something
// lies under its centre of mass or the points it touches lie all around it (seen along gravity), or
// when it has stayed still for 1 s. A sleeper wakes when an awake body in contact comes at it or moves
// away from it along the contact's normal at more than 5 cm/s, presses into it 2 mm deeper than they
// rested, or a moving kinematic body reaches it; otherwise it holds the awake body like fixed
// ground, so that a pile falls asleep from the bottom up while things move on it.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Collider;
class Engine;
class ITriggerListener;
class Rigidbody;
namespace physics_detail {
template <class TRecord>
class WorldLink;
}

class PhysicsWorld {
public:
    // Creates the engine's world on first use and hooks it into the fixed step; idempotent. The world
    // is a service of the engine and goes with it, after every object.
    static PhysicsWorld& Attach(Engine& engine);
    // The engine's world, or null before Attach.
    static PhysicsWorld* Find(Engine& engine);

    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    Engine& GetEngine() const { return _engine; }

    // World units per second squared; default (0, −9.81, 0).
    Vector3 Gravity() const { return _gravity; }
    void SetGravity(const Vector3& gravity);

    // Whether colliders on layers a and b touch (both ways); every pair collides by default.
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;

    // Bodies in the simulation, and those of them awake.
    int BodyCount() const;
    int AwakeBodyCount() const;
    // Contact points made by the last step.
    int ContactCount() const;
    // Steps taken so far.
    std::uint64_t StepCount() const { return _stepCount; }

    // Solver passes per step (default 16): more is stiffer stacking and slower.
    void SetSolverIterations(int iterations);

    // Worker threads that ODE's solver may use inside the world step (0, the default: the solver runs
    // on the calling thread). The workers run nothing but the solver of the step the calling thread is
    // in, which waits for them; every other part of the step, and every component, stays on the
    // calling thread.
    int SolverThreads() const { return _solverThreads; }
    void SetSolverThreads(int threads);

    // Worker threads that test the contact pass's pairs (0, the default: the calling thread tests
    // them as it goes). The tests only read the world; what they find is joined to the solver on the
    // calling thread in the same order, so a step gives the same result at every count of threads.
    int ContactThreads() const;
    void SetContactThreads(int threads);

    // On (the default), a body that moved more than half its thinnest extent in one step is stopped
    // at its time of impact instead of being found deep inside (or past) what it hit, and a body that
    // ends a step deeper than 3 mm in a static or kinematic part is put out of it: a thin coin falling
    // onto the board or thrown at a wall neither sinks in nor passes through.
    bool ContinuousCollision() const { return _continuousCollision; }
    void SetContinuousCollision(bool on) { _continuousCollision = on; }

    // One step of `dt` seconds now. The frame loop calls it at every fixed step.
    void Simulate(float dt);

    // For checks of the step's broad phase (it allocates): the pairs of colliders whose bounds overlap
    // as the broad phase gives them to the contact pass (with `skipStill`, without the pairs that the
    // pass makes nothing of: no trigger and no awake dynamic body in them), and as ODE's own space
    // gives them, over the world as the last step left it; each list unordered.
    struct ColliderPair {
        const Collider* a;
        const Collider* b;
    };
    void BroadPhasePairs(bool skipStill, std::vector<ColliderPair>& ours, std::vector<ColliderPair>& odes);

    struct Impl;

private:
    friend class Rigidbody;
    friend class Collider;
    template <class TRecord>
    friend class physics_detail::WorldLink;
    PhysicsWorld(Engine& engine, ITriggerListener& triggerListener);

    Engine& _engine;
    ITriggerListener& _triggerListener;
    Vector3 _gravity{0.0f, -9.81f, 0.0f};
    std::uint32_t _layerMask[32];
    std::uint64_t _stepCount = 0;
    bool _continuousCollision = true;
    int _solverThreads = 0;
    std::unique_ptr<Impl> _impl;
};

}  // namespace platform
