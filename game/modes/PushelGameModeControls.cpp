/*
 * Selects and runs the controls by the level's mode record. Activation keeps a copy of the level's
 * records, and the refill control also subscribes to the payout's bonus-coin event until OnFinish
 * disconnects it.
 */
#include "game/modes/PushelGameModeControls.h"

#include "game/results/PushelResultChecker.h"
#include "prizes/MovableResultController.h"

namespace PushelGameModeControllers {

bool PushelGameControlNoRefill::IsTargetMode(const ControlModeData& controlModeData) const {
    // The record is tested before it is read, so a level without a mode record is not accepted.
    return controlModeData.modeData && controlModeData.modeData->modeType == ModeType::NoRefillTarget;
}

bool PushelGameControlRefill::IsTargetMode(const ControlModeData& controlModeData) const {
    return controlModeData.modeData && controlModeData.modeData->modeType == ModeType::NoRefillTarget;
}

void PushelGameControlRefill::OnActive(const ControlModeData& controlModeData) {
    _modeData = controlModeData;
    if (_env.MovableResultController != nullptr)
        _finishBonusCoin =
            _env.MovableResultController->OnFinishBonusCoin().Connect([this] { OnFinishBonusCoin(); });
}

void PushelGameControlRefill::OnFinishBonusCoin() {
    // With no active check IsSuccess gives false, and the cast below then turns the null check
    // into null, so no count is read.
    if (_env.ResultChecker == nullptr || _env.ResultChecker->IsSuccess())
        return;
    // What a refill of the target would do with the counts is not settled: they are only read.
    if (auto* counts =
            dynamic_cast<const ResultCheckers::ICheckCountData*>(_env.ResultChecker->CurrentCheck()))
        static_cast<void>(counts->GetCount());
    static_cast<void>(_modeData.targetData);
}

}  // namespace PushelGameModeControllers
