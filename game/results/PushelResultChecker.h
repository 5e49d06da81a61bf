#pragma once
// Decides the running level through the first registered check that accepts its target. The game
// asks IsActive, IsSuccess and IsFail every frame while playing and routes every prize's decision
// here.

#include <memory>
#include <optional>
#include <vector>

#include "game/results/IPushelResultCheck.h"

namespace ResultCheckers {

class PushelResultChecker {
public:
    // Registers one GetMovable.
    PushelResultChecker();
    PushelResultChecker(const PushelResultChecker&) = delete;
    PushelResultChecker& operator=(const PushelResultChecker&) = delete;
    ~PushelResultChecker();

    // The active check, or null.
    IPushelResultCheck* CurrentCheck() const { return _pushelResultCheck; }
    const std::vector<std::unique_ptr<IPushelResultCheck>>& Checkers() const { return checkers; }

    void Init(const PushelCheckEnv& env);
    // Ends the active check and activates the first that accepts the target; none accepting logs
    // "Not found active checker" and leaves no check active.
    void UpdateTarget(const std::optional<TargetData>& targetData,
                      const std::optional<PushelGameModeData>& gameModeData);
    bool IsActive() const { return _pushelResultCheck != nullptr; }
    // False, with the error logged, when no check is active.
    bool IsSuccess() const;
    bool IsFail() const;
    // Hands a decided prize to the active check by its status (Get, then Failed).
    void OnDecisionPrizeResult(const MovableObject& movableObject);
    void OnGet(const MovableObject& movableObject);
    void OnMissed(const MovableObject& movableObject);
    void Clear();

private:
    int IndexOfActiveChecker(const CheckerData& checkerData) const;

    // The active one of the checks below, which this owns: never held past them.
    IPushelResultCheck* _pushelResultCheck = nullptr;
    std::vector<std::unique_ptr<IPushelResultCheck>> checkers;
};

}  // namespace ResultCheckers
