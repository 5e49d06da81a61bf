#include "content/scene/PlayArea.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/machine/Machine.h"
#include "game/CoinSlotPositions.h"
#include "game/TapCollider.h"
#include "kit/screen/CameraFitting.h"
#include "kit/screen/ScreenAspect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "platform/scene/Transform.h"
#include "platform/screen/Screen.h"

namespace content {

namespace {

using namespace play_area;
using platform::Vector3;

constexpr int kTapLayerIndex = 9;
// Machine space: the camera above and in front of the machine, looking down at the board, so that a
// 9:16 screen shows the back wall at the top, the board in its upper half and the tray below it.
const Vector3 kCameraPosition{0.0f, 5.5f, 5.2f};
const Vector3 kCameraEuler{52.0f, 180.0f, 0.0f};
// Degrees, vertical, on a 9:16 screen; a taller screen widens it so that the machine's width stays in
// view, a wider one keeps it, showing the 9:16 view whole in the middle and more of the sides.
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
// Each slot's place on the plate: a pale ring (kSlotRingRadius) round a dark hollow, so that a player
// sees where a bought coin goes and where a coin dragged back lands.
const platform::Color kSlotRingColor{0.62f, 0.68f, 0.86f, 1.0f};
const platform::Color kSlotHollowColor{0.16f, 0.18f, 0.28f, 1.0f};
constexpr float kSlotHollowRadius = 0.145f;
constexpr float kSlotMarkThickness = 0.004f;

// Keeps the portrait view, as PerspectiveResize fits it to the whole screen, inside the screen's
// safe area: shrunk until it fits there (a wider field of view) and centred on it (a lens shift), so
// that it stays beside the interface, which keeps to the safe area. The whole screen's safe area
// changes nothing.
class SafeAreaCameraFit : public platform::Component {
public:
    SafeAreaCameraFit() = default;
    PLATFORM_COPYABLE_COMPONENT(SafeAreaCameraFit)

    platform::Ref<PerspectiveResize> fit;

    void RemapReferences(const platform::ReferenceRemapper& remap) override { remap(fit); }

protected:
    // After the fitter's own LateUpdate, which sets the field of view for the whole screen.
    void LateUpdate() override {
        auto* camera = GetGameObject().GetComponent<platform::Camera>();
        const platform::Rect safe = platform::Screen::SafeArea();
        const auto width = static_cast<float>(platform::Screen::Width());
        const auto height = static_cast<float>(platform::Screen::Height());
        if (camera == nullptr || !fit || width <= 0.0f || height <= 0.0f || safe.width <= 0.0f ||
            safe.height <= 0.0f)
            return;
        // The portrait view on the whole screen: its full height on a wider screen, its full width on
        // a taller one.
        const float a = ScreenFit::kReferenceAspect;
        const platform::Vector2 portrait =
            width / height > a ? platform::Vector2(a * height, height) : platform::Vector2(width, width / a);
        const float scale = std::min({1.0f, safe.width / portrait.x, safe.height / portrait.y});
        const float halfTan = std::tan(fit->CalcFov() * 0.5f * platform::kDeg2Rad) / scale;
        camera->SetFieldOfView(2.0f * std::atan(halfTan) * platform::kRad2Deg);
        camera->SetLensShift({(safe.x + safe.width * 0.5f) / width * 2.0f - 1.0f,
                              (safe.y + safe.height * 0.5f) / height * 2.0f - 1.0f});
    }
};

platform::MeshRenderer& AddLook(platform::GameObject& object, platform::MeshPtr mesh,
                                const platform::Color& color) {
    auto& look = object.AddComponent<platform::MeshRenderer>();
    look.SetMesh(std::move(mesh));
    look.SetColor(color);
    look.SetCastShadows(false);
    return look;
}

int TapLayer(platform::Engine& engine, platform::PhysicsWorld& world) {
    const int layer = platform::Layers::FindOrDefine(engine, kTapLayerIndex, kTapLayerName);
    for (int other = 0; other < platform::Layers::kCount; ++other)
        world.SetLayerCollision(layer, other, false);
    return layer;
}

}  // namespace

float TapPlaneHeight(float z) {
    return machine::kDropLineY + (z - machine::kBoardFrontZ) * kTapSlope;
}

Vector3 SlotMarkLocalPosition(const Vector3& anchor) {
    // The plate's top: the tap plane lowered by kTrayPlateDrop, then half the plate's thickness up
    // along its normal.
    const float tilt = std::atan(kTapSlope);
    const Vector3 normal{0.0f, std::cos(tilt), -std::sin(tilt)};
    const Vector3 onTop =
        Vector3(0.0f, TapPlaneHeight(0.0f) - kTrayPlateDrop, 0.0f) + normal * (kLookThickness * 0.5f);
    const Vector3 ray = anchor - kCameraPosition;
    const float s = glm::dot(onTop - kCameraPosition, normal) / glm::dot(ray, normal);
    return kCameraPosition + ray * s;
}

platform::Vector3 SlotAnchorLocalPosition(int index) {
    const int row = index / kSlotColumns;
    const int column = index % kSlotColumns;
    const float z = kSlotRowZ[row];
    return {kSlotFirstX + kSlotSpacingX * static_cast<float>(column), TapPlaneHeight(z), z};
}

platform::Camera& BuildMainCamera(platform::Engine& engine, platform::Transform& space) {
    platform::GameObject& cameraObject = engine.CreateObject("Main Camera", space.Parent());
    cameraObject.GetTransform().SetPosition(space.TransformPoint(kCameraPosition));
    cameraObject.GetTransform().SetRotation(space.Rotation() * platform::Euler(kCameraEuler));
    auto& camera = cameraObject.AddComponent<platform::Camera>();
    camera.SetMain(true);
    camera.SetFieldOfView(kCameraFieldOfView);
    camera.SetBackgroundColor({0.12f, 0.14f, 0.22f, 1.0f});
    auto& fit = cameraObject.AddComponent<PerspectiveResize>();
    fit.fov = kCameraFieldOfView;
    fit.maxAspect = ScreenFit::kReferenceAspect;
    cameraObject.AddComponent<SafeAreaCameraFit>().fit = platform::MakeRef(&fit);
    return camera;
}

PlayArea BuildPlayArea(platform::Engine& engine, const Machine& machine) {
    PlayArea area;
    platform::Transform& space = machine.root->GetTransform();
    area.camera = platform::MakeRef(&BuildMainCamera(engine, space));

    platform::GameObject& tray = engine.CreateObject("CoinSlotPositions", &space);
    auto& slots = tray.AddComponent<CoinSlotPositions>();
    slots.coinScaling = kCoinScaling;
    for (int index = 0; index < kSlotRows * kSlotColumns; ++index) {
        platform::GameObject& anchor =
            engine.CreateObject("Slot_" + std::to_string(index), &tray.GetTransform());
        anchor.GetTransform().SetLocalPosition(SlotAnchorLocalPosition(index));
        slots.positions.push_back(platform::MakeRef(&anchor.GetTransform()));
    }
    {
        // Each mark lies where the camera's line through its anchor meets the plate, so that the coin
        // standing at the anchor, above the plate, is seen in the middle of its ring; the plate
        // reaches kTrayMargin past the marks.
        const float tilt = std::atan(kTapSlope);
        const Vector3 normal{0.0f, std::cos(tilt), -std::sin(tilt)};
        const Vector3 along{0.0f, std::sin(tilt), std::cos(tilt)};
        std::vector<Vector3> marks;
        Vector3 low(1e9f), high(-1e9f);
        for (const auto& anchor : slots.positions) {
            marks.push_back(SlotMarkLocalPosition(anchor->LocalPosition()));
            low = glm::min(low, marks.back());
            high = glm::max(high, marks.back());
        }
        const float middleZ = (low.z + high.z) * 0.5f;
        const Vector3 plateAt{(low.x + high.x) * 0.5f, TapPlaneHeight(middleZ) - kTrayPlateDrop, middleZ};
        const float width = high.x - low.x + 2.0f * kTrayMargin;
        const float depth = (high.z - low.z) / std::cos(tilt) + 2.0f * kTrayMargin;
        platform::GameObject& plate = engine.CreateObject("TrayPlate", &tray.GetTransform());
        plate.GetTransform().SetLocalPosition(plateAt);
        plate.GetTransform().SetLocalRotation(platform::Euler({-tilt * platform::kRad2Deg, 0.0f, 0.0f}));
        AddLook(plate, platform::Primitives::Box({width, kLookThickness, depth}), kTrayColor);
        // The marks stand on the plate's top, in the plate's own (tilted) space.
        const auto ring = platform::Primitives::Cylinder(kSlotRingRadius, kSlotMarkThickness, 32);
        const auto hollow = platform::Primitives::Cylinder(kSlotHollowRadius, kSlotMarkThickness, 32);
        for (std::size_t i = 0; i < marks.size(); ++i) {
            const Vector3 offset = marks[i] - plateAt;
            platform::GameObject& mark =
                engine.CreateObject("SlotMark_" + std::to_string(i), &plate.GetTransform());
            mark.GetTransform().SetLocalPosition(
                {offset.x, glm::dot(offset, normal) + kSlotMarkThickness * 0.5f, glm::dot(offset, along)});
            AddLook(mark, ring, kSlotRingColor);
            platform::GameObject& inner = engine.CreateObject("Hollow", &mark.GetTransform());
            inner.GetTransform().SetLocalPosition({0.0f, kSlotMarkThickness * 0.5f, 0.0f});
            AddLook(inner, hollow, kSlotHollowColor);
        }
    }
    area.slotPositions = platform::MakeRef(&slots);

    platform::GameObject& tapObject = engine.CreateObject("TapCollider", &space);
    tapObject.SetLayer(TapLayer(engine, platform::PhysicsWorld::Attach(engine)));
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
