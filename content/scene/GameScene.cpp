#include "content/scene/GameScene.h"

#include "content/scene/AppRoot.h"
#include "content/scene/ButtonPanel.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/scene/Engine.h"
#include "prizes/PrizePools.h"
#include "prizes/PrizeSpawnerPipline.h"

namespace content {

namespace {

using namespace platform;

void AddCameraAndLight(Engine& engine) {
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
}

// Rows of coins over the front of the board, lower tiers in front, let fall a little so that they
// settle as they would in a machine that has been played.
void LayOpeningCoins(PrizePools& pools, IMovableResult& payout) {
    const float startZ = -0.3f;
    const int rows = 6;
    const int columns = 8;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const float x = -0.84f + 0.24f * static_cast<float>(column) + (row % 2 == 0 ? 0.0f : 0.08f);
            const float z = startZ + 0.26f * static_cast<float>(row);
            const int tier = (row + column) % 3;
            PrizeSpawnerPipline::SpawnForGameMergeable(tier,
                                                       {x, 0.06f + 0.03f * static_cast<float>(row % 2), z},
                                                       &payout, *pools.MergeablePrizePool());
        }
    }
}

}  // namespace

std::unique_ptr<GameScene> BuildGameScene(Engine& engine) {
    PhysicsWorld::Attach(engine);
    AddCameraAndLight(engine);
    auto scene = std::make_unique<GameScene>();
    scene->machine = BuildMachine(engine);
    scene->prizes = BuildPrizeScene(engine, scene->machine);
    LayOpeningCoins(*scene->prizes.prizePools, scene->payout);
    scene->appRoot = BuildAppRoot(engine);
    scene->okButton = BuildButtonPanel(engine);
    return scene;
}

}  // namespace content
