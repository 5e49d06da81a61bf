#pragma once
// What a button's owner switches as the interface changes mode.

class IUiButtonControl {
public:
    virtual ~IUiButtonControl() = default;
    // Usable and shown at full alpha; an inactive button is shown at half alpha and ignores presses.
    virtual bool IsActive() const = 0;
    virtual void SetIsActive(bool isActive) = 0;
    // Ignores presses without any change on screen.
    virtual bool IsFreeze() const = 0;
    virtual void SetIsFreeze(bool isFreeze) = 0;
};
