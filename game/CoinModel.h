#pragma once
// The coin count of the running level: the payout adds to it, buying a slot coin spends from it.
// Every operation announces the new count, also when it did not change.

#include "platform/core/Event.h"
#include "prizes/MoveResultControllerEnv.h"

class CoinModel : public IAddCoin {
public:
    CoinModel() = default;
    CoinModel(const CoinModel&) = delete;
    CoinModel& operator=(const CoinModel&) = delete;

    int Coin() const { return _coin; }
    // Any value, negative included.
    void SetCoin(int value);
    // No cap and no floor; a sum beyond the range of int stops at its end.
    void AddCoin(int value) override;
    // Never below 0.
    void UseCoin(int value);
    bool CanUse(int useCount) const { return _coin >= useCount; }
    void ResetCoin() { SetCoin(0); }

    // Raised with the new count after every operation.
    platform::Sink<int> OnCoinChanged() { return _onCoinChanged; }

private:
    int _coin = 0;
    platform::Event<int> _onCoinChanged;
};
