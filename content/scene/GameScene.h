#pragma once
// The scene the program shows: the machine seen from the player's side, its pusher moving, the
// pools of prizes, and a bed of opening coins on the board.

#include <memory>

#include "app/core/AppGlobal.h"
#include "content/machine/Machine.h"
#include "content/prizes/PrizeScene.h"
#include "kit/buttons/AppButton.h"
#include "prizes/IMovableResult.h"

namespace platform {
class Engine;
}

namespace content {

// Collected prizes pay nothing yet: the payout controller takes this place once the game is built.
class NoPayout : public IMovableResult {
public:
    void GetCoin(int, MovableObject&) override {}
    void BonusCoins(int, MovableObject&) override {}
};

struct GameScene {
    Machine machine;
    PrizeScene prizes;
    NoPayout payout;
    platform::Ref<AppGlobal> appRoot;
    platform::Ref<AppScript::AppButton> okButton;
};

// Builds everything into `engine`; keep the result for as long as the engine runs.
std::unique_ptr<GameScene> BuildGameScene(platform::Engine& engine);

}  // namespace content
