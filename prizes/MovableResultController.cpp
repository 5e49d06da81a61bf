/*
 * Turns collected prizes into coins along two delayed paths. GetCoin queues a credit and starts a
 * flight, and the flight's end calls OnFinishCoinEffect, which pays the credit and releases the
 * prize. BonusCoins waits on the runner, adds to a running total and plays the chest effect, whose
 * signal passes that total to the spawner. Init has to come first, since it stores the
 * collaborators and connects both signals.
 */
#include "prizes/MovableResultController.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "gameui/effects/ChestCoinBonusEffect.h"
#include "gameui/effects/GetCoinEffect.h"
#include "gameui/effects/MergeableCoinValueAnimationPool.h"
#include "platform/core/Log.h"
#include "platform/scene/Scheduler.h"
#include "platform/scene/Transform.h"
#include "platform/services/Random.h"
#include "prizes/BonusCoinSpawner.h"
#include "prizes/MovableObject.h"

namespace {
// Room for the credits of a burst of collected prizes; the list grows beyond when needed.
constexpr std::size_t kAddCoinCachesReserve = 128;

void Require(bool present, const char* member) {
    if (!present)
        throw std::invalid_argument(std::string("MovableResultController.Init: ") + member + " is missing");
}
}  // namespace

MovableResultController::MovableResultController() {
    _addCoinCaches.reserve(kAddCoinCachesReserve);
}

void MovableResultController::Init(const MoveResultControllerEnv& env) {
    if (_initialised)
        throw std::invalid_argument("MovableResultController.Init: already initialised");
    // The checks all run before _env is assigned, so after a throw here Init can still be called
    // with a complete set.
    Require(static_cast<bool>(env.CoinModel), "CoinModel");
    Require(static_cast<bool>(env.ChestCoinBonusEffect), "ChestCoinBonusEffect");
    Require(static_cast<bool>(env.BonusCoinSpawner), "BonusCoinSpawner");
    Require(static_cast<bool>(env.GetCoinEffect), "GetCoinEffect");
    Require(static_cast<bool>(env.GameUI), "GameUI");
    Require(static_cast<bool>(env.CoroutineRunner), "CoroutineRunner");
    Require(static_cast<bool>(env.MergeableCoinValueAnimationPool), "MergeableCoinValueAnimationPool");
    _env = env;
    _initialised = true;
    // Connected through _env, hence after the assignment above. The handlers capture this, which
    // is why the controller must stay at one address; its copy operations are deleted.
    _finishMoveConnection = _env.GetCoinEffect->OnFinishMove().Connect(
        [this](MovableObject& prize) { OnFinishCoinEffect(prize); });
    _coinSpawnStartConnection =
        _env.ChestCoinBonusEffect->OnCoinSpawnStart().Connect([this] { AskForWaitingBonusCoins(); });
}

void MovableResultController::GetCoin(int value, MovableObject& movableObject) {
    // Queued before Play, so the credit can be found even if the flight were to end within that
    // call.
    _addCoinCaches.push_back({platform::MakeRef(&movableObject), value});
    if (auto* popups = _env.MergeableCoinValueAnimationPool.Get()) {
        const float x = movableObject.transform().Position().x;
        const float y = platform::Random::Shared().Range(kPopupMinY, kPopupMaxY);
        const float z = popups->GetTransform().Position().z;
        popups->Spawn(value, platform::Vector3(x, y, z));
    }
    if (auto* effect = _env.GetCoinEffect.Get())
        effect->Play(movableObject);
    else
        platform::Log::Error("MovableResultController: no coin flight; the prize waits for Clear");
}

void MovableResultController::OnFinishCoinEffect(MovableObject& movableObject) {
    // Credits are matched by prize, not by position, so flights may end in another order than they
    // began.
    for (std::size_t i = 0; i < _addCoinCaches.size(); ++i) {
        if (!_addCoinCaches[i].requester.Is(&movableObject))
            continue;
        // A copy, not a reference: code run by AddCoin or the counter may add or remove entries,
        // which can move or destroy the element. The copy also shows afterwards whether index i
        // still holds this prize, so another prize's credit is not erased.
        const platform::Ref<MovableObject> requester = _addCoinCaches[i].requester;
        // The level may be torn down while a prize flies: a credit needs both its count and its counter.
        IAddCoin* coinModel = _env.CoinModel.Get();
        if (coinModel != nullptr && _env.GameUI.Alive()) {
            coinModel->AddCoin(_addCoinCaches[i].coinValue);
            if (IGetCoinReaction* counter = _env.GameUI.Get())
                counter->PlayGetCoinReaction();
        } else {
            platform::Log::Warning(
                "MovableResultController: the coin count or its counter is gone; a flight's coins are not "
                "credited");
        }
        // The handlers above may have changed the list: the entry is removed where it now stands.
        if (i < _addCoinCaches.size() && _addCoinCaches[i].requester == requester)
            _addCoinCaches.erase(_addCoinCaches.begin() + static_cast<std::ptrdiff_t>(i));
        break;
    }
    // Reached as well when no credit matched. The working test skips a prize that a handler has
    // already returned, which its pool would refuse with an error.
    if (movableObject.IsValid() && movableObject.IsWorking())
        movableObject.ReleaseToPool();
}

void MovableResultController::BonusCoins(int value, MovableObject&) {
    platform::Component* runner = _env.CoroutineRunner.Get();
    if (runner == nullptr) {
        platform::Log::Error("MovableResultController: no coroutine runner; the bonus coins are lost");
        return;
    }
    runner->StartRoutine(BonusCoinsAsync(value, kBonusEffectDelay));
}

platform::Task<void> MovableResultController::BonusCoinsAsync(int value, float delay) {
    // The effect is looked up after the wait, because it may have been destroyed in the meantime.
    co_await platform::WaitForSeconds(delay);
    ChestCoinBonusEffect* effect = _env.ChestCoinBonusEffect.Get();
    if (effect == nullptr) {
        platform::Log::Error("MovableResultController: the chest effect is gone; the bonus coins are lost");
        co_return;
    }
    // Asked for at the effect's next coin signal, with every other request waiting by then.
    _waitingBonusCoins += value;
    // Played after the total is raised, so a signal sent from within Play already finds the coins.
    // Two chests of 100 whose effects both start before the next signal give one request for 200;
    // a signal between them gives two requests for 100.
    effect->Play();
}

void MovableResultController::AskForWaitingBonusCoins() {
    const int value = _waitingBonusCoins;
    if (value == 0)
        return;
    // Reset before Spawn, so a signal raised during that call finds 0 and does not ask for the
    // same coins twice.
    _waitingBonusCoins = 0;
    if (BonusCoinSpawner* spawner = _env.BonusCoinSpawner.Get())
        spawner->Spawn(value);
}

void MovableResultController::Clear() {
    if (auto* effect = _env.GetCoinEffect.Get())
        effect->Clear();
    // The size is read again at each step because a release can run code that alters the list. A
    // prize queued twice is released once, as its first release clears the working flag.
    for (std::size_t i = 0; i < _addCoinCaches.size(); ++i)
        if (MovableObject* prize = _addCoinCaches[i].requester.Get(); prize != nullptr && prize->IsWorking())
            prize->ReleaseToPool();
    _addCoinCaches.clear();
}
