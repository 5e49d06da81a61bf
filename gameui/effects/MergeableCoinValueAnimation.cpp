/*
 * A popup's life runs from OnCreate, which stores its pool, through repeated loans that OnSpawn
 * opens and OnReleaseToPool closes. While it is active, the animator writes MeshAlpha and Update
 * passes that value on to the renderers. When the clip is over, ReleaseToPool goes through Release
 * to the pool, which calls back OnReleaseToPool to switch the popup off.
 */
#include "gameui/effects/MergeableCoinValueAnimation.h"

#include "platform/animation/Animator.h"
#include "platform/core/Format.h"
#include "platform/core/Log.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {
constexpr int kBaseLayer = 0;
}  // namespace

// The held material, the pool, its index and the working flag start afresh, so the copy takes its
// own coinMesh as material instead of fading the original's.
MergeableCoinValueAnimation::MergeableCoinValueAnimation(const MergeableCoinValueAnimation& other)
    : platform::Component(other),
      IPoolObject(other),
      coinValueText(other.coinValueText),
      coinMesh(other.coinMesh),
      iconDecoText(other.iconDecoText),
      animator(other.animator),
      MeshAlpha(other.MeshAlpha) {}

void MergeableCoinValueAnimation::RemapReferences(const platform::ReferenceRemapper& remap) {
    remap(coinValueText);
    remap(coinMesh);
    remap(iconDecoText);
    remap(animator);
}

void MergeableCoinValueAnimation::OnReleaseToPool() {
    _isWorking = false;
    GetGameObject().SetActive(false);
}

void MergeableCoinValueAnimation::Destroy() {
    ReleaseObjects();
    GetEngine().Destroy(GetGameObject());
}

void MergeableCoinValueAnimation::Release(IPoolObject& instance) {
    if (auto* pool = _poolRelease.Get()) {
        pool->Release(instance);
        return;
    }
    platform::Log::Error("MergeableCoinValueAnimation: no pool to release to. ObjectName: " +
                         GetGameObject().Name());
}

void MergeableCoinValueAnimation::OnCreate(IPoolRelease& poolRelease) {
    _poolRelease = platform::Ref<IPoolRelease>(&poolRelease);
    InitializeRefIfNeed();
}

// Activation comes first because OnEnable resets the fade; the working flag then lets Update end
// the loan.
void MergeableCoinValueAnimation::OnSpawn() {
    GetGameObject().SetActive(true);
    _isWorking = true;
}

void MergeableCoinValueAnimation::SetCount(int coinCount) {
    if (auto* text = coinValueText.Get())
        text->SetText(platform::FormatComposite(CoinValueFormat, coinCount));
}

void MergeableCoinValueAnimation::ReleaseToPool() {
    Release(*this);
}

// Sets the field as well as the renderers, otherwise the next Update would bring back the faded
// value of the previous loan.
void MergeableCoinValueAnimation::ResetAnimation() {
    MeshAlpha = 1.0f;
    Animation_SetIconAlpha(1.0f);
}

// The material is the gate for both: without it the icon keeps its alpha too.
void MergeableCoinValueAnimation::Animation_SetIconAlpha(float alpha) {
    platform::MeshRenderer* material = _material.Get();
    if (material == nullptr)
        return;
    material->SetAlpha(alpha);
    if (auto* icon = iconDecoText.Get())
        icon->SetColor(icon->GetColor().WithAlpha(alpha));
}

void MergeableCoinValueAnimation::InitializeRefIfNeed() {
    if (!_material)
        _material = coinMesh;
}

void MergeableCoinValueAnimation::ReleaseObjects() {
    _material.Reset();
}

void MergeableCoinValueAnimation::Awake() {
    // The callback only stores the value; the renderers get it in Update. It captures `this`, so
    // it is tied to this very popup.
    if (auto* a = animator.Get())
        a->BindFloat(MeshAlphaBinding, [this](float alpha) { MeshAlpha = alpha; });
    else
        platform::Log::Error("MergeableCoinValueAnimation: no animator. ObjectName: " +
                             GetGameObject().Name());
}

void MergeableCoinValueAnimation::OnEnable() {
    InitializeRefIfNeed();
    ResetAnimation();
}

void MergeableCoinValueAnimation::Update() {
    Animation_SetIconAlpha(MeshAlpha);
    const platform::Animator* a = animator.Get();
    // Normalised time counts clip lengths: 0.98 keeps the popup, 1.01 returns it. The working flag
    // keeps a popup that is not on loan from being returned.
    if (_isWorking && a != nullptr && a->GetCurrentAnimatorStateInfo(kBaseLayer).normalizedTime >= 1.0f)
        ReleaseToPool();
}

void MergeableCoinValueAnimation::OnDestroy() {
    _isWorking = false;
    ReleaseObjects();
}
