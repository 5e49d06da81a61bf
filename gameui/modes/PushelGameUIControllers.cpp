/*
 * Implements what each mode shows, hides and listens to, through the collaborators in _env, which
 * are used without null checks, so all of them must be set before a mode starts. Game is the only
 * mode that subscribes to events; its connections last from StartMode to FinalizeMode. The other
 * modes only switch parts of the interface.
 */
#include "gameui/modes/PushelGameUIControllers.h"

#include "game/CoinModel.h"
#include "game/CoinSlotPositions.h"
#include "game/PrizeDragger.h"
#include "game/TapCollider.h"
#include "gameui/GameUI.h"
#include "gameui/PushelTarget.h"
#include "gameui/ResultUIAnimation.h"
#include "platform/scene/GameObject.h"

namespace PushelGameUIControllers {

// Shared by the end of Game and the start of DecisionResult, so a change between these two runs it
// twice. The coin display is left alone and stays visible on the result.
void PushelGameUIControlBase::HidePlayControls() {
    _env.TapCollider->SetEnable(false);
    _env.GameUI->SetActiveAddCoinButton(false);
    _env.PushelTarget->GetGameObject().SetActive(false);
    _env.CoinSlotPositions->GetGameObject().SetActive(false);
}

// Goes further than HidePlayControls: the coin display and the waiting message go too, and the
// success panel, if there is one, is cleared.
void PushelGameUIControllerNone::StartMode(IPushelGameUIControl*) {
    _env.TapCollider->SetEnable(false);
    _env.GameUI->SetActiveAddCoinButton(false);
    _env.GameUI->SetActiveHavingCoin(false);
    _env.PushelTarget->GetGameObject().SetActive(false);
    _env.CoinSlotPositions->GetGameObject().SetActive(false);
    _env.GameUI->SetActiveWaitingStopCoinMessage(false);
    if (SuccessUIAnimation* panel = _env.GameUI->GetSuccessUIAnimation())
        panel->Clear();
}

void PushelGameUIControllerGame::StartMode(IPushelGameUIControl*) {
    // The handlers capture this, so the connections are kept in members for FinalizeMode to cut.
    _coinChanged = _env.CoinModel->OnCoinChanged().Connect([this](int coin) { OnChangeCoin(coin); });
    _beginDrag = _env.PrizeDragger->OnBeginPrizeDrag().Connect(
        [this](const platform::Vector3& pos, IDraggable& draggable) { OnBeginDrag(pos, draggable); });
    _drop =
        _env.PrizeDragger->OnDropPrizeDrag().Connect([this](const platform::Vector3& pos) { OnDrop(pos); });
    _dragCancel = _env.PrizeDragger->OnCancelPrizeDrag().Connect(
        [this](const platform::Vector3& pos) { OnDragCancel(pos); });
    // Tap input goes on after the drag handlers are connected, so that a drag it starts finds them
    // listening.
    _env.TapCollider->SetEnable(true);
    _env.GameUI->SetActiveAddCoinButton(true);
    _env.GameUI->SetActiveHavingCoin(true);
    _env.PushelTarget->GetGameObject().SetActive(true);
    _env.CoinSlotPositions->GetGameObject().SetActive(true);
    // The event tells only of later changes, so the button's first state is worked out here from
    // the present coins.
    OnChangeCoin(_env.CoinModel->Coin());
}

void PushelGameUIControllerGame::FinalizeMode(IPushelGameUIControl*) {
    // Before the tap input goes off: ending a drag there raises a drop that must not reach OnDrop.
    _coinChanged.Disconnect();
    _beginDrag.Disconnect();
    _drop.Disconnect();
    _dragCancel.Disconnect();
    HidePlayControls();
}

// Ignores the coin count it is given and asks the model, and reads the price anew each time, so a
// changed price takes effect at the next coin change.
void PushelGameUIControllerGame::OnChangeCoin(int) {
    const int cost = _env.SpawnCoinCost ? _env.SpawnCoinCost() : 0;
    _env.GameUI->SetEnableAddCoinButton(_env.CoinModel->CanUse(cost));
}

// Hides the button for the length of the drag. Whether it can be pressed is a separate setting,
// which OnChangeCoin goes on updating meanwhile.
void PushelGameUIControllerGame::OnBeginDrag(const platform::Vector3&, IDraggable&) {
    _env.GameUI->SetActiveAddCoinButton(false);
}

void PushelGameUIControllerGame::OnDrop(const platform::Vector3&) {
    _env.GameUI->SetActiveAddCoinButton(true);
}

// Needed beside OnDrop: a cancelled drag would otherwise leave the button hidden.
void PushelGameUIControllerGame::OnDragCancel(const platform::Vector3&) {
    _env.GameUI->SetActiveAddCoinButton(true);
}

// Hides the controls itself and does not rely on the mode before it having been Game.
void PushelGameUIControllerDecisionResult::StartMode(IPushelGameUIControl*) {
    HidePlayControls();
}

// Touches only the message: after Game, the play controls are already hidden by that mode's
// FinalizeMode.
void PushelGameUIControllerWaitingAllCoinsStopped::StartMode(IPushelGameUIControl*) {
    _env.GameUI->SetActiveWaitingStopCoinMessage(true);
}

void PushelGameUIControllerWaitingAllCoinsStopped::FinalizeMode(IPushelGameUIControl*) {
    _env.GameUI->SetActiveWaitingStopCoinMessage(false);
}

}  // namespace PushelGameUIControllers
