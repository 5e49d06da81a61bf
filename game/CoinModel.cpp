/*
 * Sums and differences are formed in 64 bits and clamped to int, then pass through SetCoin, which
 * stores and announces them.
 */
#include "game/CoinModel.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

int ClampToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

void CoinModel::SetCoin(int value) {
    _coin = value;
    _onCoinChanged.Raise(_coin);
}

void CoinModel::AddCoin(int value) {
    SetCoin(ClampToInt(static_cast<std::int64_t>(_coin) + value));
}

// Spending 50 of 30 coins leaves 0, not -20.
void CoinModel::UseCoin(int value) {
    SetCoin(std::max(ClampToInt(static_cast<std::int64_t>(_coin) - value), 0));
}
