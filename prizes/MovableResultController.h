#pragma once
// The one payout sink of the game: a coin-paying prize is flown to the coin counter while a "+{0}"
// popup rises, its coins are credited only when its flight ends, and it then goes back to its pool
// (unless it is back already). A chest pays nothing itself: 0.2 s after it is collected the chest
// effect plays, and its coin signal asks the bonus spawner for the coins.

#include <vector>

#include "platform/core/Event.h"
#include "platform/scene/Object.h"
#include "platform/tasks/Task.h"
#include "prizes/IMovableResult.h"
#include "prizes/MoveResultControllerEnv.h"

class MovableResultController : public IMovableResult {
public:
    // A credit waiting for its flight to end.
    struct AddCoinCache {
        platform::Ref<MovableObject> requester;
        int coinValue = 0;
    };
    // Seconds of game time between a chest's collection and its effect.
    static constexpr float kBonusEffectDelay = 0.2f;

    MovableResultController();
    MovableResultController(const MovableResultController&) = delete;
    MovableResultController& operator=(const MovableResultController&) = delete;

    // Keeps `env` and listens to the flights' ends. Throws std::invalid_argument (and changes
    // nothing) when a collaborator other than DollerFlowParticleSystem is missing, or when called twice.
    void Init(const MoveResultControllerEnv& env);
    // Popup at (the prize's x, a random height in -1.315..-0.9, the popup pool's z), then the flight.
    void GetCoin(int value, MovableObject& movableObject) override;
    // Starts the chest's delayed request on the coroutine runner; the prize stays in the machine.
    void BonusCoins(int value, MovableObject& movableObject) override;
    // The first waiting credit of the prize is paid and the counter reacts (nothing is credited, with
    // a warning, once the coin model or the counter is gone); then the prize goes back to its pool when
    // it still exists, is valid and is working.
    void OnFinishCoinEffect(MovableObject& movableObject);
    // Drops every flight, returns every waiting prize still working to its pool and credits nothing.
    // A chest's request already started goes on.
    void Clear();

    const std::vector<AddCoinCache>& AddCoinCaches() const { return _addCoinCaches; }
    const MoveResultControllerEnv& Env() const { return _env; }

    // Never raised; the refill game mode listens to it.
    platform::Sink<> OnFinishBonusCoin() { return _onFinishBonusCoin; }

    // The popup heights, world units, both included.
    static constexpr float kPopupMinY = -1.315f;
    static constexpr float kPopupMaxY = -0.9f;

private:
    // Run by the coroutine runner, the game component that holds this controller: it ends with it.
    platform::Task<void> BonusCoinsAsync(int value, float delay);
    // The chest effect's coin signal: the bonus spawner is asked for the coins of every request
    // waiting for it.
    void AskForWaitingBonusCoins();

    std::vector<AddCoinCache> _addCoinCaches;
    MoveResultControllerEnv _env;
    bool _initialised = false;
    platform::Event<> _onFinishBonusCoin;
    platform::ScopedConnection _finishMoveConnection;
    platform::ScopedConnection _coinSpawnStartConnection;
    // Bonus coins of the chests whose effect was played and has not signalled since.
    int _waitingBonusCoins = 0;
};
