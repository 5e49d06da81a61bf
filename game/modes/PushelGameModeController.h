#pragma once
// Holds the game-mode controls and keeps one of them active per level.

#include <memory>
#include <vector>

#include "game/modes/IPushelGameModeControl.h"

class PushelGameModeController {
public:
    // Registers one PushelGameControlNoRefill; none is active.
    PushelGameModeController();
    PushelGameModeController(const PushelGameModeController&) = delete;
    PushelGameModeController& operator=(const PushelGameModeController&) = delete;
    ~PushelGameModeController();

    // The active control, or null.
    IPushelGameModeControl* ActiveControl() const { return _pushelGameModeControl; }

    void Init(const PushelGameModeEnv& env);
    // Finishes the active control and activates the first that accepts `controlModeData` (which may
    // be the same one); when none accepts nothing changes.
    void SwitchMode(const ControlModeData& controlModeData);
    void Ready(const ControlModeData& controlModeData) { SwitchMode(controlModeData); }
    void Update(PushelGameStateType gameStateType, float deltaTime);
    // Finishes the active control; none is active afterwards.
    void Clear();

private:
    // The active one of the controls below, which this owns: never held past them.
    IPushelGameModeControl* _pushelGameModeControl = nullptr;
    std::vector<std::unique_ptr<IPushelGameModeControl>> _pushelGameModeControls;
};
