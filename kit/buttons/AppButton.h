#pragma once
// The kit's button. It animates presses on its scale and on a group-alpha control below it, plays a
// click sound, guards its clicks and calls its owner's callbacks.
//
// - Allowed: the component is enabled, IsActive, not IsFreeze and no awaitable click is running.
//   Every pointer handler does nothing while the button is not allowed.
// - A click needs, besides, pointer id 0 or below (a touch beyond the first never clicks) and the
//   back key (Escape) not held. It fires on the interface's click notification (Click mode) or at
//   pointer-down (Down mode). Up never clicks.
// - A click with no callback set does nothing, not even a sound. Otherwise: the sound (EnableSound),
//   then onClickCallback, then onClickAsyncCallback started through TaskErrorHelper::ForgetWrap
//   without waiting. The button stays locked from the start of the awaitable click until its task
//   ends, however it ends (completed, failed or cancelled); failures still reach the application
//   error handler. An exception of the plain callback reaches the caller of the pointer handler.
// - Looks: IsActive shows alpha 1, otherwise 0.5 (faded over 0.24 s while the object is shown). A
//   press scales to 0.95 and fades to 0.8; a release springs back over 0.5 s and fades to 1. Of the
//   two scale tweens a press starts, the later (the uniform 0.95) wins by the tween layer's rule,
//   and it starts from the scale the button had at the press: the press only ever shrinks it.
//   IsFreeze changes nothing on screen.
//
// The owner sets the callbacks and switches IsActive / IsFreeze; the rest is authored.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "foundation/lookup/ObjectItem.h"
#include "kit/buttons/AppButtonSound.h"
#include "kit/buttons/IUiButtonControl.h"
#include "platform/scene/Component.h"
#include "platform/tasks/Task.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEvents.h"

namespace AppScript {

class AppButton : public platform::Component,
                  public platform::IPointerClickHandler,
                  public platform::IPointerDownHandler,
                  public platform::IPointerUpHandler,
                  public IUiButtonControl {
public:
    enum class eClickRecieveMode { Click = 0, Down = 1 };

    AppButton() = default;
    // Copies the authored settings; callbacks, locks and tweens belong to the original.
    AppButton(const AppButton& other);
    PLATFORM_COPYABLE_COMPONENT(AppButton)

    // Called on every click (copied before the call, so it may replace itself).
    std::function<void()> onClickCallback;
    // Called on every click; the button stays locked until the returned task ends. An empty task
    // counts as completed.
    std::function<platform::Task<void>()> onClickAsyncCallback;
    UI::AppButtonSound::SoundType SoundType = UI::AppButtonSound::SoundType::Yes;
    bool EnableSound = true;
    bool EnableAnimation = true;

    bool IsActive() const override { return _isActive; }
    void SetIsActive(bool isActive) override { _isActive = isActive; }
    bool IsFreeze() const override { return _isFreeze; }
    void SetIsFreeze(bool isFreeze) override { _isFreeze = isFreeze; }

    // Authored: when the click fires.
    eClickRecieveMode ClickRecieveMode() const { return _clickRecieveMode; }
    void SetClickRecieveMode(eClickRecieveMode mode) { _clickRecieveMode = mode; }
    // Authored: the child path of the group-alpha control below the button ("" for its own object).
    void SetGroupAlphaPath(std::string path) { _groupAlpha.SetPath(std::move(path)); }

    // Reacts to a changed IsActive now rather than at the next frame.
    void ForceUpdate();
    // The click sound, when EnableSound.
    void PlaySound();
    // True from the start of an awaitable click until its task ends.
    bool IsAsyncClickRunning() const { return *_asyncButtonRunning; }

    void OnPointerClick(platform::PointerEventData& eventData) override;
    void OnPointerDown(platform::PointerEventData& eventData) override;
    void OnPointerUp(platform::PointerEventData& eventData) override;

protected:
    // Fades (object shown) or sets (object hidden) the group alpha for the new IsActive.
    virtual void OnChangeIsActive(bool isActive);
    void OnEnable() override;
    void Update() override { ForceUpdate(); }

private:
    bool Allowed() const;
    bool CanExecClick(const platform::PointerEventData& eventData) const;
    void ExecClick();
    void CompleteFade();
    // Locks, runs the callback's task, unlocks on every outcome; the failure goes on to the caller.
    // Holds the lock flag itself, so it is safe when the button is destroyed while it runs.
    static platform::Task<void> RunAsyncButton(std::shared_ptr<bool> running,
                                               std::function<platform::Task<void>()> callback);

    bool _isActive = true;
    bool _isFreeze = false;
    eClickRecieveMode _clickRecieveMode = eClickRecieveMode::Click;
    std::optional<bool> LastIsActive;
    std::shared_ptr<bool> _asyncButtonRunning = std::make_shared<bool>(false);
    ObjectItem<platform::CanvasGroup> _groupAlpha;
    platform::Tween _fadeSe;
};

}  // namespace AppScript
