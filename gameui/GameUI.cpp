/*
 * Connects the authored interface elements to the game: button callbacks set in Awake raise the
 * events, and the setters pass text and visibility on to the elements. The coin reaction keeps its
 * own state, a tween and the frame it started in, which PlayGetCoinReaction and ClearCoinReaction
 * change together. The references are used without null checks, so they must be set before Awake.
 */
#include "gameui/GameUI.h"

#include <string>

#include "gameui/ResultUIAnimation.h"
#include "kit/buttons/AppButton.h"
#include "kit/buttons/PressingButton.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

void GameUI::Awake() {
    addCoinButton->onClickCallback = [this] { AddCoin(); };
    successNextButton->onClickCallback = [this] { OnClickSuccessNext(); };
    failNextButton->onClickCallback = [this] { OnClickFailNext(); };
}

// Covers each authored reference; one added to the class needs a line here too, or it is not
// remapped.
void GameUI::RemapReferences(const platform::ReferenceRemapper& remap) {
    remap(canvas);
    remap(addCoinButton);
    remap(coinValueObject);
    remap(coinValueText);
    remap(coinReactionIconTransform);
    remap(coinCollectTransform);
    remap(bonusCoinButton);
    remap(successUIAnimation);
    remap(successNextButton);
    remap(failUIAnimation);
    remap(failNextButton);
    remap(waitingStopCoinMessage);
    remap(bannerArea);
}

void GameUI::SetCoin(int coin) {
    coinValueText->SetText(std::to_string(coin));
}

void GameUI::PlayGetCoinReaction() {
    const int frame = platform::Time::FrameCount(GetEngine());
    // After a punch in frame 100, calls in frames 101 and 102 are ignored and one in frame 103
    // plays, so a burst of coins does not restart the punch constantly.
    if (frame - _getCoinReactionPlayFrame < kReactionFrames)
        return;
    // Clearing also sets the stored frame to -1, so the new frame has to be written after it.
    ClearCoinReaction();
    _getCoinReactionPlayFrame = frame;
    _getCoinReactionTween =
        platform::Tweens::PunchScale(*coinReactionIconTransform, platform::Vector3(-0.3f), 0.3f, 1, 1.0f);
}

void GameUI::ClearCoinReaction() {
    // The tween is stopped before the scale is reset; otherwise it could go on changing the icon,
    // and a punch cut off midway would leave it at the wrong size.
    _getCoinReactionTween.Kill(false);
    _getCoinReactionTween = platform::Tween();
    ResetCoinReactionIcon();
    _getCoinReactionPlayFrame = -1;
}

void GameUI::ResetCoinReactionIcon() {
    coinReactionIconTransform->SetLocalScale(platform::Vector3(1.0f));
}

platform::Vector2 GameUI::GetCoinValueScreenPos() const {
    const platform::Vector3 world = coinCollectTransform->Position();
    const platform::Camera* camera = nullptr;
    // On an overlay canvas world positions are already screen pixels, so no camera is needed; a
    // canvas of another mode without a camera takes the same path.
    if (canvas->GetRenderMode() != platform::RenderMode::ScreenSpaceOverlay)
        camera = canvas->WorldCamera();
    if (camera == nullptr)
        return {world.x, world.y};
    const platform::Vector3 screen = camera->WorldToScreenPoint(world);
    return {screen.x, screen.y};
}

void GameUI::SetActiveAddCoinButton(bool isActive) {
    addCoinButton->GetGameObject().SetActive(isActive);
}

void GameUI::SetEnableAddCoinButton(bool isEnable) {
    addCoinButton->SetIsActive(isEnable);
}

void GameUI::SetIsFreezeAddCoinButton(bool isFreeze) {
    addCoinButton->SetIsFreeze(isFreeze);
}

void GameUI::SetActiveHavingCoin(bool isActive) {
    coinValueObject->SetActive(isActive);
}

void GameUI::SetActiveWaitingStopCoinMessage(bool isActive) {
    waitingStopCoinMessage->SetActive(isActive);
}

void GameUI::SetActiveBannerArea(bool isActive) {
    bannerArea->SetActive(isActive);
}

// Reports the button's present state rather than an event, so the caller has to poll it.
bool GameUI::IsBonusCoinButtonPressing() const {
    return bonusCoinButton->IsPressing();
}

void GameUI::Clear() {
    successUIAnimation->Clear();
    failUIAnimation->Clear();
    // Ends a running punch too, so the icon is back at full scale for the next level.
    ClearCoinReaction();
}
