#include "content/scene/GameScene.h"

#include <algorithm>
#include <utility>

#include "content/scene/AppRoot.h"
#include "data/level/PrizeBluePrintsAccess.h"
#include "game/CoinPushelGame.h"
#include "gameui/TargetPrizeModel.h"
#include "gameui/effects/GetCoinEffect.h"
#include "gameui/effects/PrizeReflectionDirectionalLight.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "prizes/PrizePools.h"
#include "prizes/PrizeSpawnerPipline.h"

namespace content {

void LayOpeningCoins(PrizePools& pools, const platform::Ref<IMovableResult>& payout) {
    // The pusher's face where it starts (mid-stroke); the rows that do not fit on the shelf in front of
    // it lie on its top behind the face.
    const float face = machine::kPusherFrontZ + machine::kPusherDepth * 0.5f - machine::kPusherStroke * 0.5f;
    const int rows = 8;
    const int columns = 8;
    int onShelf = 0;
    while (face + 0.11f + 0.2f * static_cast<float>(onShelf) < machine::kBoardFrontZ - 0.1f)
        ++onShelf;
    for (int row = 0; row < rows; ++row) {
        const bool shelf = row < onShelf;
        const float z = shelf ? face + 0.11f + 0.2f * static_cast<float>(row)
                              : face - 0.11f - 0.2f * static_cast<float>(row - onShelf);
        const float y = (shelf ? 0.0f : machine::kPusherHeight) + 0.06f + 0.03f * static_cast<float>(row % 2);
        for (int column = 0; column < columns; ++column) {
            const float x = -0.84f + 0.24f * static_cast<float>(column) + (row % 2 == 0 ? 0.0f : 0.08f);
            const int tier = (row + column) % 3;
            PrizeSpawnerPipline::SpawnForGameMergeable(tier, {x, y, z}, payout, *pools.MergeablePrizePool());
        }
    }
}

GameScene::GameScene() = default;
GameScene::~GameScene() = default;

std::unique_ptr<GameScene> BuildGameScene(platform::Engine& engine) {
    platform::PhysicsWorld::Attach(engine);
    auto scene = std::make_unique<GameScene>();
    scene->appRoot = BuildAppRoot(engine);
    scene->machine = BuildMachine(engine);
    scene->area = BuildPlayArea(engine, scene->machine);
    BuildPrizeGlintLight(engine);
    scene->prizes = BuildPrizeScene(engine, scene->machine);
    scene->effects = BuildPayoutEffects(engine, scene->machine);
    scene->effects.getCoinEffect->worldPosZ =
        scene->area.camera->GetTransform().Position().z + kCoinFlightEndDepth;
    scene->ui = BuildGameInterface(engine);

    platform::GameObject& placements = engine.CreateObject("PrizeBluePrints");
    scene->placements = platform::MakeRef(&placements.AddComponent<PrizeDataBluePrintsAccess>());

    platform::GameObject& gameObject = engine.CreateObject("CoinPushelGame");
    gameObject.SetActive(false);
    gameObject.GetTransform().SetPosition(scene->machine.root->GetTransform().Position());
    CoinPushelGame& game = gameObject.AddComponent<CoinPushelGame>();
    CoinPushelGameParts parts;
    parts.gameUI = scene->ui.gameUI;
    parts.tapCollider = scene->area.tapCollider;
    parts.mergeablePrizePool = scene->prizes.pools.coinPool;
    parts.movablePrizePool = scene->prizes.pools.prizePool;
    parts.coinSlotPositions = scene->area.slotPositions;
    parts.dollerFlow = scene->effects.dollerFlow;
    parts.coinDropLineY =
        scene->machine.root->GetTransform().TransformPoint({0.0f, machine::kDropLineY, 0.0f}).y;
    parts.bonusSpawner = scene->effects.bonusCoinSpawner;
    parts.coinShower = scene->effects.coinShower;
    parts.chestCoinBonusEffect = scene->effects.chestCoinBonusEffect;
    parts._getCoinEffect = scene->effects.getCoinEffect;
    parts.prizeBluePrintsAccess = scene->placements;
    parts.successAnimationController = scene->ui.successAnimationController;
    parts.failAnimationController = scene->ui.failAnimationController;
    parts._pushelTarget = scene->ui.target;
    parts.mergeableCoinValueAnimationPool = scene->effects.coinValuePopups;
    parts.pushel = scene->prizes.pushel;
    {
        const content::DropArea area = MachineDropArea();
        const platform::Transform& space = scene->machine.root->GetTransform();
        const platform::Vector3 a = space.TransformPoint({area.minX, machine::kDropLineY, area.minZ});
        const platform::Vector3 b = space.TransformPoint({area.maxX, machine::kDropLineY, area.maxZ});
        parts.coinDropArea = {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.z, b.z), std::max(a.z, b.z)};
    }
    game.SetParts(std::move(parts));
    scene->game = platform::MakeRef(&game);
    scene->ui.targetModel->game = scene->game;
    gameObject.SetActive(true);
    return scene;
}

}  // namespace content
