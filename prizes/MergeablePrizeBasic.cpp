/*
 * Gives a coin its board look and its slot look, either at once or as a short motion. The
 * immediate setters and the transition starters first finish a running motion of the same kind, so
 * one motion at most drives the scale and one the rotation. Update advances the two independently
 * by the engine's frame time. Collecting the coin pays its reward through the sink it received at
 * spawn.
 */
#include "prizes/MergeablePrizeBasic.h"

#include "foundation/math/MotionProgress.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "prizes/IMovableResult.h"

using platform::Vector3;

// --- Transitions ------------------------------------------------------------------------------------

void MergeablePrizeBasic::ScaleTransition::Play() {
    _time = 0.0f;
    if (auto* t = cntorlTransform.Get())
        startScale = t->LocalScale();
    isTransition = true;
}

void MergeablePrizeBasic::ScaleTransition::Update(float deltaTime) {
    if (!isTransition)
        return;
    _time += deltaTime;
    const float t = MotionProgress(_time, duration);
    // Each step is computed from the fixed start, not from the previous frame's scale, so rounding
    // does not build up. From 10 to 6, a t of 0.5 gives 10 + (6 - 10) * 0.5 = 8.
    if (auto* transform = cntorlTransform.Get())
        transform->SetLocalScale(startScale + (targetScale - startScale) * t);
    // The flag falls only after this step's scale has been written, so the motion does not end
    // short of its last value.
    if (t >= 1.0f)
        isTransition = false;
}

void MergeablePrizeBasic::ScaleTransition::Skip() {
    isTransition = false;
    // Writing the target means that a motion cut short still leaves the coin at a complete look,
    // not at a size in between.
    if (auto* t = cntorlTransform.Get())
        t->SetLocalScale(targetScale);
}

void MergeablePrizeBasic::RotateTransition::Play() {
    _time = 0.0f;
    if (auto* t = cntorlTransform.Get())
        startRotateEuler = t->LocalEulerAngles();
    isTransition = true;
}

void MergeablePrizeBasic::RotateTransition::Update(float deltaTime) {
    if (!isTransition)
        return;
    _time += deltaTime;
    const float t = MotionProgress(_time, duration);
    // Both sets of angles become quaternions before they are blended, so the coin turns between
    // two orientations and the degree values themselves are not interpolated.
    if (auto* transform = cntorlTransform.Get())
        transform->SetLocalRotation(
            platform::Lerp(platform::Euler(startRotateEuler), platform::Euler(targetRotateEuler), t));
    if (t >= 1.0f)
        isTransition = false;
}

void MergeablePrizeBasic::RotateTransition::Skip() {
    isTransition = false;
    if (auto* t = cntorlTransform.Get())
        t->SetLocalRotation(platform::Euler(targetRotateEuler));
}

// --- The coin ---------------------------------------------------------------------------------------

void MergeablePrizeBasic::RemapReferences(const platform::ReferenceRemapper& remap) {
    MergeablePrize::RemapReferences(remap);
    remap(trailRenderer);
    remap(_scaleTransition.cntorlTransform);
    remap(_rotateTransition.cntorlTransform);
}

void MergeablePrizeBasic::OnCreate(IPoolRelease& poolRelease) {
    MergeablePrize::OnCreate(poolRelease);
    if (!overrideCenterOfMass)
        return;
    if (auto* body = GetRigidbody())
        body->SetCenterOfMass(centerOfMass);
}

void MergeablePrizeBasic::ScaleForGame() {
    MergeablePrize::ScaleForGame();
    // Finish may write the old motion's target, so it has to come before the assignment below,
    // which then decides the scale.
    Finish(_scaleTransition);
    GetTransform().SetLocalScale(scaleForGame);
}

void MergeablePrizeBasic::ScaleForSlot(float slotScale) {
    MergeablePrize::ScaleForSlot(slotScale);
    Finish(_scaleTransition);
    // The tray's factor applies per axis: an authored 10 with a slotScale of 0.8 gives a local
    // scale of 8.
    GetTransform().SetLocalScale(scaleForSlot * slotScale);
}

void MergeablePrizeBasic::RotateForGame() {
    MergeablePrize::RotateForGame();
    Finish(_rotateTransition);
    // The base call has just set its fixed rotation; the authored one replaces it.
    GetTransform().SetLocalRotation(platform::Euler(rotationForGame));
}

void MergeablePrizeBasic::RotateForSlot() {
    MergeablePrize::RotateForSlot();
    Finish(_rotateTransition);
    GetTransform().SetLocalRotation(platform::Euler(rotationForSlot));
}

void MergeablePrizeBasic::TransitionScaleForGame() {
    MovableObject::TransitionScaleForGame();
    StartScaleTransition(scaleForGame);
}

void MergeablePrizeBasic::TransitionScaleForSlot(float slotScale) {
    MovableObject::TransitionScaleForSlot(slotScale);
    StartScaleTransition(scaleForSlot * slotScale);
}

void MergeablePrizeBasic::TransitionRotateForGame() {
    MovableObject::TransitionRotateForGame();
    StartRotateTransition(rotationForGame);
}

void MergeablePrizeBasic::TransitionRotateForSlot() {
    MovableObject::TransitionRotateForSlot();
    StartRotateTransition(rotationForSlot);
}

void MergeablePrizeBasic::OnSpawn(const platform::Ref<IMovableResult>& movableResult) {
    MergeablePrize::OnSpawn(movableResult);
    // A coin without a trail logs its warning here at every spawn, not just once.
    SetActiveTrail(false);
    Finish(_scaleTransition);
    Finish(_rotateTransition);
}

void MergeablePrizeBasic::OnGet() {
    MergeablePrize::OnGet();
    // Without a sink the coin is still collected, but nothing is paid.
    if (auto* sink = PayoutSink())
        sink->GetCoin(rewardCoin, *this);
}

void MergeablePrizeBasic::SetActiveTrail(bool isActive) {
    if (auto* trail = trailRenderer.Get()) {
        trail->SetEmitting(isActive);
        return;
    }
    platform::Log::Warning("trailRenderer is null objectName:" + GetGameObject().Name());
}

void MergeablePrizeBasic::Update() {
    const float deltaTime = platform::Time::DeltaTime(GetEngine());
    if (_scaleTransition.isTransition)
        _scaleTransition.Update(deltaTime);
    if (_rotateTransition.isTransition)
        _rotateTransition.Update(deltaTime);
}

void MergeablePrizeBasic::Finish(Transition& transition) {
    // Skip writes the target even when nothing is running. Without this check a coin at rest would
    // jump back to the target of its last transition.
    if (transition.isTransition)
        transition.Skip();
}

void MergeablePrizeBasic::StartScaleTransition(const Vector3& target) {
    // Finishing first makes the new motion start from the old target: a change from 10 to 6
    // interrupted at 8 jumps to 6 and continues from there.
    Finish(_scaleTransition);
    // The transform must be set before Play, which reads the start scale through it.
    _scaleTransition.cntorlTransform = platform::MakeRef(&GetTransform());
    _scaleTransition.targetScale = target;
    _scaleTransition.duration = _transitionDuration;
    _scaleTransition.Play();
}

void MergeablePrizeBasic::StartRotateTransition(const Vector3& targetEuler) {
    Finish(_rotateTransition);
    _rotateTransition.cntorlTransform = platform::MakeRef(&GetTransform());
    _rotateTransition.targetRotateEuler = targetEuler;
    _rotateTransition.duration = _transitionDuration;
    _rotateTransition.Play();
}
