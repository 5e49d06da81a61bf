/*
 * Runs a mode change as FinalizeMode on the old mode, then StartMode on the new one, and forwards
 * each frame to the current mode. Either call may redirect the change by a request in the shared
 * access, which OnSetMode picks up between the steps. A requested mode of None stands for no
 * request.
 */
#include "gameui/modes/PushelGameUIController.h"

#include "foundation/cache/IValidateUtil.h"
#include "platform/core/Log.h"

using Mode = PushelGameUIControlMode;

void PushelGameUIController::Init(const PushelGameUIControllerEnv& env) {
    for (Mode mode : {Mode::None, Mode::Game, Mode::DecisionResult, Mode::WaitingAllCoinStopped})
        if (IPushelGameUIControl* control = _pushelGameUIControlAccess.Control(mode))
            control->Init(env, _pushelGameUIControlAccess);
}

void PushelGameUIController::SetMode(Mode mode) {
    if (_pushelGameUIControlAccess.IsChangingMode() || mode == _pushelGameUIControlMode)
        return;
    OnSetMode(mode);
}

void PushelGameUIController::OnSetMode(Mode mode) {
    PushelGameUIControlAccess& access = _pushelGameUIControlAccess;
    access.OnStartChangeMode();
    IPushelGameUIControl* prev = access.Control(_pushelGameUIControlMode);
    // A request already waiting wins over the argument and is used up here.
    if (access.RequestedMode() != Mode::None) {
        mode = access.RequestedMode();
        access.ClearRequestedMode();
    }
    for (int pass = 0;; ++pass) {
        IPushelGameUIControl* next = access.Control(mode);
        if (prev != nullptr)
            prev->FinalizeMode(next);
        // A request made in FinalizeMode replaces the target before it starts, so the mode first
        // chosen is never begun in this pass.
        if (access.RequestedMode() != Mode::None) {
            if (access.RequestedMode() != mode) {
                mode = access.RequestedMode();
                next = access.Control(mode);
            }
            access.ClearRequestedMode();
        }
        if (next != nullptr)
            next->StartMode(prev);
        // A request made in StartMode comes too late for that: the mode just started is finalized
        // in the next pass, as its prev. Asking for the mode just started ends the loop.
        const Mode requested = access.RequestedMode();
        if (requested == Mode::None || requested == mode)
            break;
        // The eighth pass is the last; the mode it started becomes the current one.
        if (pass + 1 >= kMaxChainedChanges) {
            platform::Log::Error("PushelGameUIController: mode changes keep redirecting; stopped");
            break;
        }
        prev = next;
        mode = requested;
        access.ClearRequestedMode();
    }
    access.ClearRequestedMode();
    // Set only after the loop, so GetMode still reports the old mode while the modes are being
    // called.
    _pushelGameUIControlMode = mode;
    access.OnFinishChangeMode();
}

void PushelGameUIController::Update(float deltaTime) {
    IPushelGameUIControl* control = GetCurrentControl();
    if (IValidateUtil::IsValidInstance(control))
        control->Update(deltaTime);
}

void PushelGameUIController::Clear() {
    // Must come first: SetMode does nothing while the changing flag is set, and a leftover request
    // would redirect the return to None.
    _pushelGameUIControlAccess.Clear();
    SetMode(Mode::None);
}
