/*
 * Owns the checks and forwards questions and prize decisions to the one chosen for the level.
 * UpdateTarget makes the choice, and Clear ends it while keeping the checks registered for the
 * next level. Init must come before UpdateTarget, because a check reads its environment on
 * activation.
 */
#include "game/results/PushelResultChecker.h"

#include "game/results/GetMovable.h"
#include "platform/core/Log.h"
#include "prizes/MovableObject.h"

namespace ResultCheckers {

namespace {
constexpr const char* kNotFound = "Not found active checker";
}

PushelResultChecker::PushelResultChecker() {
    checkers.push_back(std::make_unique<GetMovable>());
}

PushelResultChecker::~PushelResultChecker() = default;

void PushelResultChecker::Init(const PushelCheckEnv& env) {
    for (auto& check : checkers)
        check->Init(env);
}

// The first match wins, so registration order decides between checks that accept the same target;
// -1 means none does.
int PushelResultChecker::IndexOfActiveChecker(const CheckerData& checkerData) const {
    for (std::size_t i = 0; i < checkers.size(); ++i)
        if (checkers[i]->IsTarget(&checkerData))
            return static_cast<int>(i);
    return -1;
}

void PushelResultChecker::UpdateTarget(const std::optional<TargetData>& targetData,
                                       const std::optional<PushelGameModeData>& gameModeData) {
    // The old check is dropped before the search, so a target that no check accepts cannot leave
    // the previous level's check deciding.
    Clear();
    const CheckerData checkerData{targetData, gameModeData};
    const int index = IndexOfActiveChecker(checkerData);
    if (index < 0) {
        platform::Log::Error(kNotFound);
        return;
    }
    _pushelResultCheck = checkers[static_cast<std::size_t>(index)].get();
    _pushelResultCheck->OnActive(checkerData);
}

bool PushelResultChecker::IsSuccess() const {
    // The error is logged on every such call; asking IsActive first avoids a message per frame.
    if (_pushelResultCheck == nullptr) {
        platform::Log::Error(kNotFound);
        return false;
    }
    return _pushelResultCheck->IsSuccess();
}

bool PushelResultChecker::IsFail() const {
    if (_pushelResultCheck == nullptr) {
        platform::Log::Error(kNotFound);
        return false;
    }
    return _pushelResultCheck->IsFail();
}

// A prize whose status is still None reaches neither counter.
void PushelResultChecker::OnDecisionPrizeResult(const MovableObject& movableObject) {
    if (movableObject.GetStatus() == MovableObject::eGetStatus::Get)
        OnGet(movableObject);
    if (movableObject.GetStatus() == MovableObject::eGetStatus::Failed)
        OnMissed(movableObject);
}

void PushelResultChecker::OnGet(const MovableObject& movableObject) {
    // Unlike the two questions above, a decision arriving with no active check is dropped
    // silently.
    if (_pushelResultCheck != nullptr)
        _pushelResultCheck->OnGet(movableObject);
}

void PushelResultChecker::OnMissed(const MovableObject& movableObject) {
    if (_pushelResultCheck != nullptr)
        _pushelResultCheck->OnMissed(movableObject);
}

void PushelResultChecker::Clear() {
    if (_pushelResultCheck == nullptr)
        return;
    // The check resets its counters while the pointer is still set; a second Clear returns early.
    _pushelResultCheck->Clear();
    _pushelResultCheck = nullptr;
}

}  // namespace ResultCheckers
