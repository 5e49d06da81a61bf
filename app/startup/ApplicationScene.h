#pragma once
// The application's objects around the scene's game component: the level loop controller, the
// debug menu, the start-up cover (a full-screen overlay) and, made alive last so that its creation
// step finds them all, the start-up component. And the program's whole scene, in its start-up
// order, with what a requested stop does.

#include <memory>

#include "platform/scene/Object.h"

namespace platform {
class Engine;
class GameObject;
class Transform;
}  // namespace platform

namespace content {
struct GameScene;
}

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

// The program's scene, built in its start-up order.
struct ProgramScene {
    ProgramScene();
    ProgramScene(ProgramScene&&) noexcept;
    ProgramScene& operator=(ProgramScene&&) noexcept;
    ~ProgramScene();
    std::unique_ptr<content::GameScene> game;
    ApplicationScene app;
};

// The engine's save store (opened here unless the program opened it first; SaveStorageError when it
// cannot be used), the authored game scene, then the application around it. The records are read
// once each, where the start-up reads them: the user record as AppSystem is created, the slot
// record when the level loop starts.
ProgramScene BuildProgramScene(platform::Engine& engine);

// After the program's last frame: a requested stop (exit code 0) keeps what the level loop has not
// saved yet (CoinPushelGameController::OnApplicationStop); a failure changes nothing.
void StopProgram(const ProgramScene& scene, int exitCode);
