#pragma once
// The application's scene around a stand-in game: the start-up component, the debug menu, the level
// loop controller and a cover, over a private data folder.

#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

#include "../data/DataTestSupport.h"
#include "../game/FakePushelGame.h"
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

// Ten slot records, empty but for the given (index, record) pairs.
inline std::vector<SlotData> Tray(std::initializer_list<std::pair<int, SlotData>> filled) {
    std::vector<SlotData> tray(UserSlotModel::MaxSlotCount);
    for (const auto& [i, slot] : filled)
        tray[static_cast<std::size_t>(i)] = slot;
    return tray;
}

// The application's parts over a private data folder (the real save store on real files, the
// publisher's kit stand-in), around whichever game component the fixture builds.
class AppFixture : public SaveStoreTest {
protected:
    void TearDown() override {
        engine.reset();
        SaveStoreTest::TearDown();
    }
    // A fresh engine with the store and the kit; the scene of an earlier start goes first.
    void NewEngine(const platform::PublisherKitOptions& kitOptions) {
        engine.reset();
        engine = std::make_unique<platform::Engine>();
        engine->GetOrAddService<LocalSaveData>([this] {
            return std::make_shared<LocalSaveData>(
                LocalSaveData::Parts{folder / "persistent", folder / "temp", files, TestCipherPair()});
        });
        input = std::make_unique<platform::InputSystem>(*engine);
        kit = &platform::PublisherKit::Install(*engine, kitOptions);
    }
    // Builds the application around `game`; AppSystem's creation step runs inside.
    void Surround(ICoinPushelGame& game) { Adopt(BuildApplicationScene(*engine, game)); }
    // Takes the parts of an application scene built here.
    void Adopt(const ApplicationScene& scene) {
        controller = scene.controller.Get();
        menu = scene.menu.Get();
        page = menu->GetGameObject().GetComponentInChildren<DebugScripts::AppDebugPage1>(true);
        cover = scene.cover.Get();
        app = scene.appSystem.Get();
    }

    std::unique_ptr<platform::Engine> engine;
    std::unique_ptr<platform::InputSystem> input;
    platform::PublisherKit* kit = nullptr;
    CoinPushelGameController* controller = nullptr;
    DebugScripts::AppDebug* menu = nullptr;
    DebugScripts::AppDebugPage1* page = nullptr;
    platform::GameObject* cover = nullptr;
    AppSystem* app = nullptr;
};

class AppSceneTest : public AppFixture {
protected:
    // Builds the scene; AppSystem's creation step runs inside.
    void Build(platform::PublisherKitOptions kitOptions = {}) {
        NewEngine(kitOptions);
        game = &engine->CreateObject("Game").AddComponent<FakePushelGame>();
        Surround(*game);
    }
    // Steps until the level loop runs.
    void StartGame() {
        Build();
        engine->RunFrames(5);
        ASSERT_EQ(app->StartupStatus(), AppSystem::eStartupStatus::Ready);
    }

    FakePushelGame* game = nullptr;
};

}  // namespace testing_support
