#pragma once
// The four interface modes.

#include "gameui/modes/PushelGameUIControl.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"

class IDraggable;

namespace PushelGameUIControllers {

// What the four share: the collaborators, valid always, no Clear and no frame of their own.
class PushelGameUIControlBase : public IPushelGameUIControl {
public:
    void Init(const PushelGameUIControllerEnv& env, PushelGameUIControlAccess& controlAccess) override {
        _env = env;
        _controlAccess = &controlAccess;
    }
    bool IsValid() const override { return true; }
    void Clear() override {}
    void FinalizeMode(IPushelGameUIControl*) override {}
    void Update(float) override {}

protected:
    // Tap input, the add-coin button, the target and the tray, all off or hidden.
    void HidePlayControls();

    PushelGameUIControllerEnv _env;
    // The access that owns this mode (SetControl): it outlives the mode by construction.
    PushelGameUIControlAccess* _controlAccess = nullptr;
};

// Between levels: nothing shown.
class PushelGameUIControllerNone : public PushelGameUIControlBase {
public:
    void StartMode(IPushelGameUIControl* prev) override;
};

// Play: tap input on, the add-coin button enabled by the coins and hidden while a prize is dragged.
class PushelGameUIControllerGame : public PushelGameUIControlBase {
public:
    void StartMode(IPushelGameUIControl* prev) override;
    void FinalizeMode(IPushelGameUIControl* next) override;

private:
    void OnChangeCoin(int newCoin);
    void OnBeginDrag(const platform::Vector3& pos, IDraggable& draggable);
    void OnDrop(const platform::Vector3& pos);
    void OnDragCancel(const platform::Vector3& pos);

    platform::ScopedConnection _coinChanged;
    platform::ScopedConnection _beginDrag;
    platform::ScopedConnection _drop;
    platform::ScopedConnection _dragCancel;
};

// Decided or waiting to be decided: play controls gone, the counter stays.
class PushelGameUIControllerDecisionResult : public PushelGameUIControlBase {
public:
    void StartMode(IPushelGameUIControl* prev) override;
};

// A reached target waits for the board to rest: the waiting message is shown.
class PushelGameUIControllerWaitingAllCoinsStopped : public PushelGameUIControlBase {
public:
    void StartMode(IPushelGameUIControl* prev) override;
    void FinalizeMode(IPushelGameUIControl* next) override;
};

}  // namespace PushelGameUIControllers
