/*
 * Decides a level by counting prizes of one kind. OnActive stores the level's record and takes a
 * snapshot of the prizes in play, OnGet and OnMissed raise the counters, and IsSuccess and IsFail
 * compare those with the record without changing anything. The pools are read again only for the
 * failure rule that depends on what is still in play.
 */
#include "game/results/GetMovable.h"

#include "data/level/PrizeKinds.h"
#include "prizes/PrizePools.h"

namespace ResultCheckers {

TargetBlockType GetMovable::KindOf(const MovableObject& prize) const {
    const PrizeKindTable* kinds = _env.PrizeKinds.Get();
    return kinds != nullptr ? kinds->KindOf(prize.PrizeName) : TargetBlockType::None;
}

bool GetMovable::IsTarget(const CheckerData* checkerData) const {
    return checkerData != nullptr && checkerData->targetData &&
           checkerData->targetData->TargetType == TargetType::Get;
}

// Visits the prizes in use in both pools; a missing pool or an empty reference is skipped, so
// visitors always receive a real object.
template <class F>
void GetMovable::ForEachWorking(F visit) const {
    if (_env.PrizePools == nullptr)
        return;
    if (const ::MovablePrizePool* prizes = _env.PrizePools->MovablePrizePool())
        for (const auto& prize : prizes->Workings())
            if (const MovableObject* p = prize.Get())
                visit(*p);
    if (const ::MergeablePrizePool* coins = _env.PrizePools->MergeablePrizePool())
        for (const auto& coin : coins->Workings())
            if (const MovableObject* c = coin.Get())
                visit(*c);
}

void GetMovable::OnActive(const CheckerData& checkerData) {
    _getCount = 0;
    _missedCount = 0;
    _targetCountOnActive = 0;
    // The record must be stored before the count below, since IsCounted takes the wanted kind from
    // it.
    _checkerData = checkerData;
    ForEachWorking([this](const MovableObject& prize) {
        if (IsCounted(prize))
            ++_targetCountOnActive;
    });
}

bool GetMovable::IsCounted(const MovableObject& movableObject) const {
    const TargetBlockType counted = _checkerData && _checkerData->targetData
                                        ? _checkerData->targetData->CountTargetBlockType
                                        : TargetBlockType::None;
    return KindOf(movableObject) == counted;
}

int GetMovable::CountUndecided() const {
    int count = 0;
    ForEachWorking([&](const MovableObject& prize) {
        // Only undecided prizes count: a collected one may still be in use in its pool but is
        // already part of _getCount, and would be counted twice.
        if (prize.GetStatus() == MovableObject::eGetStatus::None && IsCounted(prize))
            ++count;
    });
    return count;
}

// Without a target record there is no count to reach, so the level is not won.
bool GetMovable::IsSuccess() const {
    if (!_checkerData || !_checkerData->targetData)
        return false;
    return _getCount >= _checkerData->targetData->Count;
}

bool GetMovable::IsFail() const {
    if (_checkerData && _checkerData->targetData) {
        const TargetData& target = *_checkerData->targetData;
        const PrizeKindTable* kinds = _env.PrizeKinds.Get();
        const PrizeKind* counted = kinds != nullptr ? kinds->Find(target.CountTargetBlockType) : nullptr;
        // With a count of 3, one collected and one undecided give 2 and the level fails; one
        // collected and two undecided give 3 and it goes on.
        if (counted != nullptr && counted->failure == PrizeKindFailure::OutOfReach)
            return _getCount + CountUndecided() < target.Count;
        // Where prizes beyond the opening set count too, losses alone do not fail the level.
        if (!target.TargetBlockOnlyFirstSet)
            return false;
    }
    // With 5 counted prizes at activation, the fifth loss fails the level.
    return _missedCount >= _targetCountOnActive;
}

void GetMovable::OnGet(const MovableObject& movableObject) {
    if (IsCounted(movableObject))
        ++_getCount;
}

void GetMovable::OnMissed(const MovableObject& movableObject) {
    if (IsCounted(movableObject))
        ++_missedCount;
}

void GetMovable::Clear() {
    _getCount = 0;
    _missedCount = 0;
    _targetCountOnActive = 0;
}

}  // namespace ResultCheckers
