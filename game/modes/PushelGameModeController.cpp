/*
 * Drives one game-mode control at a time through a level. SwitchMode asks the controls in the
 * order they were registered, Update passes frames to the chosen one and Clear retires it. Init
 * has to run before SwitchMode, because a control may use its environment as soon as it is
 * activated.
 */
#include "game/modes/PushelGameModeController.h"

#include "game/modes/PushelGameModeControls.h"

PushelGameModeController::PushelGameModeController() {
    _pushelGameModeControls.push_back(
        std::make_unique<PushelGameModeControllers::PushelGameControlNoRefill>());
}

PushelGameModeController::~PushelGameModeController() = default;

void PushelGameModeController::Init(const PushelGameModeEnv& env) {
    for (auto& control : _pushelGameModeControls)
        control->Init(env);
}

void PushelGameModeController::SwitchMode(const ControlModeData& controlModeData) {
    for (auto& control : _pushelGameModeControls) {
        if (!control->IsTargetMode(controlModeData))
            continue;
        // The old control finishes before the new one starts: both can be the same object, and
        // finishing second would undo its fresh activation.
        if (_pushelGameModeControl != nullptr)
            _pushelGameModeControl->OnFinish();
        _pushelGameModeControl = control.get();
        _pushelGameModeControl->OnActive(controlModeData);
        return;
    }
}

void PushelGameModeController::Update(PushelGameStateType gameStateType, float deltaTime) {
    if (_pushelGameModeControl != nullptr)
        _pushelGameModeControl->Update(gameStateType, deltaTime);
}

void PushelGameModeController::Clear() {
    if (_pushelGameModeControl == nullptr)
        return;
    _pushelGameModeControl->OnFinish();
    _pushelGameModeControl = nullptr;
}
