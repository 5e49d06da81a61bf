#pragma once
// Switches the interface between its four modes. A request for the current mode, or made while a
// change runs, is ignored; a mode that must redirect a change asks through the shared access.

#include "gameui/modes/PushelGameUIControl.h"

class PushelGameUIController {
public:
    // The mode is None; None's StartMode has not run, so the scene keeps its authored look until the
    // first other mode.
    PushelGameUIController() = default;
    PushelGameUIController(const PushelGameUIController&) = delete;
    PushelGameUIController& operator=(const PushelGameUIController&) = delete;

    // Hands every mode object its collaborators, in mode order.
    void Init(const PushelGameUIControllerEnv& env);
    void SetMode(PushelGameUIControlMode mode);
    PushelGameUIControlMode GetMode() const { return _pushelGameUIControlMode; }
    bool IsChangingMode() const { return _pushelGameUIControlAccess.IsChangingMode(); }
    IPushelGameUIControl* GetCurrentControl() const {
        return _pushelGameUIControlAccess.Control(_pushelGameUIControlMode);
    }
    // The current mode object's frame.
    void Update(float deltaTime);
    // Drops a pending request, ends a change and returns to None.
    void Clear();

    PushelGameUIControlAccess& Access() { return _pushelGameUIControlAccess; }

    // Passes a chain of redirected changes may make before the rest is dropped with an error.
    static constexpr int kMaxChainedChanges = 8;

private:
    void OnSetMode(PushelGameUIControlMode mode);

    PushelGameUIControlMode _pushelGameUIControlMode = PushelGameUIControlMode::None;
    PushelGameUIControlAccess _pushelGameUIControlAccess;
};
