#pragma once
// The scene the program shows: the machine seen from the player's side, its pusher moving, the
// pools of prizes, a bed of opening coins on the board, and the payout with its effects: a collected
// prize flies to a coin counter at the top of the screen while its "+{0}" popup rises.
//
// Until the game component exists, this scene wires the payout itself, and the counter is a stand-in
// for the game interface's coin counter: both go when the game component takes the wiring over.

#include <memory>

#include "app/core/AppGlobal.h"
#include "content/effects/PayoutEffects.h"
#include "content/machine/Machine.h"
#include "content/prizes/PrizeScene.h"
#include "kit/buttons/AppButton.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "prizes/MoveResultControllerEnv.h"

namespace platform {
class Engine;
class TextMesh;
}  // namespace platform

class IMovableResult;
class MovableResultController;
class PrizePools;

namespace content {

// Stand-in for the game interface's coin counter (the game interface replaces it): world text under
// the top of the screen that counts the credited coins and jumps at every credit.
class CoinCounterStandIn : public IAddCoin, public IGetCoinReaction {
public:
    void AddCoin(int value) override;
    void PlayGetCoinReaction() override;
    int Coins() const { return _coins; }

    platform::Ref<platform::TextMesh> label;
    // The screen point (pixels) the coin flights aim at.
    platform::Vector2 screenPoint{0.0f};

private:
    int _coins = 0;
};

// Stand-in for the game component as the runner of the payout's routines.
class SceneRoutines : public platform::Component {
public:
    SceneRoutines() = default;
};

struct GameScene {
    GameScene();
    ~GameScene();

    Machine machine;
    PrizeScene prizes;
    PayoutEffects effects;
    CoinCounterStandIn counter;
    std::unique_ptr<MovableResultController> payout;
    platform::Ref<AppGlobal> appRoot;
    platform::Ref<AppScript::AppButton> okButton;
};

// Rows of coins from the pusher's face to the front edge of a machine at the world origin, and on the
// pusher's top behind its face, lower tiers in front, as in a machine that has been played: the
// pusher soon shoves the front row over the edge.
void LayOpeningCoins(PrizePools& pools, IMovableResult& payout);

// Builds everything into `engine`; keep the result for as long as the engine runs.
std::unique_ptr<GameScene> BuildGameScene(platform::Engine& engine);

}  // namespace content
