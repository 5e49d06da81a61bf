#pragma once
// The application's scene around a stand-in game: the start-up component, the debug menu, the level
// loop controller and a cover, over a private data folder.

#include <memory>

#include "../data/DataTestSupport.h"
#include "../game/FakePushelGame.h"
#include "app/core/ApplicationErrorHandler.h"
#include "app/debug/AppDebug.h"
#include "app/debug/AppDebugPage1.h"
#include "app/debug/AppDebugScene.h"
#include "app/startup/AppSystem.h"
#include "app/startup/ApplicationScene.h"
#include "game/CoinPushelGameController.h"
#include "platform/input/InputSystem.h"
#include "platform/publisher/PublisherKit.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace testing_support {

class AppSceneTest : public SaveStoreTest {
protected:
    void TearDown() override {
        ApplicationErrorHandler::SetReceiver({});
        engine.reset();
        SaveStoreTest::TearDown();
    }
    // Builds the scene; AppSystem's creation step runs inside.
    void Build(platform::PublisherKitOptions kitOptions = {}) {
        engine.reset();  // the scene of an earlier case goes first
        engine = std::make_unique<platform::Engine>();
        engine->GetOrAddService<LocalSaveData>([this] {
            return std::make_shared<LocalSaveData>(
                LocalSaveData::Parts{folder / "persistent", folder / "temp", files, TestCipherPair()});
        });
        input = std::make_unique<platform::InputSystem>(*engine);
        kit = &platform::PublisherKit::Install(*engine, kitOptions);
        game = &engine->CreateObject("Game").AddComponent<FakePushelGame>();
        ApplicationScene scene = BuildApplicationScene(*engine, *game);
        controller = scene.controller.Get();
        menu = scene.menu.Get();
        page = menu->GetGameObject().GetComponentInChildren<DebugScripts::AppDebugPage1>(true);
        cover = scene.cover.Get();
        app = scene.appSystem.Get();
    }
    // Steps until the level loop runs.
    void StartGame() {
        Build();
        engine->RunFrames(5);
        ASSERT_EQ(app->StartupStatus(), AppSystem::eStartupStatus::Ready);
    }

    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<platform::InputSystem> input;
    platform::PublisherKit* kit = nullptr;
    FakePushelGame* game = nullptr;
    CoinPushelGameController* controller = nullptr;
    DebugScripts::AppDebug* menu = nullptr;
    DebugScripts::AppDebugPage1* page = nullptr;
    platform::GameObject* cover = nullptr;
    AppSystem* app = nullptr;
};

}  // namespace testing_support
