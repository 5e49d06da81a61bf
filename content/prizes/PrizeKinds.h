#pragma once
// The kinds of prize the authored levels count: every other prize (shown on the target display as a
// stack of coins; lost, when the target says so, by the opening count) and the chest (its own look;
// lost once the chests left cannot reach the count). A new countable kind is one more row here.

#include "data/level/PrizeKinds.h"
#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace platform {
class Engine;
class Transform;
}  // namespace platform

namespace content {

// The interface coins' turn in the camera's frame: the face toward the player, tilted to show the rim.
inline constexpr platform::Vector3 kInterfaceCoinEuler{-68.0f, 0.0f, -18.0f};

// A coin of unit diameter for the interface, lying in x-z: a rim and a raised face of a lighter metal.
void AddInterfaceCoin(platform::Engine& engine, platform::Transform& parent,
                      const platform::Vector3& position, const platform::Color& face,
                      const platform::Color& rim);

// The table the game counts by and the target display shows from.
PrizeKindTable AuthoredPrizeKinds();

}  // namespace content
