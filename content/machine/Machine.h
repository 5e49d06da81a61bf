#pragma once
// The coin machine the game plays on, authored as code.
//
// Machine space (the object "Machine"; y up, +z toward the player): the board's top face is at y = 0,
// 2 wide (x from −1 to 1) and 3 deep (z from −1.5 to 1.5), its front edge at z = 1.5. The pusher
// floor "PushelFloor", 1.96 wide, slides on the back of the board under a fixed back wall that
// scrapes off the coins riding on it; its front face shoves the coins on the board toward the front
// edge. Past the edge, below the board, the collection trigger "GetArea" catches what falls over.
// Side walls stand higher than the drop line, and a glass lid "Lid" on them closes the top; the walls
// stop short of the front edge, where the sides of the board are open over the gutters
// "LeftGutter" and "RightGutter": what is shoved off the board there slides away outside the
// collection area and is lost.

#include "platform/core/Math.h"
#include "platform/scene/Object.h"

namespace platform {
class BoxCollider;
class Engine;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace platform

namespace content {

namespace machine {
inline constexpr float kBoardWidth = 2.0f;
inline constexpr float kBoardDepth = 3.0f;
inline constexpr float kBoardFrontZ = kBoardDepth * 0.5f;
inline constexpr float kBoardThickness = 0.5f;
inline constexpr float kWallThickness = 0.2f;
// Top of the side and back walls, above the drop line.
inline constexpr float kWallTopY = 1.3f;
inline constexpr float kPusherWidth = 1.96f;
inline constexpr float kPusherHeight = 0.12f;
// The pusher floor reaches from under the back wall to 0.7 in front of the board's front edge at the
// front of its stroke: the shelf it shoves is 3.5 coins deep, so that a fed board keeps paying out
// (with a 1.6-deep shelf a pile has to fill the whole board before anything goes over the edge).
inline constexpr float kPusherDepth = 2.1f;
// Local z of the pusher floor's centre at its front-most point (the start of its stroke).
inline constexpr float kPusherFrontZ = -0.25f;
// The stroke: the floor swings between its front-most point and this much behind it (the Pushel
// component's default; a longer stroke pays out less, as the pile in front slumps back between
// shoves).
inline constexpr float kPusherStroke = 0.4f;
// The back wall's front face; its underside clears the pusher's top by 5 mm.
inline constexpr float kBackWallFrontZ = -1.25f;
// The back stop's front face, which closes the pocket behind the pusher floor's back-most point.
inline constexpr float kBackStopFrontZ = kPusherFrontZ - kPusherDepth * 0.5f - kPusherStroke - 0.1f;
// Machine space z where the side walls end and the open sides over the gutters begin: in front of the
// pusher's front-most face, so that only what the pile spreads sideways near the edge falls in.
inline constexpr float kGutterStartZ = 0.95f;
// The gutters' chutes: width outward from the board's side and their fall, degrees below level.
inline constexpr float kGutterWidth = 0.3f;
inline constexpr float kGutterSlope = 35.0f;
// How far below the board's top the chutes' inner edges lie.
inline constexpr float kGutterDrop = 0.15f;
// How much narrower than the board the collection area is at each side (world units): two thirds of
// the smallest coin's radius. Whatever goes over the front edge still reaches into it, down to a coin
// tipping over the very corner, which drifts out past the side by up to 2 cm as it falls, while what
// slides off a gutter's front end, its centre beside the board, stays clear of it and is lost.
inline constexpr float kGetAreaInset = 0.06f;
// World height of the drop line: a coin let go over the machine falls from here.
inline constexpr float kDropLineY = 0.98f;
// Height below which a prize counts as lost (the out-of-area checker's default); nothing is authored
// there: whatever falls past the collection area keeps falling until it is below this.
inline constexpr float kLostY = -10.0f;
}  // namespace machine

struct Machine {
    platform::Ref<platform::GameObject> root;          // "Machine"
    platform::Ref<platform::BoxCollider> board;        // "Board"
    platform::Ref<platform::BoxCollider> leftWall;     // "LeftWall"
    platform::Ref<platform::BoxCollider> rightWall;    // "RightWall"
    platform::Ref<platform::BoxCollider> backWall;     // "BackWall"
    platform::Ref<platform::BoxCollider> leftGutter;   // "LeftGutter"
    platform::Ref<platform::BoxCollider> rightGutter;  // "RightGutter"
    // "Pushel": the object that drives the pusher floor; its direct child "PushelFloor" is the
    // kinematic pusher floor.
    platform::Ref<platform::GameObject> pushel;
    platform::Ref<platform::Rigidbody> pushelFloor;
    // "GetArea": the collection trigger past the front edge.
    platform::Ref<platform::BoxCollider> getArea;
    float dropLineY = machine::kDropLineY;
    float lostY = machine::kLostY;
};

// The rectangle over the machine (x and z of machine space) where a coin let go at the drop line falls
// clear of the walls: onto the pusher floor or the board.
struct DropArea {
    float minX, maxX, minZ, maxZ;
};
DropArea MachineDropArea();

// Layer index of "PrizeObject" in the engine, the layer the collection trigger catches, defining the
// name when no layer bears it yet.
int PrizeLayer(platform::Engine& engine);

// Builds the machine under `parent` (its local pose as given by the parent, identity otherwise),
// and makes sure the layer "PrizeObject" is defined.
Machine BuildMachine(platform::Engine& engine, platform::Transform* parent = nullptr);

}  // namespace content
