/*
 * Builds the whole scene in order of dependency: the machine comes first because the play area,
 * the prizes and the effects are all placed by it, and the popup camera and the coin flights then
 * need the main camera. The interface follows, and last the game component. What the builders
 * return is kept in one GameScene, and references from it are gathered into CoinPushelGameParts.
 * The game gets these parts while its object is still inactive, so that activating it finds
 * everything in place.
 */
#include "content/scene/GameScene.h"

#include <algorithm>
#include <thread>
#include <utility>

#include "content/scene/AppRoot.h"
#include "data/level/PrizeBluePrintsAccess.h"
#include "game/CoinPushelGame.h"
#include "gameui/effects/GetCoinEffect.h"
#include "gameui/effects/PrizeReflectionDirectionalLight.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace content {

namespace {

// Threads that test the contact pass's pairs beside the frame's own: one core left to the rest of
// the machine, and no more than three (a full board's tests are about a sixth of its frame, and more
// threads wake more slowly than they save).
constexpr unsigned kMostContactThreads = 3;

int ContactThreads() {
    // hardware_concurrency may return 0 when the count is unknown. That and one core both give 0
    // here, and the test also keeps the unsigned subtraction from wrapping round to a huge number.
    // Two cores give 0 threads, four give 2, five or more give 3.
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::min(kMostContactThreads, cores > 1 ? cores - 2 : 0u));
}

}  // namespace

GameScene::GameScene() = default;
GameScene::~GameScene() = default;

std::unique_ptr<GameScene> BuildGameScene(platform::Engine& engine, PrizeKindTable kinds) {
    platform::PhysicsWorld::Attach(engine).SetContactThreads(ContactThreads());
    auto scene = std::make_unique<GameScene>();
    scene->appRoot = BuildAppRoot(engine);
    scene->machine = BuildMachine(engine);
    scene->area = BuildPlayArea(engine, scene->machine);
    BuildPrizeGlintLight(engine);
    scene->prizes = BuildPrizeScene(engine, scene->machine);
    scene->effects = BuildPayoutEffects(engine, scene->machine);
    BuildPopupCamera(engine, *scene->area.camera);
    scene->effects.getCoinEffect->worldPosZ =
        scene->area.camera->GetTransform().Position().z + kCoinFlightEndDepth;
    // The interface has to read `kinds` before the table is moved into the game's parts below.
    scene->ui = BuildGameInterface(engine, nullptr, kinds);

    platform::GameObject& placements = engine.CreateObject("PrizeBluePrints");
    scene->placements = platform::MakeRef(&placements.AddComponent<PrizeDataBluePrintsAccess>());

    platform::GameObject& gameObject = engine.CreateObject("CoinPushelGame");
    // Inactive before the component is added, so that the game cannot start before SetParts has
    // run.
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
    // The drop line is authored in machine space, while the game is given its world height.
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
    parts.targetPrizeModel = scene->ui.targetModel;
    parts.prizeKinds = std::move(kinds);
    parts.pushel = scene->prizes.pushel;
    {
        const content::DropArea area = MachineDropArea();
        const platform::Transform& space = scene->machine.root->GetTransform();
        const platform::Vector3 a = space.TransformPoint({area.minX, machine::kDropLineY, area.minZ});
        const platform::Vector3 b = space.TransformPoint({area.maxX, machine::kDropLineY, area.maxZ});
        // Sorted again because a turned machine can swap the ends: after a half turn about y, minX
        // lands on the greater world x. Two opposite corners describe the area only while the
        // machine is turned by whole quarter turns.
        parts.coinDropArea = {std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.z, b.z), std::max(a.z, b.z)};
    }
    game.SetParts(std::move(parts));
    scene->game = platform::MakeRef(&game);
    gameObject.SetActive(true);
    return scene;
}

}  // namespace content
