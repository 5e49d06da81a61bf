#pragma once
// The trail a coin shows while it flies to the coin counter.

class IPickTrail {
public:
    virtual ~IPickTrail() = default;
    virtual void SetActiveTrail(bool isActive) = 0;
};
