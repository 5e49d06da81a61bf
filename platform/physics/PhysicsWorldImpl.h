#pragma once
// Inside the physics world, shared by its sources only (it includes ODE): the world's state and its
// bookkeeping of bodies and geoms, and the step, which runs its passes in turn: the contact pass
// over the pairs of its own broad phase (BroadPhase.h, Contacts.h), the kinematic bodies' contacts
// (KinematicContacts.h), sleeping (Sleeping.h), the sweep of fast bodies and the push-out (FastBodySweep.h)
// and triggers (Triggers.h).

#include <cstdint>
#include <vector>

#include "platform/core/Event.h"
#include "platform/physics/BroadPhase.h"
#include "platform/physics/Contacts.h"
#include "platform/physics/FastBodySweep.h"
#include "platform/physics/KinematicContacts.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Sleeping.h"
#include "platform/physics/Triggers.h"
#include "platform/physics/WorkerPool.h"

namespace platform {

struct PhysicsWorld::Impl : physics_detail::WorldState {
    using BodyRecord = physics_detail::BodyRecord;
    using GeomRecord = physics_detail::GeomRecord;

    ScopedConnection stepConnection;
    std::uint32_t nextSerial = 0;
    // The colliders in a body's tree, gathered as it enters or leaves (storage kept).
    std::vector<Collider*> treeColliders;
    bool stepping = false;
    // ODE's threading of the solver (SetSolverThreads): its implementation and the pool of threads
    // that serve it, or null when the solver runs on the calling thread alone.
    dThreadingImplementationID threading = nullptr;
    dThreadingThreadPoolID threadPool = nullptr;
    void StopThreads();
    // The threads that test the contact pass's pairs ahead of it (SetContactThreads).
    physics_detail::WorkerPool contactWorkers;
    // ODE's solver shuffles its rows with one process-wide generator: each world keeps its own seed so
    // that a run does not depend on the worlds that ran before it.
    unsigned long randomSeed = 0;

    physics_detail::BroadPhase broadPhase;
    physics_detail::ContactPass contactPass;
    physics_detail::KinematicPass kinematicPass;
    physics_detail::SleepingPass sleepingPass;
    physics_detail::SweepPass sweepPass;
    physics_detail::TriggerPass triggerPass;

    explicit Impl(PhysicsWorld& o);
    ~Impl();

    // Bodies (Bodies.cpp).
    BodyRecord& CreateRecord(Rigidbody& rb);
    void DestroyRecord(BodyRecord& record);
    void Enter(BodyRecord& record);
    void Leave(BodyRecord& record);
    void ApplyBodySettings(BodyRecord& record);
    void ApplyDamping(BodyRecord& record);
    // Puts the body where its transform is, keeping its velocities.
    void PlaceBodyAtTransform(BodyRecord& record);
    void SetBodyPose(BodyRecord& record, const Vector3& objectPosition, const Quaternion& rotation);
    // Takes in every collider in the body's tree that belongs to it.
    void GatherGeoms(BodyRecord& record);
    void UpdateMass(BodyRecord& record);

    // Colliders (Colliders.cpp).
    GeomRecord& CreateRecord(Collider& collider);
    void DestroyRecord(GeomRecord& record);
    void Enter(GeomRecord& record);
    void Leave(GeomRecord& record);
    // Takes the geom off its body; `keepRiding`: it leaves the simulation, and stays on the ODE body.
    void Detach(GeomRecord& record, bool keepRiding);
    // Rides the geom on the body it belongs to now (or leaves it static when there is none).
    void AttachGeom(GeomRecord& record);
    void ApplyLayer(GeomRecord& record);
    // Re-reads the collider's frame relative to its body; true when it changed since the last build.
    bool RefreshGeomFrame(BodyRecord& body, GeomRecord& record);
    void ApplyGeomOffset(BodyRecord& body, GeomRecord& record);
    void RefreshStaticGeom(GeomRecord& record, bool force);

    // The step (PhysicsStep.cpp).
    void Step(float dt);
    void SyncIn(float dt);
    // Notes the pose of every awake dynamic body at the start of the step.
    void NoteStarts();
    void WriteBack();
};

}  // namespace platform
