#pragma once
// A coin of one tier: the index of its template in the coin pool is its tier. It shows its tier
// number (tier + 1) in a slot, pops in when it is the result of a merge, and is highlighted while a
// coin that could merge with it is dragged.

#include "prizes/IMergePopAnimation.h"
#include "prizes/IMergeableEffect.h"
#include "prizes/MovableObject.h"

namespace platform {
class GameObject;
class TextMesh;
}  // namespace platform

class MergeablePrize : public MovableObject {
public:
    MergeablePrize() = default;
    PLATFORM_COPYABLE_COMPONENT(MergeablePrize)
    void RemapReferences(const platform::ReferenceRemapper& remap) override;

    // Hides the number, then goes back to the pool.
    void OnReleaseToPool() override;
    // Finds the pop and the highlight on the coin's own object.
    void OnCreate(IPoolRelease& poolRelease) override;
    // Cancels a running pop.
    void ScaleForGame() override;
    // Euler (90, 0, 0).
    void RotateForGame() override;
    // Hands the slot scale to the highlight.
    void ScaleForSlot(float slotScale) override;
    // Identity.
    void RotateForSlot() override;
    // Kills the highlight, then starts the life.
    void OnSpawn(const platform::Ref<IMovableResult>& movableResult) override;

    // The coin made by a merge: scale zero, number shown, the pop grows it to the slot size.
    void OnMerge(float slotScale);
    void OnStartDragMergeable();
    void OnEndDragMergeable();
    // The label shows `number` in decimal digits.
    void SetNumber(int number);
    void ShowNumber();
    void HideNumber();

    // The object that shows the tier number: shown in slots, hidden on the board and in the pool.
    platform::Ref<platform::GameObject> mergeNumberObj;
    // The label inside it.
    platform::Ref<platform::TextMesh> numberText;

private:
    platform::Ref<IMergePopAnimation> _mergePopAnimation;
    platform::Ref<IMergeableEffect> _mergeableEffect;
};
