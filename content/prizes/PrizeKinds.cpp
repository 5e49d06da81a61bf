/*
 * Supplies the table of countable prize kinds, pairing each with the rule by which it fails and a
 * function that builds its model for the target display. The two model functions hang a small
 * object tree under the parent they are given and return its root; the coin stack is put together
 * from the same interface coin that other code can add by itself.
 */
#include "content/prizes/PrizeKinds.h"

#include "content/prizes/PrizeTemplates.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace content {

namespace {

using namespace platform;
using ResultCheckers::TargetBlockType;

// The chest's turn on the target display, degrees: tilted and turned to show its lid and one end.
constexpr Vector3 kChestModelEuler{-20.0f, 30.0f, 0.0f};
// The coin tiers stacked on the target display, lowest first.
constexpr int kTargetCoinTiers = 3;

GameObject& CoinStackModel(Engine& engine, Transform& parent) {
    GameObject& coins = engine.CreateObject("Coins", &parent);
    coins.GetTransform().SetLocalEulerAngles(kInterfaceCoinEuler);
    const auto& tiers = CoinTiers();
    // The step runs 1, 0, -1, which keeps the stack centred: tier 2 sits at (0.14, -0.22, 0.1),
    // tier 1 at the origin and tier 0 at (-0.14, 0.22, -0.1). The tier table must hold at least
    // three entries.
    for (int tier = kTargetCoinTiers - 1; tier >= 0; --tier) {
        const Color& c = tiers[static_cast<std::size_t>(tier)].color;
        const float step = static_cast<float>(tier) - 1.0f;
        AddInterfaceCoin(engine, coins.GetTransform(), {step * 0.14f, -step * 0.22f, step * 0.1f}, c,
                         Color{c.r * 0.8f, c.g * 0.8f, c.b * 0.8f, 1.0f});
    }
    return coins;
}

GameObject& ChestModel(Engine& engine, Transform& parent) {
    GameObject& chest = engine.CreateObject("Chest", &parent);
    chest.GetTransform().SetLocalEulerAngles(kChestModelEuler);
    // Scales by the chest's own width, so the model comes out one unit wide, like an interface
    // coin, whatever the authored size.
    chest.GetTransform().SetLocalScale(Vector3(1.0f / kChestSize.x));
    for (MeshRenderer* part : AddChestLook(engine, chest)) {
        part->SetCastShadows(false);
        part->SetReceiveShadows(false);
    }
    return chest;
}

}  // namespace

void AddInterfaceCoin(Engine& engine, Transform& parent, const Vector3& position, const Color& face,
                      const Color& rim) {
    GameObject& coin = engine.CreateObject("Coin", &parent);
    coin.GetTransform().SetLocalPosition(position);
    auto& edge = coin.AddComponent<MeshRenderer>();
    edge.SetMesh(Primitives::Cylinder(0.5f, 0.14f, 32));
    edge.SetColor(rim);
    // Narrower but 0.02 thicker than the rim, so the face stands proud of it and the two surfaces
    // never coincide.
    GameObject& top = engine.CreateObject("Face", &coin.GetTransform());
    auto& faceLook = top.AddComponent<MeshRenderer>();
    faceLook.SetMesh(Primitives::Cylinder(0.4f, 0.16f, 32));
    faceLook.SetColor(face);
    for (MeshRenderer* r : {&edge, &faceLook}) {
        r->SetCastShadows(false);
        r->SetReceiveShadows(false);
    }
}

PrizeKindTable AuthoredPrizeKinds() {
    // The models go in as functions, so making the table creates no scene objects.
    return PrizeKindTable({
        {"", TargetBlockType::None, PrizeKindFailure::OpeningCount, CoinStackModel},
        {kChestName, TargetBlockType::Chest, PrizeKindFailure::OutOfReach, ChestModel},
    });
}

}  // namespace content
