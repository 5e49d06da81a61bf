/*
 * Carries a pooled prize through its lives: OnCreate ties the copy to its pool, body and checker
 * once, OnSpawn resets it for play, OnGet or OnFailedToGet settles it, and ReleaseToPool hands it
 * back. Falling out of the area also ends in ReleaseToPool, whatever the status. The pool answers
 * by calling OnReleaseToPool, which clears the working flag that the payout controller tests
 * before it releases a prize.
 */
#include "prizes/MovableObject.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "prizes/OutOfAreaChecker.h"

using platform::Log;
using platform::Vector3;

// Members not listed take their header defaults: pool index 0, not working, undecided, no pool and
// no body. PrizePoolBase::Create then supplies the index and calls OnCreate for the rest.
MovableObject::MovableObject(const MovableObject& other)
    : platform::Component(other),
      IPoolObject(other),
      IDraggable(other),
      IPlacedPrize(other),
      PrizeName(other.PrizeName),
      meshRenderer(other.meshRenderer),
      colliders(other.colliders) {}

// Both lists were copied from the template, so they go through the remapper for a copy to switch
// its own colliders and shadows.
void MovableObject::RemapReferences(const platform::ReferenceRemapper& remap) {
    remap(meshRenderer);
    remap(colliders);
}

void MovableObject::OnReleaseToPool() {
    _isWorking = false;
    GetGameObject().SetActive(false);
}

void MovableObject::Destroy() {
    _isWorking = false;
    GetEngine().Destroy(GetGameObject());
}

void MovableObject::SetActivePhysics(bool isActive) {
    // Kinematic is the inverse of active physics; an object without a body is left as it is.
    if (auto* body = _rigidbody.Get())
        body->SetIsKinematic(!isActive);
}

platform::Transform& MovableObject::transform() const {
    return GetTransform();
}

bool MovableObject::IsValid() const {
    return IsAlive() && GetGameObject().IsAlive();
}

void MovableObject::OnCreate(IPoolRelease& poolRelease) {
    _poolRelease = platform::Ref<IPoolRelease>(&poolRelease);
    _rigidbody = platform::MakeRef(GetGameObject().GetComponent<platform::Rigidbody>());
    _outOfAreaChecker = platform::MakeRef(GetGameObject().GetComponent<OutOfAreaChecker>());
    if (auto* checker = _outOfAreaChecker.Get())
        _outOfAreaConnection = checker->OnOutOfArea().Connect([this] { OnOutOfArea(); }, this);
}

void MovableObject::ScaleForSlot(float) {
    _isScaleModeGame = false;
}

void MovableObject::TransitionScaleForSlot(float) {
    _isScaleModeGame = false;
}

void MovableObject::OnSpawn(const platform::Ref<IMovableResult>& movableResult) {
    _movableResult = movableResult;
    auto* body = _rigidbody.Get();
    if (body != nullptr)
        body->SetIsKinematic(false);
    SetActiveColliders(true);
    GetGameObject().SetActive(true);
    if (body != nullptr) {
        body->SetVelocity(Vector3(0.0f));
        body->SetAngularVelocity(Vector3(0.0f));
    }
    _getStatus = eGetStatus::None;
    // Listeners of the new life have to connect after this point. The pool raises its spawn event
    // once OnSpawn has returned, so a handler of that event can connect.
    _onDecisionResult.Clear();
    _isWorking = true;
}

void MovableObject::OnGet() {
    Log::Info("OnGet");
    // Set before the event, so a handler reads the new status and a later OnOutOfArea does not
    // decide the prize again.
    _getStatus = eGetStatus::Get;
    _onDecisionResult.Raise(eGetStatus::Get);
}

void MovableObject::OnFailedToGet() {
    _getStatus = eGetStatus::Failed;
    Log::Info("FailedToGet");
    _onDecisionResult.Raise(_getStatus);
}

void MovableObject::OnOutOfArea() {
    // A prize already collected, such as one still in flight, keeps its Get status and is just
    // released.
    if (_getStatus == eGetStatus::None)
        OnFailedToGet();
    ReleaseToPool();
}

void MovableObject::ReleaseToPool() {
    if (auto* pool = _poolRelease.Get()) {
        pool->Release(*this);
        return;
    }
    Log::Error("MovableObject: no pool to release to. ObjectName: " + GetGameObject().Name());
}

void MovableObject::SetActiveColliders(bool isActive) {
    for (auto& collider : colliders)
        if (auto* c = collider.Get())
            c->SetEnabled(isActive);
}

void MovableObject::SetActiveShadows(bool isActive) {
    for (auto& renderer : meshRenderer)
        if (auto* r = renderer.Get())
            r->SetCastShadows(isActive);
}

IMovableResult* MovableObject::PayoutSink() const {
    IMovableResult* sink = _movableResult.Get();
    if (sink == nullptr)
        Log::Warning("No payout sink for a collected prize. ObjectName: " + GetGameObject().Name());
    return sink;
}

platform::Rigidbody* MovableObject::GetRigidbody() const {
    return _rigidbody.Get();
}

void MovableObject::Awake() {
    if (colliders.empty())
        Log::Error("Colliders is not cached. ObjectName: " + GetGameObject().Name());
}
