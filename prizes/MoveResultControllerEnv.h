#pragma once
// The collaborators of the payout controller, filled by the game and handed over once at Init.

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class BonusCoinSpawner;
class ChestCoinBonusEffect;
class GetCoinEffect;
class MergeableCoinValueAnimationPool;
class OneShotParticlePool;

// What the payout asks of the running level's coin count: credit a flight's coins.
class IAddCoin {
public:
    virtual ~IAddCoin() = default;
    virtual void AddCoin(int value) = 0;
};

// What the payout asks of the game interface: the coin counter's reaction to a credit.
class IGetCoinReaction {
public:
    virtual ~IGetCoinReaction() = default;
    virtual void PlayGetCoinReaction() = 0;
};

struct MoveResultControllerEnv {
    // Credited with AddCoin when a flight ends (the game's coin model, a part of the game).
    platform::Ref<IAddCoin> CoinModel;
    // Filled by the game; the controller does not use it.
    platform::Ref<::OneShotParticlePool> DollerFlowParticleSystem;
    // Played for a chest; its signal starts the bonus coins.
    platform::Ref<::ChestCoinBonusEffect> ChestCoinBonusEffect;
    // Receives the bonus coin count.
    platform::Ref<::BonusCoinSpawner> BonusCoinSpawner;
    // Flies collected prizes to the coin counter.
    platform::Ref<::GetCoinEffect> GetCoinEffect;
    // Plays the coin counter's reaction.
    platform::Ref<IGetCoinReaction> GameUI;
    // Runs the chest's delayed request: the game component, which holds the controller (the request
    // ends with it).
    platform::Ref<platform::Component> CoroutineRunner;
    // Shows the coin-value popups.
    platform::Ref<::MergeableCoinValueAnimationPool> MergeableCoinValueAnimationPool;
};
