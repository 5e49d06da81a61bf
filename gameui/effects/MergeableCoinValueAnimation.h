#pragma once
// One "+{0}" coin-value popup: it plays its authored clip once from the start each time it is lent,
// copies the clip-driven MeshAlpha into its coin mesh's colour and the optional icon text, and goes
// back to its pool in the first frame that sees the clip's normalised time at 1. The clip must not
// move the popup's root: the pool places the root after activation.

#include <string>

#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "prizes/IPoolObject.h"

namespace platform {
class Animator;
class MeshRenderer;
class TextMesh;
}  // namespace platform

class MergeableCoinValueAnimation : public platform::Component, public IPoolObject, public IPoolRelease {
public:
    static constexpr const char* CoinValueFormat = "+{0}";
    // Name of the clip's float track that drives MeshAlpha.
    static constexpr const char* MeshAlphaBinding = "MeshAlpha";

    MergeableCoinValueAnimation() = default;
    // Copies the authored references and settings; the copy belongs to no pool yet.
    MergeableCoinValueAnimation(const MergeableCoinValueAnimation& other);
    PLATFORM_COPYABLE_COMPONENT(MergeableCoinValueAnimation)
    void RemapReferences(const platform::ReferenceRemapper& remap) override;

    // --- IPoolObject ---
    int PoolIndex() const override { return _poolIndex; }
    void SetPoolIndex(int index) override { _poolIndex = index; }
    // Not working, then deactivated.
    void OnReleaseToPool() override;
    // Drops the material, then destroys the popup's object.
    void Destroy() override;

    // --- IPoolRelease: forwards to the popup's pool ---
    void Release(IPoolObject& instance) override;

    // The pool that lends this popup; kept for the popup's life.
    void OnCreate(IPoolRelease& poolRelease);
    void OnPop() {}
    // Activates the object (the clip restarts, the fade goes back to 1), then working.
    void OnSpawn();
    // The count label reads "+{count}".
    void SetCount(int coinCount);
    // Goes back to the pool it came from.
    void ReleaseToPool();
    void ResetAnimation();
    // Keeps the mesh colour's rgb and sets its alpha, then the icon text's; nothing without a material.
    void Animation_SetIconAlpha(float alpha);
    // Takes the coin mesh as this popup's own material when none is held yet.
    void InitializeRefIfNeed();
    void ReleaseObjects();

    bool IsWorking() const { return _isWorking; }
    bool HasMaterial() const { return static_cast<bool>(_material); }

    // Shows the count.
    platform::Ref<platform::TextMesh> coinValueText;
    // The coin mesh whose colour alpha fades.
    platform::Ref<platform::MeshRenderer> coinMesh;
    // Optional decoration that fades with the mesh.
    platform::Ref<platform::TextMesh> iconDecoText;
    // Plays the popup clip from its default state.
    platform::Ref<platform::Animator> animator;
    // The fade value that the clip animates, 0..1.
    float MeshAlpha = 1.0f;

protected:
    // Binds MeshAlpha to the clip's float track.
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    int _poolIndex = 0;
    platform::Ref<IPoolRelease> _poolRelease;
    // Every renderer holds its own colour, so the coin mesh itself is this popup's material copy.
    platform::Ref<platform::MeshRenderer> _material;
    bool _isWorking = false;
};
