#pragma once
// What the player touches, authored as code: the portrait camera over the machine, the tray of ten
// slots in front of the machine (two rows of five, nearest the player at the bottom of the screen)
// and the tap collider laid over both. The camera keeps the machine's width in view on screens
// taller than 9:16 and its height on wider ones, where the 9:16 view is the column at the centre;
// that view is kept inside the screen's safe area.
//
// The tap collider's top face is one plane through the machine's front edge at the height of the
// drop line, rising gently toward the player: over the machine it lies below the drop line (a coin
// let go there falls in), over the tray above it, and the tray anchors lie on it, so that a press
// on a coin in the tray hits the plane at its anchor.

#include "platform/core/Math.h"
#include "platform/scene/Object.h"

namespace platform {
class Camera;
class Engine;
class Transform;
}  // namespace platform
class CoinSlotPositions;
class TapCollider;

namespace content {

struct Machine;

namespace play_area {
// Rise of the tap plane per world unit toward the player.
inline constexpr float kTapSlope = 0.08f;
// Layer of the tap collider; it touches no other layer (only the pointer's ray finds it).
inline constexpr const char* kTapLayerName = "TapCollider";
inline constexpr int kSlotColumns = 5;
inline constexpr int kSlotRows = 2;
// Machine space: x of the first column and the distance between columns; z of the two rows.
inline constexpr float kSlotFirstX = -0.8f;
inline constexpr float kSlotSpacingX = 0.4f;
inline constexpr float kSlotRowZ[kSlotRows] = {2.95f, 3.45f};
// Radius of the ring marking each slot on the tray: wider than the largest coin's radius.
inline constexpr float kSlotRingRadius = 0.175f;
// Scale of prizes in the slots.
inline constexpr float kCoinScaling = 1.0f;
}  // namespace play_area

struct PlayArea {
    platform::Ref<platform::Camera> camera;          // "Main Camera"
    platform::Ref<TapCollider> tapCollider;          // "TapCollider"
    platform::Ref<CoinSlotPositions> slotPositions;  // "CoinSlotPositions", anchors "Slot_0".."Slot_9"
};

// The height of the tap plane over a point of machine space (x, z).
float TapPlaneHeight(float z);
// Machine space: the centre of the mark on the tray plate under a slot's anchor, where the camera's
// line through the anchor meets the plate's top (the coin at the anchor is seen in the middle of it).
platform::Vector3 SlotMarkLocalPosition(const platform::Vector3& anchor);
// Machine space: where the anchor of slot `index` (0..9, row by row) stands.
platform::Vector3 SlotAnchorLocalPosition(int index);
// The main camera in front of and above the machine whose space is `space`, under its parent, fitted
// to the screen's shape every frame.
platform::Camera& BuildMainCamera(platform::Engine& engine, platform::Transform& space);
// Builds the camera, the tray and the tap collider in the machine's space; the camera first, so that
// the tap collider finds it as the main camera.
PlayArea BuildPlayArea(platform::Engine& engine, const Machine& machine);

}  // namespace content
