#include "content/scene/PlayArea.h"

#include <cmath>
#include <string>

#include "content/machine/Machine.h"
#include "game/CoinSlotPositions.h"
#include "game/TapCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Transform.h"

namespace content {

namespace {

using namespace play_area;
using platform::Vector3;

constexpr int kTapLayerIndex = 9;
// Machine space: the camera above and in front of the machine, looking down at the board, so that a
// 9:16 screen shows the back wall at the top, the board in its upper half and the tray below it.
const Vector3 kCameraPosition{0.0f, 5.5f, 5.2f};
const Vector3 kCameraEuler{52.0f, 180.0f, 0.0f};
constexpr float kCameraFieldOfView = 48.0f;
// The tap plane reaches from behind the back wall to past the tray, a little wider than the machine.
constexpr float kTapBackZ = -1.7f;
constexpr float kTapFrontZ = 3.9f;
constexpr float kTapWidth = 3.2f;
constexpr float kTapThickness = 0.02f;

// The tray's look: a plate parallel to the tap plane, below the anchors by more than the largest coin's
// radius, since a coin stands upright in its slot.
const platform::Color kTrayColor{0.30f, 0.34f, 0.48f, 1.0f};
constexpr float kTrayMargin = 0.22f;
constexpr float kTrayPlateDrop = 0.18f;
constexpr float kLookThickness = 0.01f;
// Each slot's place on the plate: a pale ring round a dark hollow, under where its coin stands and
// wider than the largest coin's radius, so that a player sees where a bought coin goes and where a
// coin dragged back lands.
const platform::Color kSlotRingColor{0.62f, 0.68f, 0.86f, 1.0f};
const platform::Color kSlotHollowColor{0.16f, 0.18f, 0.28f, 1.0f};
constexpr float kSlotRingRadius = 0.175f;
constexpr float kSlotHollowRadius = 0.145f;
constexpr float kSlotMarkThickness = 0.004f;

platform::MeshRenderer& AddLook(platform::GameObject& object, platform::MeshPtr mesh,
                                const platform::Color& color) {
    auto& look = object.AddComponent<platform::MeshRenderer>();
    look.SetMesh(std::move(mesh));
    look.SetColor(color);
    look.SetCastShadows(false);
    return look;
}

int TapLayer(platform::PhysicsWorld& world) {
    int layer = platform::Layers::NameToLayer(kTapLayerName);
    if (layer < 0) {
        platform::Layers::Define(kTapLayerIndex, kTapLayerName);
        layer = platform::Layers::NameToLayer(kTapLayerName);
    }
    for (int other = 0; other < platform::Layers::kCount; ++other)
        world.SetLayerCollision(layer, other, false);
    return layer;
}

}  // namespace

float TapPlaneHeight(float z) {
    return machine::kDropLineY + (z - machine::kBoardFrontZ) * kTapSlope;
}

PlayArea BuildPlayArea(platform::Engine& engine, const Machine& machine) {
    PlayArea area;
    platform::Transform& space = machine.root->GetTransform();
    platform::Transform* parent = space.Parent();

    platform::GameObject& cameraObject = engine.CreateObject("Main Camera", parent);
    cameraObject.GetTransform().SetPosition(space.TransformPoint(kCameraPosition));
    cameraObject.GetTransform().SetRotation(space.Rotation() * platform::Euler(kCameraEuler));
    auto& camera = cameraObject.AddComponent<platform::Camera>();
    camera.SetMain(true);
    camera.SetFieldOfView(kCameraFieldOfView);
    camera.SetBackgroundColor({0.12f, 0.14f, 0.22f, 1.0f});
    area.camera = platform::MakeRef(&camera);

    platform::GameObject& tray = engine.CreateObject("CoinSlotPositions", &space);
    auto& slots = tray.AddComponent<CoinSlotPositions>();
    slots.coinScaling = kCoinScaling;
    for (int row = 0; row < kSlotRows; ++row) {
        for (int column = 0; column < kSlotColumns; ++column) {
            const int index = row * kSlotColumns + column;
            platform::GameObject& anchor =
                engine.CreateObject("Slot_" + std::to_string(index), &tray.GetTransform());
            const float z = kSlotRowZ[row];
            anchor.GetTransform().SetLocalPosition(
                {kSlotFirstX + kSlotSpacingX * static_cast<float>(column), TapPlaneHeight(z), z});
            slots.positions.push_back(platform::MakeRef(&anchor.GetTransform()));
        }
    }
    {
        const float width = kSlotSpacingX * static_cast<float>(kSlotColumns - 1) + 2.0f * kTrayMargin;
        const float depth = (kSlotRowZ[kSlotRows - 1] - kSlotRowZ[0]) + 2.0f * kTrayMargin;
        const float middleZ = (kSlotRowZ[0] + kSlotRowZ[kSlotRows - 1]) * 0.5f;
        platform::GameObject& plate = engine.CreateObject("TrayPlate", &tray.GetTransform());
        plate.GetTransform().SetLocalPosition({kSlotFirstX + (width - 2.0f * kTrayMargin) * 0.5f,
                                               TapPlaneHeight(middleZ) - kTrayPlateDrop, middleZ});
        plate.GetTransform().SetLocalRotation(
            platform::Euler({-std::atan(kTapSlope) * platform::kRad2Deg, 0.0f, 0.0f}));
        AddLook(plate,
                platform::Primitives::Box({width, kLookThickness, depth / std::cos(std::atan(kTapSlope))}),
                kTrayColor);
        // The marks lie on the plate's top, in the plate's own (tilted) space.
        const platform::Vector3 plateAt = plate.GetTransform().LocalPosition();
        const auto ring = platform::Primitives::Cylinder(kSlotRingRadius, kSlotMarkThickness, 32);
        const auto hollow = platform::Primitives::Cylinder(kSlotHollowRadius, kSlotMarkThickness, 32);
        for (std::size_t i = 0; i < slots.positions.size(); ++i) {
            const platform::Vector3 anchor = slots.positions[i]->LocalPosition();
            const float along = (anchor.z - plateAt.z) / std::cos(std::atan(kTapSlope));
            platform::GameObject& mark =
                engine.CreateObject("SlotMark_" + std::to_string(i), &plate.GetTransform());
            mark.GetTransform().SetLocalPosition(
                {anchor.x - plateAt.x, (kLookThickness + kSlotMarkThickness) * 0.5f, along});
            AddLook(mark, ring, kSlotRingColor);
            platform::GameObject& inner = engine.CreateObject("Hollow", &mark.GetTransform());
            inner.GetTransform().SetLocalPosition({0.0f, kSlotMarkThickness * 0.5f, 0.0f});
            AddLook(inner, hollow, kSlotHollowColor);
        }
    }
    area.slotPositions = platform::MakeRef(&slots);

    platform::GameObject& tapObject = engine.CreateObject("TapCollider", &space);
    tapObject.SetLayer(TapLayer(platform::PhysicsWorld::Attach(engine)));
    const float tilt = std::atan(kTapSlope);
    const float middleZ = (kTapBackZ + kTapFrontZ) * 0.5f;
    // The box's centre sits half its thickness below the plane, along the plane's normal.
    const Vector3 normal{0.0f, std::cos(tilt), -std::sin(tilt)};
    tapObject.GetTransform().SetLocalPosition(Vector3(0.0f, TapPlaneHeight(middleZ), middleZ) -
                                              normal * (kTapThickness * 0.5f));
    tapObject.GetTransform().SetLocalRotation(platform::Euler({-tilt * platform::kRad2Deg, 0.0f, 0.0f}));
    auto& box = tapObject.AddComponent<platform::BoxCollider>();
    box.SetIsTrigger(true);
    box.SetSize({kTapWidth, kTapThickness, (kTapFrontZ - kTapBackZ) / std::cos(tilt)});
    area.tapCollider = platform::MakeRef(&tapObject.AddComponent<TapCollider>());
    return area;
}

}  // namespace content
