#pragma once
// A game mode: the controller activates, for each level, the first control that accepts the level's
// mode and passes the frame on to it.

#include <optional>

#include "data/level/LevelData.h"
#include "game/GameTypes.h"
#include "platform/scene/Object.h"

class MovableResultController;
namespace ResultCheckers {
class PushelResultChecker;
}
class IMovableResult;

// What a control may use, filled once by the game.
struct PushelGameModeEnv {
    // Parts of the game.
    platform::Ref<::MovableResultController> MovableResultController;
    platform::Ref<ResultCheckers::PushelResultChecker> ResultChecker;
    // Never assigned and never read.
    platform::Ref<IMovableResult> MovableResult;
};

// The level a control is activated for; a record the tables did not have is none.
struct ControlModeData {
    std::optional<ResultCheckers::TargetData> targetData;
    std::optional<PushelGameModeData> modeData;
};

class IPushelGameModeControl {
public:
    virtual ~IPushelGameModeControl() = default;
    virtual bool IsTargetMode(const ControlModeData& controlModeData) const = 0;
    // Once.
    virtual void Init(const PushelGameModeEnv& env) = 0;
    virtual void OnActive(const ControlModeData& controlModeData) = 0;
    virtual void OnFinish() = 0;
    // deltaTime in seconds.
    virtual void Update(PushelGameStateType gameStateType, float deltaTime) = 0;
};
