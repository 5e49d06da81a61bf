#pragma once
// The game-mode controls. NoRefill serves the mode NoRefillTarget and adds nothing to the result
// checker's rules. Refill, never registered, only listens to the payout's bonus-coin hook and reads
// the counts there, changing nothing.

#include "game/modes/IPushelGameModeControl.h"
#include "platform/core/Event.h"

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

class PushelGameControlRefill : public IPushelGameModeControl {
public:
    bool IsTargetMode(const ControlModeData& controlModeData) const override;
    void Init(const PushelGameModeEnv& env) override { _env = env; }
    void OnActive(const ControlModeData& controlModeData) override;
    void OnFinish() override { _finishBonusCoin.Disconnect(); }
    void Update(PushelGameStateType, float) override {}

private:
    void OnFinishBonusCoin();

    PushelGameModeEnv _env;
    ControlModeData _modeData;
    platform::ScopedConnection _finishBonusCoin;
};

}  // namespace PushelGameModeControllers
