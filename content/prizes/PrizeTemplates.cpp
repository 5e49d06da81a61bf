#include "content/prizes/PrizeTemplates.h"

#include <cstdio>
#include <string>

#include "content/machine/Machine.h"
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

// The highlight disc is this much wider than its coin.
constexpr float kHighlightWidening = 1.3f;
// Height of the printed numbers above their face, world units: clear of the face's depth.
constexpr float kFacePrintLift = 0.0015f;
// Line height of the printed tier numbers over the coin's radius: a digit stands about two thirds
// of the face's height, to be read across the board at the window's size, and stays on its face.
constexpr float kFacePrintSize = 1.8f;
// The slot number over the face print's size (it lies on the same face, just above it).
constexpr float kSlotNumberSize = 1.0f;
// Local turns of the labels on the two faces: read upright from the player's side of the machine
// (the camera's right is world -x, its up leans toward world -z) with the coin flat, and again with
// the coin flipped over. The top one also reads upright in the slot look, Euler (90, 0, 0).
const Vector3 kTopFaceEuler{90.0f, 180.0f, 0.0f};
const Vector3 kBottomFaceEuler{-90.0f, 180.0f, 0.0f};

// The prizes' colours, apart from every coin tier's and from each other's: a red-brown chest with
// gold bands, a lemon duck with an orange beak, a deep gold ingot.
const Color kChestWood{0.50f, 0.17f, 0.09f, 1.0f};
const Color kChestLid{0.42f, 0.13f, 0.07f, 1.0f};
const Color kChestTrim{1.0f, 0.82f, 0.22f, 1.0f};
const Color kDuckYellow{1.0f, 1.0f, 0.2f, 1.0f};
const Color kDuckBeak{1.0f, 0.45f, 0.05f, 1.0f};
const Color kDuckEye{0.05f, 0.05f, 0.08f, 1.0f};
const Color kGoldBarColor{0.95f, 0.62f, 0.05f, 1.0f};
const Color kGoldBarCrown{1.0f, 0.8f, 0.3f, 1.0f};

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
    object.SetLayer(PrizeLayer(object.GetEngine()));
    AddBody(object, mass);
    object.AddComponent<OutOfAreaChecker>();
    auto& prize = object.AddComponent<TPrize>();
    prize.PrizeName = name;
    return prize;
}

// A look part: a renderer of `mesh` on a child of `parent` at `position` (parent space), turned by
// `euler` and scaled by `scale`.
platform::MeshRenderer& AddPart(Engine& engine, GameObject& parent, const char* name, platform::MeshPtr mesh,
                                const Color& color, const Vector3& position,
                                const Vector3& euler = Vector3(0.0f), const Vector3& scale = Vector3(1.0f)) {
    GameObject& part = engine.CreateObject(name, &parent.GetTransform());
    part.SetLayer(parent.Layer());
    part.GetTransform().SetLocalPosition(position);
    part.GetTransform().SetLocalEulerAngles(euler);
    part.GetTransform().SetLocalScale(scale);
    return AddLook(part, std::move(mesh), color);
}

MovableObject& BuildChest(Engine& engine, Transform* parent) {
    GameObject& chest = engine.CreateObject(kChestName, parent);
    auto& prize = AddPrize<MovableChest>(chest, kChestName, 3.0f);
    auto& box = chest.AddComponent<platform::BoxCollider>();
    box.SetSize(kChestSize);
    prize.colliders = {platform::MakeRef(&box)};
    for (platform::MeshRenderer* part : AddChestLook(engine, chest))
        prize.meshRenderer.push_back(platform::MakeRef(part));
    return prize;
}

// A duck: a round body with its head on a child object, so that one of its colliders is not on the
// prize's own object, a beak and eyes.
MovableObject& BuildDuck(Engine& engine, Transform* parent) {
    GameObject& duck = engine.CreateObject(kDuckName, parent);
    auto& prize = AddPrize<MovableBasicGiveCoins>(duck, kDuckName, 0.8f);
    prize.getCoin = kDuckCoins;
    const Vector3 bodySize(0.16f, 0.12f, 0.2f);
    auto& body = duck.AddComponent<platform::BoxCollider>();
    body.SetSize(bodySize);

    GameObject& head = engine.CreateObject("Head", &duck.GetTransform());
    head.SetLayer(PrizeLayer(engine));
    head.GetTransform().SetLocalPosition(Vector3(0.0f, 0.09f, 0.06f));
    auto& headCollider = head.AddComponent<platform::SphereCollider>();
    headCollider.SetRadius(0.055f);

    prize.colliders = {platform::MakeRef(&body), platform::MakeRef(&headCollider)};
    const auto sphere = platform::Primitives::Sphere(0.5f);
    prize.meshRenderer = {
        platform::MakeRef(&AddPart(engine, duck, "Body", sphere, kDuckYellow, Vector3(0.0f, 0.0f, -0.01f),
                                   Vector3(0.0f), bodySize * Vector3(1.05f, 1.0f, 1.05f))),
        platform::MakeRef(&AddPart(engine, duck, "Tail", sphere, kDuckYellow, Vector3(0.0f, 0.04f, -0.1f),
                                   Vector3(-30.0f, 0.0f, 0.0f), Vector3(0.06f, 0.05f, 0.07f))),
        platform::MakeRef(&AddLook(head, platform::Primitives::Sphere(0.055f), kDuckYellow)),
        platform::MakeRef(&AddPart(engine, head, "Beak", platform::Primitives::Box(Vector3(1.0f)), kDuckBeak,
                                   Vector3(0.0f, -0.01f, 0.06f), Vector3(0.0f),
                                   Vector3(0.05f, 0.018f, 0.04f)))};
    for (float side : {-1.0f, 1.0f})
        prize.meshRenderer.push_back(platform::MakeRef(
            &AddPart(engine, head, side < 0 ? "EyeLeft" : "EyeRight", sphere, kDuckEye,
                     Vector3(side * 0.03f, 0.015f, 0.042f), Vector3(0.0f), Vector3(0.016f))));
    return prize;
}

// A gold ingot: a bar with a narrower top, bright gold, a paler crown.
MovableObject& BuildGoldBar(Engine& engine, Transform* parent) {
    GameObject& bar = engine.CreateObject(kGoldBarName, parent);
    auto& prize = AddPrize<MovableBasicGiveCoins>(bar, kGoldBarName, 1.5f);
    prize.getCoin = kGoldBarCoins;
    const Vector3 size(0.24f, 0.07f, 0.11f);
    auto& box = bar.AddComponent<platform::BoxCollider>();
    box.SetSize(size);
    prize.colliders = {platform::MakeRef(&box)};
    const float baseHeight = size.y * 0.6f;
    const float crownHeight = size.y - baseHeight;
    prize.meshRenderer = {
        platform::MakeRef(&AddPart(engine, bar, "Base",
                                   platform::Primitives::Box({size.x, baseHeight, size.z}), kGoldBarColor,
                                   Vector3(0.0f, -size.y * 0.5f + baseHeight * 0.5f, 0.0f))),
        platform::MakeRef(&AddPart(engine, bar, "Crown",
                                   platform::Primitives::Box({size.x * 0.8f, crownHeight, size.z * 0.7f}),
                                   kGoldBarCrown, Vector3(0.0f, size.y * 0.5f - crownHeight * 0.5f, 0.0f)))};
    return prize;
}

}  // namespace

std::vector<platform::MeshRenderer*> AddChestLook(Engine& engine, GameObject& chest) {
    const Vector3 size = kChestSize;
    // A box body below a rounded lid (half of a cylinder lying across, the rest inside the body),
    // gold bands around both at each end, and a lock at the front.
    const float bodyHeight = size.y * 0.62f;
    const float bodyY = -size.y * 0.5f + bodyHeight * 0.5f;
    const float lidBase = -size.y * 0.5f + bodyHeight;
    const float lidRise = size.y - bodyHeight;
    const Vector3 acrossX{0.0f, 0.0f, 90.0f};
    const auto lid = platform::Primitives::Cylinder(0.5f, 1.0f, 20);
    const auto box = platform::Primitives::Box(Vector3(1.0f));
    std::vector<platform::MeshRenderer*> parts = {
        &AddPart(engine, chest, "Body", box, kChestWood, {0.0f, bodyY, 0.0f}, Vector3(0.0f),
                 {size.x, bodyHeight, size.z}),
        &AddPart(engine, chest, "Lid", lid, kChestLid, {0.0f, lidBase, 0.0f}, acrossX,
                 {lidRise * 2.0f, size.x, size.z})};
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * size.x * 0.32f;
        parts.push_back(&AddPart(engine, chest, side < 0 ? "BandLeft" : "BandRight", box, kChestTrim,
                                 {x, bodyY, 0.0f}, Vector3(0.0f),
                                 {size.x * 0.1f, bodyHeight * 1.02f, size.z * 1.03f}));
        parts.push_back(&AddPart(engine, chest, side < 0 ? "LidBandLeft" : "LidBandRight", lid, kChestTrim,
                                 {x, lidBase, 0.0f}, acrossX,
                                 {lidRise * 2.06f, size.x * 0.1f, size.z * 1.03f}));
    }
    parts.push_back(&AddPart(engine, chest, "Lock", box, kChestTrim, {0.0f, lidBase, size.z * 0.5f},
                             Vector3(0.0f), {size.x * 0.14f, size.y * 0.26f, size.z * 0.08f}));
    return parts;
}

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
    const float printSize = look.radius * kFacePrintSize;
    AddFacePrint(engine, coin, "FaceTop", look.height * 0.5f + kFacePrintLift, kTopFaceEuler, tierNumber,
                 printSize, ink);
    AddFacePrint(engine, coin, "FaceBottom", -(look.height * 0.5f + kFacePrintLift), kBottomFaceEuler,
                 tierNumber, printSize, ink);

    // The slot number lies on the upper face, which faces the camera in the slot look.
    GameObject& number = AddFacePrint(engine, coin, "MergeNumber", look.height * 0.5f + 2.0f * kFacePrintLift,
                                      kTopFaceEuler, "", printSize * kSlotNumberSize, ink);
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
