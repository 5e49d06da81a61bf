#pragma once
// One way of deciding a level, and the records it is given.

#include <optional>

#include "data/level/LevelData.h"
#include "platform/scene/Object.h"

class CoinModel;
class MovableObject;
class PrizeKindTable;
class PrizePools;

namespace ResultCheckers {

// What a check may read, filled once by the game.
struct PushelCheckEnv {
    // Parts of the game.
    platform::Ref<::CoinModel> CoinModel;
    platform::Ref<::PrizePools> PrizePools;
    // The kinds a target can count; without it every prize is of the kind None.
    platform::Ref<const PrizeKindTable> PrizeKinds;
};

// The level a check is activated for; a record the tables did not have is none.
struct CheckerData {
    std::optional<TargetData> targetData;
    std::optional<PushelGameModeData> gameModeData;
};

class IPushelResultCheck {
public:
    virtual ~IPushelResultCheck() = default;
    // This check decides the level described.
    virtual bool IsTarget(const CheckerData* checkerData) const = 0;
    // Once, before any activation.
    virtual void Init(const PushelCheckEnv& env) = 0;
    // The check becomes the active one for a level.
    virtual void OnActive(const CheckerData& checkerData) = 0;
    virtual bool IsSuccess() const = 0;
    virtual bool IsFail() const = 0;
    // A prize was collected.
    virtual void OnGet(const MovableObject& movableObject) = 0;
    // A prize was lost.
    virtual void OnMissed(const MovableObject& movableObject) = 0;
    // The check stops being the active one.
    virtual void Clear() = 0;
};

// The counts of a counting check.
class ICheckCountData {
public:
    virtual ~ICheckCountData() = default;
    virtual int GetCount() const = 0;
    virtual int MissedCount() const = 0;
    virtual int TargetCountOnActive() const = 0;
};

}  // namespace ResultCheckers
