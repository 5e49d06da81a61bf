#include "content/scene/GameScene.h"

#include "content/scene/AppRoot.h"
#include "content/scene/ButtonPanel.h"
#include "gameui/effects/ChestCoinBonusEffect.h"
#include "gameui/effects/GetCoinEffect.h"
#include "gameui/effects/MergeableCoinValueAnimationPool.h"
#include "platform/core/Format.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Engine.h"
#include "platform/screen/Screen.h"
#include "platform/tween/Tween.h"
#include "prizes/BonusCoinSpawner.h"
#include "prizes/CoinShower.h"
#include "prizes/MovableResultController.h"
#include "prizes/PrizePools.h"
#include "prizes/PrizeSpawnerPipline.h"

namespace content {

namespace {

using namespace platform;

// The counter sits this far down from the top of the screen, in screen heights.
constexpr float kCounterFromTop = 0.08f;
// World units in front of the camera of the counter and of the flights' end point.
constexpr float kCounterDepth = 2.0f;

Camera& AddCameraAndLight(Engine& engine) {
    GameObject& cameraObject = engine.CreateObject("Main Camera");
    // In front of the machine and above it, looking back at the board (the camera looks along +z).
    cameraObject.GetTransform().SetPosition({0.0f, 3.4f, 4.4f});
    cameraObject.GetTransform().SetLocalEulerAngles({42.0f, 180.0f, 0.0f});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetMain(true);
    camera.SetFieldOfView(50.0f);
    camera.SetBackgroundColor({0.12f, 0.14f, 0.22f, 1.0f});

    GameObject& sun = engine.CreateObject("Directional Light");
    sun.GetTransform().SetLocalEulerAngles({55.0f, 160.0f, 0.0f});
    sun.AddComponent<Light>().SetIntensity(0.9f);
    return camera;
}

// A chest and two coin-paying prizes over the front edge: the chest's bonus coins fall in front of
// the pusher, which then keeps shoving coins over the edge.
void PlaceFrontPrizes(PrizePools& pools, IMovableResult& payout) {
    const float edge = machine::kBoardFrontZ;
    PrizeSpawnerPipline::SpawnForGame(kChestName, {0.0f, 0.15f, edge + 0.02f}, &payout, pools);
    PrizeSpawnerPipline::SpawnForGame(kGoldBarName, {-0.55f, 0.1f, edge + 0.01f}, &payout, pools);
    PrizeSpawnerPipline::SpawnForGame(kDuckName, {0.6f, 0.12f, edge - 0.02f}, &payout, pools);
}

void AddCounter(Engine& engine, const Camera& camera, CoinCounterStandIn& counter) {
    counter.screenPoint = Vector2(static_cast<float>(Screen::Width()) * 0.5f,
                                  static_cast<float>(Screen::Height()) * (1.0f - kCounterFromTop));
    GameObject& object = engine.CreateObject("CoinCounter");
    object.GetTransform().SetPosition(
        camera.ScreenToWorldPoint(Vector3(counter.screenPoint.x, counter.screenPoint.y, kCounterDepth)));
    object.GetTransform().SetRotation(camera.GetTransform().Rotation());
    auto& label = object.AddComponent<TextMesh>();
    label.SetCharacterSize(0.12f);
    label.SetColor({1.0f, 0.85f, 0.3f, 1.0f});
    counter.label = MakeRef(&label);
    counter.AddCoin(0);
}

}  // namespace

void LayOpeningCoins(PrizePools& pools, IMovableResult& payout) {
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
            PrizeSpawnerPipline::SpawnForGameMergeable(tier, {x, y, z}, &payout, *pools.MergeablePrizePool());
        }
    }
}

void CoinCounterStandIn::AddCoin(int value) {
    _coins += value;
    if (auto* text = label.Get())
        text->SetText(FormatComposite("{0}", _coins));
}

void CoinCounterStandIn::PlayGetCoinReaction() {
    if (auto* text = label.Get())
        Tweens::PunchScale(text->GetTransform(), Vector3(0.3f), 0.2f);
}

GameScene::GameScene() = default;
GameScene::~GameScene() = default;

std::unique_ptr<GameScene> BuildGameScene(Engine& engine) {
    PhysicsWorld::Attach(engine);
    const Camera& camera = AddCameraAndLight(engine);
    auto scene = std::make_unique<GameScene>();
    scene->machine = BuildMachine(engine);
    scene->prizes = BuildPrizeScene(engine, scene->machine);
    scene->effects = BuildPayoutEffects(engine, scene->machine);
    AddCounter(engine, camera, scene->counter);

    // The wiring that the game component takes over.
    PayoutEffects& fx = scene->effects;
    fx.getCoinEffect->worldPosZ = camera.GetTransform().Position().z + kCounterDepth;
    fx.getCoinEffect->ChangeEndScreenPos(scene->counter.screenPoint);
    MoveResultControllerEnv env;
    env.CoinModel = &scene->counter;
    env.DollerFlowParticleSystem = fx.dollerFlow;
    env.ChestCoinBonusEffect = fx.chestCoinBonusEffect;
    env.BonusCoinSpawner = fx.bonusCoinSpawner;
    env.GetCoinEffect = fx.getCoinEffect;
    env.GameUI = &scene->counter;
    env.CoroutineRunner = MakeRef(&engine.CreateObject("SceneRoutines").AddComponent<SceneRoutines>());
    env.MergeableCoinValueAnimationPool = fx.coinValuePopups;
    scene->payout = std::make_unique<MovableResultController>();
    scene->payout->Init(env);
    fx.bonusCoinSpawner->Init(*scene->prizes.prizePools, *scene->payout);
    fx.bonusCoinSpawner->SetCanSpawnBonusCoin([] { return true; });
    fx.coinShower->Init(*scene->prizes.prizePools, *scene->payout);

    LayOpeningCoins(*scene->prizes.prizePools, *scene->payout);
    PlaceFrontPrizes(*scene->prizes.prizePools, *scene->payout);
    scene->appRoot = BuildAppRoot(engine);
    scene->okButton = BuildButtonPanel(engine);
    return scene;
}

}  // namespace content
