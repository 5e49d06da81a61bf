#include "content/machine/Machine.h"

#include <cmath>

#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"

using platform::BoxCollider;
using platform::Color;
using platform::Engine;
using platform::GameObject;
using platform::Transform;
using platform::Vector3;

namespace content {

namespace {

using namespace machine;

// Coins slide along the walls rather than climb them.
// The layer of every prize, by index and name.
constexpr int kPrizeLayerIndex = 8;
constexpr const char* kPrizeLayerName = "PrizeObject";
constexpr float kWallFriction = 0.1f;
constexpr float kBoardFriction = 0.2f;
constexpr float kPusherFriction = 0.45f;

const Color kBoardColor{0.18f, 0.32f, 0.52f, 1.0f};
const Color kWallColor{0.75f, 0.78f, 0.82f, 0.35f};
const Color kPusherColor{0.85f, 0.72f, 0.30f, 1.0f};
const Color kGutterColor{0.55f, 0.25f, 0.25f, 1.0f};

// A box part whose centre sits at `center` in its parent's space.
BoxCollider& Part(Engine& engine, const char* name, Transform& parent, const Vector3& center,
                  const Vector3& size, float friction, const Color& color) {
    GameObject& part = engine.CreateObject(name, &parent);
    part.GetTransform().SetLocalPosition(center);
    auto& box = part.AddComponent<BoxCollider>();
    box.SetSize(size);
    box.SetFriction(friction);
    auto& look = part.AddComponent<platform::MeshRenderer>();
    look.SetMesh(platform::Primitives::Box(size));
    look.SetColor(color);
    return box;
}

}  // namespace

int PrizeLayer(platform::Engine& engine) {
    return platform::Layers::FindOrDefine(engine, kPrizeLayerIndex, kPrizeLayerName);
}

DropArea MachineDropArea() {
    const float largestCoin = 0.16f;
    return {-kBoardWidth * 0.5f + largestCoin + 0.02f, kBoardWidth * 0.5f - largestCoin - 0.02f,
            kBackWallFrontZ + largestCoin + 0.02f, kBoardFrontZ - largestCoin - 0.04f};
}

Machine BuildMachine(Engine& engine, Transform* parent) {
    PrizeLayer(engine);
    Machine m;
    GameObject& root = engine.CreateObject("Machine", parent);
    m.root = platform::MakeRef(&root);
    Transform& space = root.GetTransform();

    const float halfWidth = kBoardWidth * 0.5f;
    const float wallHeight = kWallTopY + kBoardThickness;
    const float wallCenterY = kWallTopY - wallHeight * 0.5f;
    // The walls reach behind the pusher's back-most point so that no corner is left open; the pusher
    // overhangs the board's back edge there, in a pocket closed by the back wall and the back stop.
    const float backZ = kBackStopFrontZ;
    const float wallDepth = kGutterStartZ - (backZ - kWallThickness);
    const float wallCenterZ = (kGutterStartZ + backZ - kWallThickness) * 0.5f;

    m.board = platform::MakeRef(&Part(engine, "Board", space, Vector3(0.0f, -kBoardThickness * 0.5f, 0.0f),
                                      Vector3(kBoardWidth, kBoardThickness, kBoardDepth), kBoardFriction,
                                      kBoardColor));
    for (float side : {-1.0f, 1.0f}) {
        BoxCollider& wall =
            Part(engine, side < 0 ? "LeftWall" : "RightWall", space,
                 Vector3(side * (halfWidth + kWallThickness * 0.5f), wallCenterY, wallCenterZ),
                 Vector3(kWallThickness, wallHeight, wallDepth), kWallFriction, kWallColor);
        (side < 0 ? m.leftWall : m.rightWall) = platform::MakeRef(&wall);
    }
    // The gutters: a chute outside each open side, starting well below the board's top edge (so that
    // nothing overhanging the side rests on it) and falling away from the machine, so that a prize
    // shoved off the side slides clear of the collection area.
    const float gutterDepth = kBoardFrontZ - kGutterStartZ;
    const float slope = kGutterSlope * platform::kDeg2Rad;
    for (float side : {-1.0f, 1.0f}) {
        const float reach = kGutterWidth * 0.5f;
        GameObject& chute = engine.CreateObject(side < 0 ? "LeftGutter" : "RightGutter", &space);
        chute.GetTransform().SetLocalPosition(Vector3(side * (halfWidth + reach * std::cos(slope)),
                                                      -reach * std::sin(slope) - kGutterDrop,
                                                      kGutterStartZ + gutterDepth * 0.5f));
        chute.GetTransform().SetLocalEulerAngles(Vector3(0.0f, 0.0f, -side * kGutterSlope));
        auto& box = chute.AddComponent<BoxCollider>();
        const Vector3 size(kGutterWidth, kWallThickness * 0.5f, gutterDepth);
        box.SetSize(size);
        box.SetFriction(kWallFriction);
        auto& look = chute.AddComponent<platform::MeshRenderer>();
        look.SetMesh(platform::Primitives::Box(size));
        look.SetColor(kGutterColor);
        (side < 0 ? m.leftGutter : m.rightGutter) = platform::MakeRef(&box);
    }
    // The back wall hangs just over the pusher floor's top and closes the machine behind it.
    const float backBottom = kPusherHeight + 0.005f;
    const float backDepth = kBackWallFrontZ - (backZ - kWallThickness);
    m.backWall = platform::MakeRef(
        &Part(engine, "BackWall", space,
              Vector3(0.0f, (backBottom + kWallTopY) * 0.5f, kBackWallFrontZ - backDepth * 0.5f),
              Vector3(kBoardWidth, kWallTopY - backBottom, backDepth), kWallFriction, kWallColor));
    Part(engine, "BackStop", space,
         Vector3(0.0f, (backBottom - kBoardThickness) * 0.5f, backZ - kWallThickness * 0.5f),
         Vector3(kBoardWidth, backBottom + kBoardThickness, kWallThickness), kWallFriction, kWallColor);

    // The glass over the machine, on the walls: a coin knocked high off a pile or an edge stays in.
    GameObject& lid = engine.CreateObject("Lid", &space);
    lid.GetTransform().SetLocalPosition(Vector3(0.0f, kWallTopY + kWallThickness * 0.5f, wallCenterZ));
    auto& glass = lid.AddComponent<BoxCollider>();
    glass.SetSize(Vector3(kBoardWidth + 2.0f * kWallThickness, kWallThickness, wallDepth));
    glass.SetFriction(kWallFriction);

    GameObject& pushel = engine.CreateObject("Pushel", &space);
    m.pushel = platform::MakeRef(&pushel);
    const Vector3 pusherSize(kPusherWidth, kPusherHeight, kPusherDepth);
    BoxCollider& pusher =
        Part(engine, "PushelFloor", pushel.GetTransform(), Vector3(0.0f, kPusherHeight * 0.5f, kPusherFrontZ),
             pusherSize, kPusherFriction, kPusherColor);
    auto& body = pusher.GetGameObject().AddComponent<platform::Rigidbody>();
    body.SetIsKinematic(true);
    body.SetUseGravity(false);
    m.pushelFloor = platform::MakeRef(&body);

    // Past the front edge and below the board's top: what falls over the edge passes through it.
    GameObject& area = engine.CreateObject("GetArea", &space);
    // It starts flush with the board's front face, so that a coin falling on its edge close to the face
    // still passes through it, and its top stays below the board so that no coin on the board is in it.
    // It is narrower than the board by kGetAreaInset at each side, clear of the gutters' front ends.
    area.GetTransform().SetLocalPosition(Vector3(0.0f, -0.475f, kBoardFrontZ + 0.35f));
    auto& trigger = area.AddComponent<BoxCollider>();
    trigger.SetSize(Vector3(kBoardWidth - 2.0f * kGetAreaInset, 0.85f, 0.7f));
    trigger.SetIsTrigger(true);
    m.getArea = platform::MakeRef(&trigger);
    return m;
}

}  // namespace content
