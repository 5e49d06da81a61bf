#pragma once
// The scene of the game, authored as code: the machine with its pusher, collection area and pools,
// the payout's effects and coin spawners, the camera, tray and tap collider, the interface canvas,
// the placement source of data mode 0 and the game component, wired to all of it. The game wires
// itself when it is activated, last; it plays nothing until the level loop (or a test) builds a level.

#include <memory>

#include "app/core/AppGlobal.h"
#include "content/effects/PayoutEffects.h"
#include "content/machine/Machine.h"
#include "content/prizes/PrizeKinds.h"
#include "content/prizes/PrizeScene.h"
#include "content/scene/GameInterface.h"
#include "content/scene/PlayArea.h"
#include "platform/scene/Object.h"

namespace platform {
class Engine;
}
class CoinPushelGame;
class PrizeDataBluePrintsAccess;

namespace content {

// World units in front of the camera of the coin flights' end point, under the coin counter.
inline constexpr float kCoinFlightEndDepth = 2.0f;

struct GameScene {
    GameScene();
    ~GameScene();

    platform::Ref<AppGlobal> appRoot;
    Machine machine;
    PrizeScene prizes;
    PayoutEffects effects;
    PlayArea area;
    GameInterface ui;
    platform::Ref<PrizeDataBluePrintsAccess> placements;  // "PrizeBluePrints"
    platform::Ref<CoinPushelGame> game;                   // "CoinPushelGame", at the machine's origin
};

// Builds everything into `engine`, counting and showing the prizes of `kinds`; keep the result for as
// long as the engine runs.
std::unique_ptr<GameScene> BuildGameScene(platform::Engine& engine,
                                          PrizeKindTable kinds = AuthoredPrizeKinds());

}  // namespace content
