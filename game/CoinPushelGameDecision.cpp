// The running half of the game component: the per-frame step and the decision of the level.

#include "game/CoinPushelGame.h"
#include "gameui/GameUI.h"
#include "gameui/PushelTarget.h"
#include "gameui/ResultAnimationController.h"
#include "gameui/effects/ChestCoinBonusEffect.h"
#include "gameui/effects/GetCoinEffect.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "prizes/BonusCoinSpawner.h"
#include "prizes/MergeablePrizePool.h"
#include "prizes/MovablePrizePool.h"

void CoinPushelGame::AimCoinFlight() {
    _parts._getCoinEffect->ChangeEndScreenPos(_parts.gameUI->GetCoinValueScreenPos());
}

// Nothing runs in state None. The mode controller comes last, so in the frame that decides the
// level it already receives Result instead of Play.
void CoinPushelGame::Update() {
    if (_gameState == GameStateType::None)
        return;
    const float deltaTime = platform::Time::DeltaTime(GetEngine());
    _coinVM.Update(deltaTime);
    _uiPositionUpdateTimer += deltaTime;
    if (_uiPositionUpdateTimer >= _uiPositionUpdateInterval) {
        _uiPositionUpdateTimer = 0.0f;
        AimCoinFlight();
    }
    if (_gameState == GameStateType::Play)
        ResultDecisionUpdate(deltaTime);
    _pushelGameModeController.Update(_gameState, deltaTime);
}

// Failure counts at once, success has to settle first. Two timers then run: one measures unbroken
// rest, the other caps the wait in case coins keep moving. With limits of, say, 1 s and 5 s, a
// coin that jolts every half second holds the first timer below 1 s, and the second ends the level
// after 5 s of finished effects.
void CoinPushelGame::ResultDecisionUpdate(float deltaTime) {
    if (_decisionResult)
        return;
    if (_pushelResultChecker.IsActive() && _pushelResultChecker.IsSuccess()) {
        _parts._pushelTarget->clearObject->SetActive(true);
        const PushelGameUIControlMode mode = _pushelGameUIController.GetMode();
        // WaitingAllCoinStopped is left alone too, otherwise the interface would be thrown back to
        // DecisionResult in each later frame.
        if (mode != PushelGameUIControlMode::DecisionResult &&
            mode != PushelGameUIControlMode::WaitingAllCoinStopped)
            _pushelGameUIController.SetMode(PushelGameUIControlMode::DecisionResult);
        const bool effectsFinished = IsAllEffectFinished();
        const bool coinsStopped = IsAllCoinsStopped();
        if (effectsFinished) {
            _pushelGameUIController.SetMode(PushelGameUIControlMode::WaitingAllCoinStopped);
            // Advances only in frames with all effects finished; neither a moving coin nor a new
            // effect sets it back.
            _forceDecisionResultTimer += deltaTime;
        }
        const bool forced = _forceDecisionResultTimer >= _forceDecisionResultTimeMax;
        if ((effectsFinished && coinsStopped) || forced) {
            _decisionResultTimer += deltaTime;
            if (forced || _decisionResultTimer >= _decisionResultTimeMax) {
                _decisionResult = true;
                platform::Log::Info("ゲームに勝利しました。");
                OnDecisionResult(true);
            }
        } else {
            _decisionResultTimer = 0.0f;
        }
        return;
    }
    if (_pushelResultChecker.IsActive() && _pushelResultChecker.IsFail()) {
        _pushelGameUIController.SetMode(PushelGameUIControlMode::DecisionResult);
        _decisionResult = true;
        platform::Log::Info("ゲームに敗北しました。");
        OnDecisionResult(false);
        return;
    }
    // Neither won nor lost: a success that lapses has to wait its full time again when it returns.
    _decisionResultTimer = 0.0f;
    _forceDecisionResultTimer = 0.0f;
}

bool CoinPushelGame::IsAllEffectFinished() const {
    return !_parts._getCoinEffect->IsPlaying() && !_parts.chestCoinBonusEffect->IsPlaying() &&
           _parts.bonusSpawner->IsSpawnedAll();
}

namespace {

// A missing pool counts as at rest, and kinematic bodies, such as prizes in the tray, are skipped.
// Speeds are compared squared: (0.3, 0, 0.4) gives 0.09 + 0.16 = 0.25 for a speed of 0.5.
template <class Pool>
bool AllAtRest(const Pool* pool) {
    if (pool == nullptr)
        return true;
    for (const auto& prize : pool->Workings()) {
        const MovableObject* p = prize.Get();
        const platform::Rigidbody* body = p != nullptr ? p->GetRigidbody() : nullptr;
        if (body == nullptr || body->IsKinematic())
            continue;
        const platform::Vector3 v = body->Velocity();
        if (v.x * v.x + v.y * v.y + v.z * v.z > CoinPushelGame::kRestSquaredSpeed)
            return false;
    }
    return true;
}

}  // namespace

bool CoinPushelGame::IsAllCoinsStopped() const {
    return AllAtRest(_parts.mergeablePrizePool.Get()) && AllAtRest(_parts.movablePrizePool.Get());
}

// State and result are stored before the event is raised, so a listener that asks the game already
// sees the decided level.
void CoinPushelGame::OnDecisionResult(bool isSuccess) {
    _gameState = GameStateType::Result;
    _gameResult = isSuccess ? GameResultType::Success : GameResultType::Fail;
    _onDecisionResultGame.Raise(_gameResult);
    if (isSuccess)
        StartRoutine(_parts.successAnimationController->PlayCoroutine());
    else
        StartRoutine(_parts.failAnimationController->PlayCoroutine());
}

void CoinPushelGame::RequestStartFinishGame() {
    if (_isStartFinishGame)
        return;
    // Set before the event, so a listener that calls back in does not raise it again.
    _isStartFinishGame = true;
    _onRequestStartFinishGame.Raise();
}
