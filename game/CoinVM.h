#pragma once
// The value shown on the coin counter. It follows the coin model with a linear count whose length
// depends on the number of decimal digits of the difference: up to three digits snap in 0.2 s,
// four take 3.6 s and every further digit one second more.

#include "platform/core/Event.h"
#include "platform/scene/Object.h"

class CoinModel;

class CoinVM {
public:
    CoinVM() = default;
    CoinVM(const CoinVM&) = delete;
    CoinVM& operator=(const CoinVM&) = delete;

    // The model followed (a part of the game, as this value is); nothing happens until it is set
    // or once its owner is gone.
    platform::Ref<::CoinModel> CoinModel;

    // The shown value, truncated toward zero.
    int Coin() const { return static_cast<int>(_coin); }
    // Jumps to the model's count without animation.
    void Reset();
    // One frame of the count; deltaTime in seconds.
    void Update(float deltaTime);
    // Ends the running count at its target.
    void Skip();
    // Announces the shown value again.
    void CallbackCoin();

    // Decimal digits of `value`; 0 for 0 and below.
    static int GetDigit(int value);
    // Seconds of a count over a difference of `digit` digits.
    static float GetDuration(float digit);

    // Raised with every shown value.
    platform::Sink<int> OnCoinChanged() { return _onCoinChanged; }

private:
    platform::Event<int> _onCoinChanged;
    float _coin = 0.0f;
    int _targetCoin = 0;
    float _startCoin = 0.0f;
    float _time = 0.0f;
    float _duration = 0.0f;
};
