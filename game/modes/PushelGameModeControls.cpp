#include "game/modes/PushelGameModeControls.h"

namespace PushelGameModeControllers {

bool PushelGameControlNoRefill::IsTargetMode(const ControlModeData& controlModeData) const {
    return controlModeData.modeData && controlModeData.modeData->modeType == ModeType::NoRefillTarget;
}

}  // namespace PushelGameModeControllers
