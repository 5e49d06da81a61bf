#include "content/effects/PayoutEffects.h"

#include "content/effects/EffectAnimations.h"
#include "content/machine/Machine.h"
#include "content/prizes/PrizeTemplates.h"
#include "foundation/animation/AnimCallbackEvent.h"
#include "foundation/billboard/Billboard.h"
#include "gameui/effects/ChestCoinBonusEffect.h"
#include "gameui/effects/CoinValuePopupStacking.h"
#include "gameui/effects/GetCoinEffect.h"
#include "gameui/effects/MergeableCoinValueAnimation.h"
#include "gameui/effects/MergeableCoinValueAnimationPool.h"
#include "gameui/effects/OneShotParticlePool.h"
#include "gameui/effects/OverlayCamera.h"
#include "gameui/effects/PrizeReflectionDirectionalLight.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "prizes/BonusCoinSpawner.h"
#include "prizes/CoinShower.h"

using platform::Color;
using platform::Engine;
using platform::GameObject;
using platform::Transform;
using platform::Vector3;

namespace content {

namespace {

// Popups made at set-up: payouts overlap for one clip (1.2 s) each, and a full board (300 coins
// pushed over the front edge by the pusher's strokes) was measured at 30 overlapping; room to spare.
constexpr int kPrewarmedPopups = 48;
const Color kPopupGold{1.0f, 0.82f, 0.2f, 1.0f};
const Color kPopupText{1.0f, 0.97f, 0.85f, 1.0f};
// World units.
constexpr float kPopupCoinRadius = 0.07f;
constexpr float kPopupTextSize = 0.16f;
// Across the popup's body: the coin's centre and left edge, where the count starts, and the width of a
// character of the count, on the mean of two or more ("+" is 0.84 of the text size, a digit 0.64).
constexpr float kPopupCoinX = -0.13f;
constexpr float kPopupCoinLeft = kPopupCoinX - kPopupCoinRadius;
constexpr float kPopupCountLeft = 0.05f;
constexpr float kPopupCharacterWidth = kPopupTextSize * 0.75f;
constexpr int kPopupLayerIndex = 10;
constexpr const char* kPopupLayerName = "CoinValuePopup";
// Drawn after the main camera.
constexpr float kPopupCameraDepth = 1.0f;
// The chest shown by the chest effect, over the prize's own size.
constexpr float kChestEffectScale = 1.15f;

GetCoinEffect& BuildGetCoinEffect(Engine& engine, Transform& under) {
    auto& effect = engine.CreateObject("GetCoinEffect", &under).AddComponent<GetCoinEffect>();
    effect.moveDduration = effects::kFlightDuration;
    effect.movingCurve = FlightMovingCurve();
    effect.scalingCurve = FlightScalingCurve();
    effect.startPointDirection = effects::kFlightStartDirection;
    effect.endPointDirection = effects::kFlightEndDirection;
    return effect;
}

// The template: the root holds the animator and the popup; the clip moves only the child "Body",
// which turns toward the camera and carries a small coin, the count and a star.
MergeableCoinValueAnimation& BuildPopupTemplate(Engine& engine, Transform& pool) {
    GameObject& root = engine.CreateObject("CoinValuePopup", &pool);
    auto& animator = root.AddComponent<platform::Animator>();
    animator.AddState("Popup", CoinValuePopupClip());
    auto& popup = root.AddComponent<MergeableCoinValueAnimation>();
    popup.animator = platform::MakeRef(&animator);

    GameObject& body = engine.CreateObject(effects::kPopupBodyPath, &root.GetTransform());
    body.AddComponent<Billboard>();
    auto& stacking = root.AddComponent<CoinValuePopupStacking>();
    stacking.body = platform::MakeRef(&body.GetTransform());
    GameObject& coin = engine.CreateObject("Coin", &body.GetTransform());
    coin.GetTransform().SetLocalPosition(Vector3(kPopupCoinX, 0.0f, 0.0f));
    coin.GetTransform().SetLocalEulerAngles(Vector3(90.0f, 0.0f, 0.0f));
    auto& mesh = coin.AddComponent<platform::MeshRenderer>();
    mesh.SetMesh(platform::Primitives::Cylinder(kPopupCoinRadius, 0.02f));
    mesh.SetColor(kPopupGold);
    mesh.SetCastShadows(false);
    popup.coinMesh = platform::MakeRef(&mesh);

    GameObject& count = engine.CreateObject("Count", &body.GetTransform());
    count.GetTransform().SetLocalPosition(Vector3(kPopupCountLeft, 0.0f, 0.0f));
    auto& countText = count.AddComponent<platform::TextMesh>();
    countText.SetCharacterSize(kPopupTextSize);
    countText.SetColor(kPopupText);
    countText.SetAnchor(platform::TextAnchor::MiddleLeft);
    popup.coinValueText = platform::MakeRef(&countText);
    stacking.count = platform::MakeRef(&countText);
    stacking.left = kPopupCoinLeft;
    stacking.textLeft = kPopupCountLeft;
    stacking.characterWidth = kPopupCharacterWidth;
    stacking.height = kPopupTextSize;
    stacking.peakScale = effects::kPopupPeakScale;
    stacking.rise = CoinValuePopupRiseCurve();

    GameObject& icon = engine.CreateObject("Icon", &body.GetTransform());
    icon.GetTransform().SetLocalPosition(Vector3(kPopupCoinX, 0.0f, -0.02f));
    auto& iconText = icon.AddComponent<platform::TextMesh>();
    iconText.SetText("\u2605");
    iconText.SetCharacterSize(kPopupTextSize * 0.6f);
    iconText.SetColor(Color{0.75f, 0.45f, 0.05f, 1.0f});
    popup.iconDecoText = platform::MakeRef(&iconText);
    root.SetLayerRecursively(PopupLayer(engine));
    return popup;
}

MergeableCoinValueAnimationPool& BuildPopupPool(Engine& engine, const Machine& machine, Transform& under) {
    GameObject& object = engine.CreateObject("CoinValuePopups", &under);
    object.GetTransform().SetPosition(machine.root->GetTransform().TransformPoint(
        Vector3(0.0f, 0.0f, machine::kBoardFrontZ + effects::kPopupPoolFrontOffset)));
    // The template is made inside the inactive pool object, so that nothing of it runs before set-up.
    object.SetActive(false);
    auto& pool = object.AddComponent<MergeableCoinValueAnimationPool>();
    pool.resource = platform::MakeRef(&BuildPopupTemplate(engine, object.GetTransform()));
    pool.prewarmCount = kPrewarmedPopups;
    object.SetActive(true);
    return pool;
}

// The effect stays on an always-active object; the animator, its event receiver and the particles
// sit below it, hidden between plays.
ChestCoinBonusEffect& BuildChestEffect(Engine& engine, const Machine& machine, Transform& under) {
    GameObject& object = engine.CreateObject("ChestCoinBonusEffect", &under);
    object.GetTransform().SetPosition(
        machine.root->GetTransform().TransformPoint(effects::kChestEffectPosition));
    object.SetActive(false);
    auto& effect = object.AddComponent<ChestCoinBonusEffect>();

    GameObject& animated = engine.CreateObject("ChestAnimator", &object.GetTransform());
    auto& animator = animated.AddComponent<platform::Animator>();
    animator.AddState("ChestBonus", ChestBonusClip());
    effect.animator = platform::MakeRef(&animator);
    effect.animCallbackEvent = platform::MakeRef(&animated.AddComponent<AnimCallbackEvent>());

    GameObject& model = engine.CreateObject(effects::kChestModelPath, &animated.GetTransform());
    model.GetTransform().SetLocalScale(Vector3(0.0f));
    // The chest's own look, a little larger than the prize, turned to the player.
    GameObject& chest = engine.CreateObject("Chest", &model.GetTransform());
    chest.GetTransform().SetLocalScale(Vector3(kChestEffectScale));
    chest.GetTransform().SetLocalEulerAngles(Vector3(-15.0f, 0.0f, 0.0f));
    for (platform::MeshRenderer* part : AddChestLook(engine, chest))
        part->SetCastShadows(false);

    GameObject& sparkles = engine.CreateObject(effects::kChestParticlesPath, &animated.GetTransform());
    auto& particles = sparkles.AddComponent<platform::ParticleSystem>();
    ConfigureChestSparkles(particles);
    effect.ps = platform::MakeRef(&particles);
    object.SetActive(true);
    return effect;
}

OneShotParticlePool& BuildDollerFlow(Engine& engine, Transform& under) {
    GameObject& object = engine.CreateObject("DollerFlow", &under);
    object.SetActive(false);
    auto& pool = object.AddComponent<OneShotParticlePool>();
    pool.MaxParticleCount = effects::kDollerFlowSlots;
    GameObject& confetti = engine.CreateObject("Confetti", &object.GetTransform());
    auto& particles = confetti.AddComponent<platform::ParticleSystem>();
    ConfigureConfetti(particles);
    pool._particleSystem = platform::MakeRef(&particles);
    object.SetActive(true);
    return pool;
}

// A spawner object over the machine with its spawn box; `T` is the bonus spawner or the coin shower.
template <class T>
T& BuildSpawner(Engine& engine, const Machine& machine, const char* name) {
    GameObject& object = engine.CreateObject(name, &machine.root->GetTransform());
    object.SetActive(false);
    auto& box = object.AddComponent<platform::BoxCollider>();
    box.SetCenter(effects::kSpawnBoxCenter);
    box.SetSize(effects::kSpawnBoxSize);
    box.SetIsTrigger(true);
    auto& spawner = object.AddComponent<T>();
    spawner.spawnArea = platform::MakeRef(&box);
    object.SetActive(true);
    return spawner;
}

}  // namespace

PayoutEffects BuildPayoutEffects(Engine& engine, const Machine& machine, Transform* parent) {
    GameObject& root = engine.CreateObject("PayoutEffects", parent);
    Transform& under = root.GetTransform();
    PayoutEffects built;
    built.getCoinEffect = platform::MakeRef(&BuildGetCoinEffect(engine, under));
    built.coinValuePopups = platform::MakeRef(&BuildPopupPool(engine, machine, under));
    built.chestCoinBonusEffect = platform::MakeRef(&BuildChestEffect(engine, machine, under));
    built.dollerFlow = platform::MakeRef(&BuildDollerFlow(engine, under));
    built.bonusCoinSpawner =
        platform::MakeRef(&BuildSpawner<BonusCoinSpawner>(engine, machine, "BonusCoinSpawner"));
    built.coinShower = platform::MakeRef(&BuildSpawner<CoinShower>(engine, machine, "CoinShower"));
    return built;
}

int PopupLayer(Engine& engine) {
    return platform::Layers::FindOrDefine(engine, kPopupLayerIndex, kPopupLayerName);
}

OverlayCamera& BuildPopupCamera(Engine& engine, platform::Camera& main) {
    const unsigned popups = 1u << static_cast<unsigned>(PopupLayer(engine));
    main.SetCullingMask(main.CullingMask() & ~popups);
    GameObject& object = engine.CreateObject("PopupCamera", &main.GetTransform());
    auto& camera = object.AddComponent<platform::Camera>();
    camera.SetCullingMask(popups);
    camera.SetDepth(main.Depth() + kPopupCameraDepth);
    auto& overlay = object.AddComponent<OverlayCamera>();
    overlay.source = platform::MakeRef(&main);
    return overlay;
}

PrizeReflectionDirectionalLight& BuildPrizeGlintLight(Engine& engine, Transform* parent) {
    GameObject& object = engine.CreateObject("PrizeReflectionLight", parent);
    object.SetActive(false);
    auto& light = object.AddComponent<platform::Light>();
    light.SetShadows(false);
    // The glint is for the prizes and coins: the machine, the board and the tray keep their light.
    light.SetCullingMask(1u << static_cast<unsigned>(PrizeLayer(engine)));
    auto& glint = object.AddComponent<PrizeReflectionDirectionalLight>();
    glint.intensityCurve = GlintIntensityCurve();
    object.SetActive(true);
    return glint;
}

}  // namespace content
