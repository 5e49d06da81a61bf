#pragma once
// What the level loop and the debug menu ask of the game component: clear, build, play, export, and
// the two events of a level. The game component answers it (directly, or through a link kept with
// it); tests give a stand-in that decides levels by hand.

#include <string>

#include "platform/core/Event.h"

class IPresentCoin;
class IPresentPushelSlotData;
class IReceiveCoin;
class IReceivePushelSlotData;

class ICoinPushelGame {
public:
    enum class GameResultType { None = 0, Success = 1, Fail = 2 };

    virtual ~ICoinPushelGame() = default;

    // Loads the level, target and mode tables (and data-driven placements) of a data mode; throws
    // when they cannot be read or do not hold together.
    virtual void LoadLevelData(int dataMode) = 0;
    // Ends the running level: tray, prizes, payouts and interface back to empty; state None.
    virtual void Clear() = 0;
    // Builds level `levelIndex`, the tray from `slotData` and the coin count from `coinData`.
    virtual void CreateLevel(int levelIndex, IPresentPushelSlotData& slotData, IPresentCoin& coinData) = 0;
    virtual void PlayGame() = 0;
    // Hands the live tray, or the coin count, to a record.
    virtual void ExportSlotData(IReceivePushelSlotData& receiver) = 0;
    virtual void ExportCoinData(IReceiveCoin& receiver) = 0;
    // Sets the running level's coin count exactly.
    virtual void OverrideCoin(int coin) = 0;
    // The result of the last decision; None while undecided.
    virtual GameResultType GameResult() const = 0;
    // Shows or hides the interface's banner area.
    virtual void SetActiveBannerArea(bool active) = 0;
    // Whether a saved slot's coin tier (0..) or prize name can be spawned by the game's pools.
    virtual bool IsKnownCoinTier(int tier) const = 0;
    virtual bool IsKnownPrize(const std::string& prizeName) const = 0;

    // Raised once per level when it is decided; raised once per level when the player asks to go on.
    virtual platform::Sink<GameResultType> OnDecisionResultGame() = 0;
    virtual platform::Sink<> OnRequestStartFinishGame() = 0;
};
