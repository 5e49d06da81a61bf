/*
 * Assembles the running program from the engine, the authored game scene and the application's own
 * objects. The game scene comes first, because the level loop controller is given its game
 * component; the controller, menu and cover follow, and AppSystem is switched on last with
 * references to those three. The controller and AppSystem share one save store, the engine's
 * LocalSaveData service. At the end of the run StopProgram lets the controller finish its saving.
 */
#include "app/startup/ApplicationScene.h"

#include "app/debug/AppDebug.h"
#include "app/debug/AppDebugScene.h"
#include "app/startup/AppSystem.h"
#include "content/scene/GameScene.h"
#include "data/storage/LocalSaveData.h"
#include "game/CoinPushelGame.h"
#include "game/CoinPushelGameController.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace {

// Drawn over everything until the first level is built.
constexpr int kCoverSortingOrder = 1000;

// Created inactive: AppSystem shows the cover in its Awake and hides it once the level loop has
// started.
platform::GameObject& BuildCover(platform::Engine& engine, platform::Transform* parent) {
    platform::GameObject& cover = engine.CreateObjectWith<platform::RectTransform>("StartupCover", parent);
    cover.SetActive(false);
    auto& canvas = cover.AddComponent<platform::Canvas>();
    canvas.SetSortingOrder(kCoverSortingOrder);
    platform::GameObject& fill =
        engine.CreateObjectWith<platform::RectTransform>("Fill", &cover.GetTransform());
    auto& rect = static_cast<platform::RectTransform&>(fill.GetTransform());
    // Anchors at opposite corners with no extra size make the fill take its parent's whole
    // rectangle, whatever the screen size.
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    auto& image = fill.AddComponent<platform::Image>();
    // The texture is plain white, so the colour set next is the one seen; its alpha of 1 lets
    // nothing behind it show through.
    image.SetSprite(platform::Sprite::FromTexture(platform::Texture::Solid({1, 1, 1, 1})));
    image.SetColor({0.12f, 0.14f, 0.22f, 1.0f});
    return cover;
}

}  // namespace

ApplicationScene BuildApplicationScene(platform::Engine& engine, ICoinPushelGame& game,
                                       platform::Transform* parent) {
    ApplicationScene scene;
    LocalSaveData& saves = engine.GetOrAddService<LocalSaveData>();
    platform::GameObject& loop = engine.CreateObject("PushelGameController", parent);
    auto& controller = loop.AddComponent<CoinPushelGameController>(saves);
    controller.SetCoinPushelGame(&game);
    scene.controller = platform::MakeRef(&controller);
    scene.menu = platform::MakeRef(&DebugScripts::BuildAppDebugMenu(engine, parent));
    scene.cover = platform::MakeRef(&BuildCover(engine, parent));

    platform::GameObject& appObject = engine.CreateObject("AppSystem", parent);
    // Held inactive while its references are filled in, since AppSystem's Awake uses the menu, the
    // controller and the cover, and throws when the menu or the controller is missing.
    appObject.SetActive(false);
    auto& app = appObject.AddComponent<AppSystem>(saves);
    app.appDebug = scene.menu;
    app.pushelGameController = scene.controller;
    app._startupHider = scene.cover;
    scene.appSystem = platform::MakeRef(&app);
    appObject.SetActive(true);
    return scene;
}

// Defined here because the header only declares content::GameScene, and the unique_ptr needs the
// complete type wherever it may delete one.
ProgramScene::ProgramScene() = default;
ProgramScene::ProgramScene(ProgramScene&&) noexcept = default;
ProgramScene& ProgramScene::operator=(ProgramScene&&) noexcept = default;
ProgramScene::~ProgramScene() = default;

ProgramScene BuildProgramScene(platform::Engine& engine) {
    // The result is not needed here, only the order: a store that cannot be used throws before any
    // of the scene is built.
    engine.GetOrAddService<LocalSaveData>();
    ProgramScene scene;
    scene.game = content::BuildGameScene(engine);
    scene.app = BuildApplicationScene(engine, *scene.game->game);
    return scene;
}

void StopProgram(const ProgramScene& scene, int exitCode) {
    if (exitCode != 0)
        return;
    // The reference gives null when the controller no longer exists, and then there is nothing
    // left to save.
    if (CoinPushelGameController* controller = scene.app.controller.Get())
        controller->OnApplicationStop();
}
