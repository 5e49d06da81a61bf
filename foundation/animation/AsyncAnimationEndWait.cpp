/*
 * Polls the animator once per frame in free coroutines that own their handle, name and stop token.
 * ChangeWait and EndWait resolve the animator when called and pass it on by value, so later edits
 * to the component's fields don't reach a wait already under way.
 */
#include "foundation/animation/AsyncAnimationEndWait.h"

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

using platform::Animator;
using platform::NextFrame;
using platform::Ref;
using platform::Task;

namespace {

constexpr int kBaseLayer = 0;
// The hash of "no particular state".
constexpr int kNoStateHash = -1;

Task<void> WaitWhileCurrent(Ref<Animator> watched, std::string name) {
    co_await NextFrame();
    if (name.empty() || watched.IsEmpty())
        co_return;
    const int hash = Animator::StringToHash(name);
    // The handle is resolved again after every suspension, because the animator may be destroyed
    // between two frames. If the named state is not current at the first check, the wait ends
    // there.
    while (Animator* a = watched.Get()) {
        if (a->GetCurrentAnimatorStateInfo(kBaseLayer).shortNameHash != hash)
            co_return;
        co_await NextFrame();
    }
}

Task<void> WaitForEnd(Ref<Animator> watched, std::string name, std::stop_token ct) {
    co_await NextFrame();
    if (watched.IsEmpty())
        co_return;
    const int hash = name.empty() ? kNoStateHash : Animator::StringToHash(name);
    // Cancellation is noticed only when the coroutine resumes, so it can take until the next
    // frame.
    while (!ct.stop_requested()) {
        Animator* a = watched.Get();
        if (a == nullptr)
            co_return;
        const platform::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(kBaseLayer);
        // Another state's time is ignored while a name is set: with "Open" named, a previous state
        // at 1.0 doesn't end the wait, but "Open" at 1.0 does.
        if (hash == kNoStateHash || info.shortNameHash == hash) {
            if (info.normalizedTime >= 1.0f)
                co_return;
        }
        co_await NextFrame();
    }
}

}  // namespace

Ref<Animator> AsyncAnimationEndWait::WatchedAnimator() const {
    if (animator)
        return animator;
    if (auto* own = GetGameObject().GetComponent<Animator>())
        return Ref<Animator>(own);
    platform::Log::Warning("AsyncAnimationEndWait: no animator to watch. ObjectName: " +
                           GetGameObject().Name());
    return {};
}

Task<void> AsyncAnimationEndWait::ChangeWait() {
    return WaitWhileCurrent(WatchedAnimator(), targetAnimationName);
}

Task<void> AsyncAnimationEndWait::EndWait(std::stop_token ct) {
    return WaitForEnd(WatchedAnimator(), targetAnimationName, std::move(ct));
}
