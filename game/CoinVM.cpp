/*
 * Counts the shown coin value toward the model's. Each frame compares the model with the last
 * target; a difference starts a new count from the value now shown, so a change during a count
 * causes no jump.
 */
#include "game/CoinVM.h"

#include <cmath>

#include "foundation/math/MotionProgress.h"
#include "game/CoinModel.h"

void CoinVM::Reset() {
    if (CoinModel == nullptr)
        return;
    _time = 0.0f;
    _duration = 0.0f;
    _targetCoin = CoinModel->Coin();
    _coin = _startCoin = static_cast<float>(_targetCoin);
    _onCoinChanged.Raise(_targetCoin);
}

void CoinVM::Update(float deltaTime) {
    if (CoinModel == nullptr)
        return;
    const int target = CoinModel->Coin();
    if (target != _targetCoin) {
        // Shown 100 and a target of 1600 differ by 1500, four digits, so the count takes 4 - 0.4 =
        // 3.6 s.
        const int difference = static_cast<int>(std::fabs(static_cast<double>(target) - _coin));
        _duration = GetDuration(static_cast<float>(GetDigit(difference)));
        _startCoin = _coin;
        _targetCoin = target;
        _time = 0.0f;
    }
    if (!(_time < _duration))
        return;
    _time += deltaTime;
    const float t = MotionProgress(_time, _duration);
    _coin = static_cast<float>(_startCoin + t * (static_cast<double>(target) - _startCoin));
    _onCoinChanged.Raise(Coin());
}

void CoinVM::Skip() {
    _coin = static_cast<float>(_targetCoin);
    // Makes Update see the count as finished; a model change not yet noticed still starts a new
    // one there.
    _time = _duration;
    _onCoinChanged.Raise(Coin());
}

void CoinVM::CallbackCoin() {
    _onCoinChanged.Raise(Coin());
}

int CoinVM::GetDigit(int value) {
    int digits = 0;
    for (; value > 0; value /= 10)
        ++digits;
    return digits;
}

float CoinVM::GetDuration(float digit) {
    return digit <= 3.0f ? 0.2f : digit - 0.4f;
}
