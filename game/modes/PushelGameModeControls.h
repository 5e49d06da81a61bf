#pragma once
// The game-mode controls. NoRefill serves the mode NoRefillTarget and adds nothing to the result
// checker's rules.

#include "game/modes/IPushelGameModeControl.h"

namespace PushelGameModeControllers {

class PushelGameControlNoRefill : public IPushelGameModeControl {
public:
    bool IsTargetMode(const ControlModeData& controlModeData) const override;
    void Init(const PushelGameModeEnv& env) override { _env = env; }
    void OnActive(const ControlModeData& controlModeData) override { _modeData = controlModeData; }
    void OnFinish() override {}
    void Update(PushelGameStateType, float) override {}

private:
    PushelGameModeEnv _env;
    ControlModeData _modeData;
};

}  // namespace PushelGameModeControllers
