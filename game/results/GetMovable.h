#pragma once
// Counts the prizes of the target's kind that are collected (got) and lost (missed) while it is
// active; a prize's kind is that of its template in the game's table of kinds. Success: enough were
// collected. Failure by the counted kind's rule: in a level that counts only its opening prizes, as
// many were lost as stood in play at activation; for a kind nothing adds during a level (chests), as
// soon as those collected and those still in play cannot reach the count any more (such a level
// could never end otherwise).

#include <optional>

#include "game/results/IPushelResultCheck.h"

namespace ResultCheckers {

class GetMovable : public IPushelResultCheck, public ICheckCountData {
public:
    // A target of the type Get.
    bool IsTarget(const CheckerData* checkerData) const override;
    void Init(const PushelCheckEnv& env) override { _env = env; }
    // Counts afresh: the prizes of the counted kind now in use in either pool.
    void OnActive(const CheckerData& checkerData) override;
    bool IsSuccess() const override;
    bool IsFail() const override;
    void OnGet(const MovableObject& movableObject) override;
    void OnMissed(const MovableObject& movableObject) override;
    // The counters to 0; the stored record stays.
    void Clear() override;

    int GetCount() const override { return _getCount; }
    int MissedCount() const override { return _missedCount; }
    int TargetCountOnActive() const override { return _targetCountOnActive; }

private:
    TargetBlockType KindOf(const MovableObject& prize) const;
    bool IsCounted(const MovableObject& movableObject) const;
    // Undecided prizes of the counted kind in use in either pool.
    int CountUndecided() const;
    template <class F>
    void ForEachWorking(F visit) const;

    PushelCheckEnv _env;
    int _getCount = 0;
    int _missedCount = 0;
    int _targetCountOnActive = 0;
    std::optional<CheckerData> _checkerData;
};

}  // namespace ResultCheckers
