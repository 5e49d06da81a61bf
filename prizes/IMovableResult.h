#pragma once
// The payout sink that every prize receives at spawn and calls when it is collected.

class MovableObject;

class IMovableResult {
public:
    virtual ~IMovableResult() = default;
    // Pay `value` coins for `movableObject`.
    virtual void GetCoin(int value, MovableObject& movableObject) = 0;
    // Give `value` bonus coins for `movableObject`.
    virtual void BonusCoins(int value, MovableObject& movableObject) = 0;
};
