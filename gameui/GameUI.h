#pragma once
// The in-game interface canvas: the coin counter and its icon, the add-coin button, the held
// bonus-coin button, the result panels with their Next buttons, the message asking to wait for the
// coins to stop and the banner area. It turns the three clicks into events, punches the coin icon
// when coins are credited and reports where the coin counter is on screen. It decides nothing.

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tween.h"
#include "prizes/MoveResultControllerEnv.h"

namespace AppScript {
class AppButton;
}
namespace platform {
class Canvas;
class GameObject;
class RectTransform;
class TextLabel;
}  // namespace platform
class FailUIAnimation;
class PressingButton;
class SuccessUIAnimation;

class GameUI : public platform::Component, public IGetCoinReaction {
public:
    // Frames within which a second coin reaction is ignored.
    static constexpr int kReactionFrames = 3;

    GameUI() = default;

    // Authored; every one is required.
    platform::Ref<platform::Canvas> canvas;
    platform::Ref<AppScript::AppButton> addCoinButton;
    platform::Ref<platform::GameObject> coinValueObject;
    platform::Ref<platform::TextLabel> coinValueText;
    platform::Ref<platform::RectTransform> coinReactionIconTransform;
    // Where flying prizes end.
    platform::Ref<platform::RectTransform> coinCollectTransform;
    platform::Ref<PressingButton> bonusCoinButton;
    platform::Ref<SuccessUIAnimation> successUIAnimation;
    platform::Ref<AppScript::AppButton> successNextButton;
    platform::Ref<FailUIAnimation> failUIAnimation;
    platform::Ref<AppScript::AppButton> failNextButton;
    platform::Ref<platform::GameObject> waitingStopCoinMessage;
    platform::Ref<platform::GameObject> bannerArea;

    void AddCoin() { _onAddCoin.Raise(); }
    void OnClickSuccessNext() { _onSuccessNext.Raise(); }
    void OnClickFailNext() { _onFailNext.Raise(); }

    // The counter's text: the decimal digits of `coin`, no separators.
    void SetCoin(int coin);
    // Punches the coin icon, at most once in three frames.
    void PlayGetCoinReaction() override;
    // Stops the punch, rests the icon and allows the next reaction at once.
    void ClearCoinReaction();
    void ResetCoinReactionIcon();
    // Screen pixels of the coin collect anchor (its world position on an overlay canvas).
    platform::Vector2 GetCoinValueScreenPos() const;

    void SetActiveAddCoinButton(bool isActive);
    // A disabled button stays visible and ignores clicks.
    void SetEnableAddCoinButton(bool isEnable);
    void SetIsFreezeAddCoinButton(bool isFreeze);
    void SetActiveHavingCoin(bool isActive);
    void SetActiveWaitingStopCoinMessage(bool isActive);
    void SetActiveBannerArea(bool isActive);
    bool IsBonusCoinButtonPressing() const;
    SuccessUIAnimation* GetSuccessUIAnimation() const { return successUIAnimation.Get(); }
    FailUIAnimation* GetFailUIAnimation() const { return failUIAnimation.Get(); }

    // Both panels hidden and the reaction cleared; the texts, the shown elements and the listeners stay.
    void Clear();

    platform::Sink<> OnAddCoin() { return _onAddCoin; }
    platform::Sink<> OnSuccessNext() { return _onSuccessNext; }
    platform::Sink<> OnFailNext() { return _onFailNext; }

    void RemapReferences(const platform::ReferenceRemapper& remap) override;

protected:
    // Binds the three buttons' click callbacks.
    void Awake() override;

private:
    platform::Event<> _onAddCoin;
    platform::Event<> _onSuccessNext;
    platform::Event<> _onFailNext;
    platform::Tween _getCoinReactionTween;
    int _getCoinReactionPlayFrame = -1;
};
