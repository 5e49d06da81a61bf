#pragma once
// The payout's effects and coin spawners as authored scene objects: the coin flight, the "+{0}" popup
// pool with its template, the chest announcement, the coin-flow particle pool, and the bonus spawner
// and coin shower with their spawn boxes over the machine. It builds and returns handles; the game
// wires them.

#include "content/machine/Machine.h"
#include "platform/core/Math.h"
#include "platform/scene/Object.h"

namespace platform {
class Camera;
class Engine;
class Transform;
}  // namespace platform

class BonusCoinSpawner;
class ChestCoinBonusEffect;
class CoinShower;
class GetCoinEffect;
class MergeableCoinValueAnimationPool;
class OneShotParticlePool;
class OverlayCamera;
class PrizeReflectionDirectionalLight;

namespace content {

namespace effects {
// Seconds of one coin flight: long enough to follow the prize to the counter.
inline constexpr float kFlightDuration = 0.8f;
// Tangents of the flight path, world units: it lifts off the board, then comes in level.
inline const platform::Vector3 kFlightStartDirection{0.0f, 4.0f, 0.0f};
inline const platform::Vector3 kFlightEndDirection{0.0f, 1.0f, 0.0f};
// The popup pool stands this far in front of the board's front edge (machine space z): just behind
// it, so that the popups show over the front of the board rather than behind the tray.
inline constexpr float kPopupPoolFrontOffset = -0.1f;
// The spawn box over the pusher, machine space: coins appear above the drop line and fall on the
// pusher floor or the board just in front of it, clear of the walls.
inline const platform::Vector3 kSpawnBoxCenter{0.0f, 1.05f, -0.55f};
inline const platform::Vector3 kSpawnBoxSize{1.5f, 0.1f, 0.7f};
// The chest announcement, machine space: over the middle of the board.
inline const platform::Vector3 kChestEffectPosition{0.0f, 1.1f, 0.6f};
// Slots of the coin-flow particle pool.
inline constexpr int kDollerFlowSlots = 10;
}  // namespace effects

struct PayoutEffects {
    platform::Ref<GetCoinEffect> getCoinEffect;
    platform::Ref<MergeableCoinValueAnimationPool> coinValuePopups;
    platform::Ref<ChestCoinBonusEffect> chestCoinBonusEffect;
    platform::Ref<OneShotParticlePool> dollerFlow;
    platform::Ref<BonusCoinSpawner> bonusCoinSpawner;
    platform::Ref<CoinShower> coinShower;
};

// Builds the effects under a new object "PayoutEffects" below `parent`, and the spawners on the
// machine. The flight's end plane (worldPosZ) and end point are left to whoever places the camera.
PayoutEffects BuildPayoutEffects(platform::Engine& engine, const Machine& machine,
                                 platform::Transform* parent = nullptr);

// The layer of the "+{0}" popups: drawn by the popup camera alone, over the machine.
int PopupLayer(platform::Engine& engine);

// The camera that draws the popups over everything the main camera draws (walls, board and tray in
// front of them included), through its lens; the main camera stops drawing the popup layer.
OverlayCamera& BuildPopupCamera(platform::Engine& engine, platform::Camera& main);

// A glint light sweeping over the prizes, lighting the prize layer alone (the scene draws one
// directional light: use it as that one).
PrizeReflectionDirectionalLight& BuildPrizeGlintLight(platform::Engine& engine,
                                                      platform::Transform* parent = nullptr);

}  // namespace content
