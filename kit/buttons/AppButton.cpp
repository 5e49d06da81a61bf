/*
 * Turns pointer events into press animations and clicks, and shows the active state as the alpha
 * of a canvas group. Each handler asks Allowed first, directly or through CanExecClick, so an
 * inactive, frozen or busy button neither animates nor clicks. A click plays the sound, runs the
 * plain callback and then starts the asynchronous one, which locks the button until it ends. The
 * alpha fades share _fadeSe, and CompleteFade finishes the old one before the next is built.
 */
#include "kit/buttons/AppButton.h"

#include <utility>

#include "app/core/TaskErrorHelper.h"
#include "foundation/easing/Ease.h"
#include "foundation/lookup/ObjectItemUtil.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace AppScript {

namespace {
float OutCubic(float t) {
    return Easing::EaseUtil::EaseOutCubic(t, 1.0f, 0.0f, 1.0f);
}

constexpr float kActiveAlpha = 1.0f;
constexpr float kInactiveAlpha = 0.5f;
constexpr float kPressedAlpha = 0.8f;
constexpr float kActiveFadeSeconds = 0.24f;

float AlphaFor(bool isActive) {
    return isActive ? kActiveAlpha : kInactiveAlpha;
}

// A sequence holding one fade of `group` to `alpha`.
platform::Sequence FadeSequence(platform::CanvasGroup& group, float alpha, float seconds) {
    platform::Sequence sequence = platform::Tweens::CreateSequence(group.GetEngine());
    sequence.Append(platform::Tweens::FadeTo(group, alpha, seconds).SetEase(OutCubic));
    return sequence;
}
}  // namespace

// Only the path of the canvas group is copied, so the copy resolves its own group. Callbacks, the
// running fade and the lock of an asynchronous click are not taken over.
AppButton::AppButton(const AppButton& other)
    : platform::Component(other),
      SoundType(other.SoundType),
      EnableSound(other.EnableSound),
      EnableAnimation(other.EnableAnimation),
      _isActive(other._isActive),
      _isFreeze(other._isFreeze),
      _clickRecieveMode(other._clickRecieveMode),
      _groupAlpha(other._groupAlpha.GetPath()) {}

bool AppButton::Allowed() const {
    return Enabled() && _isActive && !_isFreeze && !*_asyncButtonRunning;
}

// Pointer ids above 0 are refused, so further touches cannot click. A click is also ignored while
// Escape is held, as BackButtonManager ignores Escape while the primary pointer button is held;
// one of the two wins, not both.
bool AppButton::CanExecClick(const platform::PointerEventData& eventData) const {
    return Allowed() && eventData.pointerId <= 0 &&
           !platform::Input::GetKey(GetEngine(), platform::KeyCode::Escape);
}

// Completing before killing leaves the group at the old fade's final alpha, so the next fade
// starts from a settled value and two fades never write the same group.
void AppButton::CompleteFade() {
    if (_fadeSe.IsActive()) {
        _fadeSe.Complete();
        _fadeSe.Kill();
    }
}

// LastIsActive is empty until the first call, so that call applies the state even if it equals the
// default; later calls act on a change only.
void AppButton::ForceUpdate() {
    if (LastIsActive.has_value() && *LastIsActive == _isActive)
        return;
    LastIsActive = _isActive;
    OnChangeIsActive(_isActive);
}

void AppButton::OnChangeIsActive(bool isActive) {
    CompleteFade();
    const float alpha = AlphaFor(isActive);
    // A fade is built only for a button that is active in the hierarchy; otherwise the alpha is
    // set at once.
    if (GetGameObject().ActiveInHierarchy()) {
        _fadeSe = ObjectItemUtil::let(&_groupAlpha, &GetTransform(), [&](platform::CanvasGroup& group) {
            return FadeSequence(group, alpha, kActiveFadeSeconds);
        });
    } else {
        ObjectItemUtil::let(&_groupAlpha, &GetTransform(),
                            [&](platform::CanvasGroup& group) { group.SetAlpha(alpha); });
    }
}

// Restores the resting look, which a press cut short by disabling may have left changed. The scale
// is set to 1 on every axis, so any other authored scale is lost here.
void AppButton::OnEnable() {
    const float alpha = AlphaFor(_isActive);
    ObjectItemUtil::let(&_groupAlpha, &GetTransform(),
                        [&](platform::CanvasGroup& group) { group.SetAlpha(alpha); });
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
}

void AppButton::OnPointerDown(platform::PointerEventData& eventData) {
    if (!Allowed())
        return;
    if (EnableAnimation) {
        platform::Transform& t = GetTransform();
        // Both press tweens start this frame and the uniform one wins; it starts from the scale the
        // button had, not from what the (1.1, 0.95, 1) tween wrote just before it in the frame.
        const platform::Vector3 pressedFrom = t.LocalScale();
        platform::Tweens::ScaleTo(t, {1.1f, 0.95f, 1.0f}, 0.1f);
        platform::Tweens::To(
            GetEngine(), [pressedFrom] { return pressedFrom; },
            [&t](const platform::Vector3& scale) { t.SetLocalScale(scale); }, {0.95f, 0.95f, 0.95f}, 0.24f,
            &t)
            .SetEase(OutCubic);
        CompleteFade();
        ObjectItemUtil::let(&_groupAlpha, &GetTransform(), [&](platform::CanvasGroup& group) {
            _fadeSe = FadeSequence(group, kPressedAlpha, 0.24f);
        });
    }
    // Down mode clicks here and Click mode in OnPointerClick, so one press never runs the
    // callbacks twice.
    if (_clickRecieveMode == eClickRecieveMode::Down && CanExecClick(eventData))
        ExecClick();
}

void AppButton::OnPointerUp(platform::PointerEventData&) {
    if (!Allowed() || !EnableAnimation)
        return;
    platform::Transform& t = GetTransform();
    platform::Sequence spring = platform::Tweens::CreateSequence(GetEngine());
    // Swings around the resting size, 0.95, 1.05, 0.95, and ends at exactly 1, which undoes the
    // squeeze of the press.
    spring.Append(platform::Tweens::ScaleTo(t, {0.95f, 0.95f, 1.0f}, 0.1f))
        .Append(platform::Tweens::ScaleTo(t, {1.05f, 1.05f, 1.0f}, 0.2f))
        .Append(platform::Tweens::ScaleTo(t, {0.95f, 0.95f, 1.0f}, 0.1f))
        .Append(platform::Tweens::ScaleTo(t, {1.0f, 1.0f, 1.0f}, 0.1f));
    spring.SetEase(OutCubic);
    CompleteFade();
    // The spring lasts 0.1 + 0.2 + 0.1 + 0.1 = 0.5 s, so the alpha waits 0.15 s and then fades for
    // 0.35 s, and both end together.
    const float duration = spring.Duration();
    platform::Sequence fade = platform::Tweens::CreateSequence(GetEngine());
    ObjectItemUtil::let(&_groupAlpha, &GetTransform(), [&](platform::CanvasGroup& group) {
        fade.AppendInterval(0.3f * duration);
        fade.Append(platform::Tweens::FadeTo(group, kActiveAlpha, 0.7f * duration).SetEase(OutCubic));
    });
    _fadeSe = fade;
}

void AppButton::OnPointerClick(platform::PointerEventData& eventData) {
    if (_clickRecieveMode == eClickRecieveMode::Click && CanExecClick(eventData))
        ExecClick();
}

void AppButton::PlaySound() {
    if (EnableSound)
        UI::AppButtonSound::Play(GetEngine(), SoundType);
}

void AppButton::ExecClick() {
    // A button without callbacks stays silent too.
    if (!onClickCallback && !onClickAsyncCallback)
        return;
    PlaySound();
    if (onClickCallback) {
        // Calling a copy keeps the function alive if the callback replaces or clears
        // onClickCallback.
        auto callback = onClickCallback;
        callback();
    }
    if (onClickAsyncCallback)
        TaskErrorHelper::ForgetWrap(GetEngine(), RunAsyncButton(_asyncButtonRunning, onClickAsyncCallback));
}

// The flag and the callback are taken by value and so live in the coroutine; the body uses no
// member of the button, which may be destroyed during the wait.
platform::Task<void> AppButton::RunAsyncButton(std::shared_ptr<bool> running,
                                               std::function<platform::Task<void>()> callback) {
    *running = true;
    // The destructor releases the lock on every way out, including an exception from the callback
    // or from the awaited task.
    struct Unlock {
        std::shared_ptr<bool> flag;
        ~Unlock() { *flag = false; }
    } unlock{running};
    // The lock is already set here, so a click that arrives while the callback runs is refused by
    // Allowed. If the callback returns an invalid task there is nothing to await and the lock
    // opens at once.
    platform::Task<void> task = callback();
    if (task.Valid())
        co_await task;
}

}  // namespace AppScript
