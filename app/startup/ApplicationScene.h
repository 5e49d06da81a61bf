#pragma once
// The application's objects around the scene's game component: the level loop controller, the
// debug menu, the start-up cover (a full-screen overlay) and, made alive last so that its creation
// step finds them all, the start-up component.

#include "platform/scene/Object.h"

namespace platform {
class Engine;
class GameObject;
class Transform;
}  // namespace platform

namespace DebugScripts {
class AppDebug;
}

class AppSystem;
class CoinPushelGameController;
class ICoinPushelGame;

struct ApplicationScene {
    platform::Ref<AppSystem> appSystem;
    platform::Ref<CoinPushelGameController> controller;
    platform::Ref<DebugScripts::AppDebug> menu;
    platform::Ref<platform::GameObject> cover;
};

ApplicationScene BuildApplicationScene(platform::Engine& engine, ICoinPushelGame& game,
                                       platform::Transform* parent = nullptr);
