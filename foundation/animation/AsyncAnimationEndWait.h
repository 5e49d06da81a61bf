#pragma once
// Awaitable waits on the base layer of an animator: until a named state is left (ChangeWait), or
// until a state has played to its end, normalised time 1 (EndWait). Both wait one frame before their
// first check and compare the hash of the name with the current state's short-name hash.
//
// The animator and the name are taken when a wait is asked for; the wait then holds no reference to
// this component. Without an animator (none set and none on the own object) a warning is logged and
// the wait completes after one frame; an animator destroyed during a wait counts as ended.

#include <stop_token>
#include <string>

#include "platform/animation/Animator.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/tasks/Task.h"

class AsyncAnimationEndWait : public platform::Component {
public:
    AsyncAnimationEndWait() = default;
    PLATFORM_COPYABLE_COMPONENT(AsyncAnimationEndWait)
    void RemapReferences(const platform::ReferenceRemapper& remap) override { remap(animator); }

    void SetTargetAnimationName(std::string name) { targetAnimationName = std::move(name); }
    // Completes once the named state is no longer current; with no name, after one frame.
    platform::Task<void> ChangeWait();
    // Completes once the watched state (the named one once it is current, else whatever state is
    // current) reaches normalised time 1, or once `ct` is found cancelled, which ends it normally.
    platform::Task<void> EndWait(std::stop_token ct);

    // The state machine to watch; empty: the one on this object.
    platform::Ref<platform::Animator> animator;
    // Empty: no particular state.
    std::string targetAnimationName;

private:
    platform::Ref<platform::Animator> WatchedAnimator() const;
};
