#include "content/prizes/PrizeTemplates.h"

#include <cstdio>
#include <string>

#include "gameui/effects/MergePopAnimation.h"
#include "gameui/effects/MergeableEffect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "prizes/MergeablePrizeBasic.h"
#include "prizes/MovableBasicGiveCoins.h"
#include "prizes/MovableChest.h"
#include "prizes/OutOfAreaChecker.h"

using platform::Color;
using platform::Engine;
using platform::GameObject;
using platform::Transform;
using platform::Vector3;

namespace content {

namespace {

constexpr int kPrizeLayerIndex = 8;
constexpr const char* kPrizeLayerName = "PrizeObject";
// The highlight disc is this much wider than its coin.
constexpr float kHighlightWidening = 1.3f;
// Height of the printed numbers above their face, world units: clear of the face's depth.
constexpr float kFacePrintLift = 0.0015f;
// The slot number is drawn this much larger than the face prints (line height over the radius).
constexpr float kSlotNumberSize = 1.2f;
// Local turns of the labels on the two faces: read upright from the player's side of the machine
// (the camera's right is world -x, its up leans toward world -z) with the coin flat, and again with
// the coin flipped over. The top one also reads upright in the slot look, Euler (90, 0, 0).
const Vector3 kTopFaceEuler{90.0f, 180.0f, 0.0f};
const Vector3 kBottomFaceEuler{-90.0f, 180.0f, 0.0f};

// Dark ink on light coins, light ink on dark ones.
Color LabelInk(const Color& coin) {
    const float luminance = 0.299f * coin.r + 0.587f * coin.g + 0.114f * coin.b;
    return luminance > 0.4f ? Color::Black() : Color{0.95f, 0.95f, 0.95f, 1.0f};
}

GameObject& AddFacePrint(Engine& engine, GameObject& coin, const char* name, float y, const Vector3& euler,
                         const std::string& text, float size, const Color& ink) {
    GameObject& print = engine.CreateObject(name, &coin.GetTransform());
    print.SetLayer(coin.Layer());
    print.GetTransform().SetLocalPosition(Vector3(0.0f, y, 0.0f));
    print.GetTransform().SetLocalEulerAngles(euler);
    auto& label = print.AddComponent<platform::TextMesh>();
    label.SetText(text);
    label.SetCharacterSize(size);
    label.SetColor(ink);
    return print;
}

platform::MeshRenderer& AddLook(GameObject& object, platform::MeshPtr mesh, const Color& color) {
    auto& renderer = object.AddComponent<platform::MeshRenderer>();
    renderer.SetMesh(std::move(mesh));
    renderer.SetColor(color);
    return renderer;
}

platform::Rigidbody& AddBody(GameObject& object, float mass) {
    auto& body = object.AddComponent<platform::Rigidbody>();
    body.SetMass(mass);
    return body;
}

// The parts every prize template carries: its layer, body, checker, name, colliders and renderers.
template <class TPrize>
TPrize& AddPrize(GameObject& object, const std::string& name, float mass) {
    object.SetLayer(PrizeLayer());
    AddBody(object, mass);
    object.AddComponent<OutOfAreaChecker>();
    auto& prize = object.AddComponent<TPrize>();
    prize.PrizeName = name;
    return prize;
}

MovableObject& BuildChest(Engine& engine, Transform* parent) {
    GameObject& chest = engine.CreateObject(kChestName, parent);
    auto& prize = AddPrize<MovableChest>(chest, kChestName, 3.0f);
    const Vector3 size(0.32f, 0.22f, 0.22f);
    auto& box = chest.AddComponent<platform::BoxCollider>();
    box.SetSize(size);
    prize.colliders = {platform::MakeRef(&box)};
    prize.meshRenderer = {platform::MakeRef(
        &AddLook(chest, platform::Primitives::Box(size), Color{0.55f, 0.33f, 0.14f, 1.0f}))};
    return prize;
}

// A duck: a box body with its head on a child object, so that one of its colliders is not on the
// prize's own object.
MovableObject& BuildDuck(Engine& engine, Transform* parent) {
    GameObject& duck = engine.CreateObject(kDuckName, parent);
    auto& prize = AddPrize<MovableBasicGiveCoins>(duck, kDuckName, 0.8f);
    prize.getCoin = kDuckCoins;
    const Color yellow{1.0f, 0.85f, 0.1f, 1.0f};
    const Vector3 bodySize(0.16f, 0.12f, 0.2f);
    auto& body = duck.AddComponent<platform::BoxCollider>();
    body.SetSize(bodySize);

    GameObject& head = engine.CreateObject("Head", &duck.GetTransform());
    head.SetLayer(PrizeLayer());
    head.GetTransform().SetLocalPosition(Vector3(0.0f, 0.09f, 0.06f));
    auto& headCollider = head.AddComponent<platform::SphereCollider>();
    headCollider.SetRadius(0.055f);

    prize.colliders = {platform::MakeRef(&body), platform::MakeRef(&headCollider)};
    prize.meshRenderer = {platform::MakeRef(&AddLook(duck, platform::Primitives::Box(bodySize), yellow)),
                          platform::MakeRef(&AddLook(head, platform::Primitives::Sphere(0.055f), yellow))};
    return prize;
}

MovableObject& BuildGoldBar(Engine& engine, Transform* parent) {
    GameObject& bar = engine.CreateObject(kGoldBarName, parent);
    auto& prize = AddPrize<MovableBasicGiveCoins>(bar, kGoldBarName, 1.5f);
    prize.getCoin = kGoldBarCoins;
    const Vector3 size(0.24f, 0.07f, 0.11f);
    auto& box = bar.AddComponent<platform::BoxCollider>();
    box.SetSize(size);
    prize.colliders = {platform::MakeRef(&box)};
    prize.meshRenderer = {
        platform::MakeRef(&AddLook(bar, platform::Primitives::Box(size), Color{1.0f, 0.78f, 0.2f, 1.0f}))};
    return prize;
}

}  // namespace

const std::array<CoinTier, kCoinTierCount>& CoinTiers() {
    static const std::array<CoinTier, kCoinTierCount> tiers = {{
        {0.090f, 0.030f, 1.0f, 10, Color{0.72f, 0.45f, 0.20f, 1.0f}},
        {0.100f, 0.031f, 1.2f, 20, Color{0.75f, 0.75f, 0.78f, 1.0f}},
        {0.110f, 0.032f, 1.4f, 40, Color{0.95f, 0.78f, 0.25f, 1.0f}},
        {0.120f, 0.033f, 1.7f, 80, Color{0.35f, 0.75f, 0.45f, 1.0f}},
        {0.130f, 0.034f, 2.0f, 160, Color{0.30f, 0.55f, 0.95f, 1.0f}},
        {0.140f, 0.035f, 2.4f, 320, Color{0.65f, 0.35f, 0.90f, 1.0f}},
        {0.150f, 0.036f, 2.8f, 640, Color{0.95f, 0.35f, 0.40f, 1.0f}},
        {0.160f, 0.037f, 3.3f, 1280, Color{0.15f, 0.15f, 0.18f, 1.0f}},
    }};
    return tiers;
}

std::string CoinPrizeName(int tier) {
    char name[16];
    std::snprintf(name, sizeof(name), "Coin_%02d", tier);
    return name;
}

int PrizeLayer() {
    const int layer = platform::Layers::NameToLayer(kPrizeLayerName);
    if (layer >= 0)
        return layer;
    platform::Layers::Define(kPrizeLayerIndex, kPrizeLayerName);
    return platform::Layers::NameToLayer(kPrizeLayerName);
}

MergeablePrize& BuildCoinTemplate(Engine& engine, Transform* parent, int tier) {
    const CoinTier& look = CoinTiers().at(static_cast<std::size_t>(tier));
    const std::string name = CoinPrizeName(tier);
    GameObject& coin = engine.CreateObject(name, parent);
    auto& prize = AddPrize<MergeablePrizeBasic>(coin, name, look.mass);
    // The coin lies flat on the board (axis up) and stands facing the camera in a slot.
    prize.scaleForGame = Vector3(1.0f);
    prize.scaleForSlot = Vector3(1.0f);
    prize.rotationForGame = Vector3(0.0f);
    prize.rotationForSlot = Vector3(90.0f, 0.0f, 0.0f);
    prize.rewardCoin = look.rewardCoin;

    auto& cylinder = coin.AddComponent<platform::CylinderCollider>();
    cylinder.SetRadius(look.radius);
    cylinder.SetHeight(look.height);
    prize.colliders = {platform::MakeRef(&cylinder)};
    prize.meshRenderer = {platform::MakeRef(
        &AddLook(coin, platform::Primitives::Cylinder(look.radius, look.height), look.color))};

    auto& trail = coin.AddComponent<platform::TrailRenderer>();
    trail.SetWidth(look.radius);
    trail.SetColor(look.color.WithAlpha(0.6f));
    prize.trailRenderer = platform::MakeRef(&trail);

    // The pop ends at the slot look, scaled by the slot.
    auto& pop = coin.AddComponent<MergePopAnimation>();
    pop.startScale = Vector3(0.0f);
    pop.endScale = prize.scaleForSlot;

    GameObject& highlight = engine.CreateObject("Highlight", &coin.GetTransform());
    highlight.SetLayer(coin.Layer());
    AddLook(highlight, platform::Primitives::Cylinder(look.radius * kHighlightWidening, look.height * 0.5f),
            Color{1.0f, 0.95f, 0.4f, 0.7f})
        .SetCastShadows(false);
    auto& effect = coin.AddComponent<MergeableEffect>();
    effect.scalingBody = platform::MakeRef(&highlight.GetTransform());
    effect.startScale = Vector3(0.0f);
    effect.endScale = Vector3(1.0f);

    // Both faces carry the tier number, as a struck coin does, so that the tiers can be told apart on
    // the board, where the slot number is hidden.
    const std::string tierNumber = std::to_string(tier + 1);
    const Color ink = LabelInk(look.color);
    AddFacePrint(engine, coin, "FaceTop", look.height * 0.5f + kFacePrintLift, kTopFaceEuler, tierNumber,
                 look.radius, ink);
    AddFacePrint(engine, coin, "FaceBottom", -(look.height * 0.5f + kFacePrintLift), kBottomFaceEuler,
                 tierNumber, look.radius, ink);

    // The slot number lies on the upper face, which faces the camera in the slot look.
    GameObject& number = AddFacePrint(engine, coin, "MergeNumber", look.height * 0.5f + 2.0f * kFacePrintLift,
                                      kTopFaceEuler, "", look.radius * kSlotNumberSize, ink);
    auto& label = *number.GetComponent<platform::TextMesh>();
    number.SetActive(false);
    prize.mergeNumberObj = platform::MakeRef(&number);
    prize.numberText = platform::MakeRef(&label);
    return prize;
}

PrizeTemplates BuildPrizeTemplates(Engine& engine, Transform* parent) {
    PrizeTemplates templates;
    GameObject& holder = engine.CreateObject("PrizeTemplates", parent);
    holder.SetActive(false);
    templates.holder = platform::MakeRef(&holder);
    Transform* under = &holder.GetTransform();
    for (int tier = 0; tier < kCoinTierCount; ++tier)
        templates.coins.push_back(platform::MakeRef(&BuildCoinTemplate(engine, under, tier)));
    templates.prizes = {platform::MakeRef(&BuildChest(engine, under)),
                        platform::MakeRef(&BuildDuck(engine, under)),
                        platform::MakeRef(&BuildGoldBar(engine, under))};
    return templates;
}

}  // namespace content
