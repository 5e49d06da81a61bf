/*
 * Adds the tier number, the merge pop and the drag highlight to the life cycle of a movable prize.
 * OnCreate looks up the pop and the highlight once, and the later steps reach them through
 * references that may be null, so each use is checked. The overrides also call the MovableObject
 * version of the same step.
 */
#include "prizes/MergeablePrize.h"

#include <string>

#include "platform/render/TextMesh.h"
#include "platform/scene/GameObject.h"

void MergeablePrize::RemapReferences(const platform::ReferenceRemapper& remap) {
    MovableObject::RemapReferences(remap);
    remap(mergeNumberObj);
    remap(numberText);
}

void MergeablePrize::OnReleaseToPool() {
    HideNumber();
    MovableObject::OnReleaseToPool();
}

void MergeablePrize::OnCreate(IPoolRelease& poolRelease) {
    _mergePopAnimation = platform::MakeRef(GetGameObject().GetComponent<IMergePopAnimation>());
    _mergeableEffect = platform::MakeRef(GetGameObject().GetComponent<IMergeableEffect>());
    MovableObject::OnCreate(poolRelease);
}

void MergeablePrize::ScaleForGame() {
    MovableObject::ScaleForGame();
    // The pop grows the coin to its slot size, so it must not keep running once the coin takes its
    // board scale.
    if (auto* pop = _mergePopAnimation.Get())
        pop->Cancel();
}

void MergeablePrize::RotateForGame() {
    MovableObject::RotateForGame();
    GetTransform().SetLocalRotation(platform::Euler(90.0f, 0.0f, 0.0f));
}

void MergeablePrize::ScaleForSlot(float slotScale) {
    MovableObject::ScaleForSlot(slotScale);
    if (auto* effect = _mergeableEffect.Get())
        effect->SetSlotScale(slotScale);
}

void MergeablePrize::RotateForSlot() {
    MovableObject::RotateForSlot();
    GetTransform().SetLocalRotation(platform::IdentityQuaternion());
}

void MergeablePrize::OnSpawn(const platform::Ref<IMovableResult>& movableResult) {
    // A reused coin may still carry the highlight of its previous life. Kill removes it at once,
    // where Stop would let it shrink in view.
    if (auto* effect = _mergeableEffect.Get())
        effect->Kill();
    MovableObject::OnSpawn(movableResult);
}

void MergeablePrize::OnMerge(float slotScale) {
    // The scale is zeroed before the pop starts, so the coin does not show at its old size first.
    GetTransform().SetLocalScale(platform::Vector3(0.0f));
    ShowNumber();
    if (auto* pop = _mergePopAnimation.Get())
        pop->Play(slotScale);
    // ScaleForSlot is not called on this path, so the highlight has to be given the slot scale
    // here.
    if (auto* effect = _mergeableEffect.Get())
        effect->SetSlotScale(slotScale);
}

void MergeablePrize::OnStartDragMergeable() {
    if (auto* effect = _mergeableEffect.Get())
        effect->Play();
}

void MergeablePrize::OnEndDragMergeable() {
    if (auto* effect = _mergeableEffect.Get())
        effect->Stop();
}

void MergeablePrize::SetNumber(int number) {
    if (auto* text = numberText.Get())
        text->SetText(std::to_string(number));
}

void MergeablePrize::ShowNumber() {
    if (auto* obj = mergeNumberObj.Get())
        obj->SetActive(true);
}

void MergeablePrize::HideNumber() {
    if (auto* obj = mergeNumberObj.Get())
        obj->SetActive(false);
}
