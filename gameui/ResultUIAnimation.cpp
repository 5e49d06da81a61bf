/*
 * Play and Clear only switch the object's active flag; completion is polled from the animator, so
 * no progress is kept here.
 */
#include "gameui/ResultUIAnimation.h"

#include "platform/animation/Animator.h"
#include "platform/scene/GameObject.h"

void ResultUIAnimation::Play() {
    GetGameObject().SetActive(true);
}

void ResultUIAnimation::Clear() {
    GetGameObject().SetActive(false);
}

bool ResultUIAnimation::IsComplete() const {
    return anim->GetCurrentAnimatorStateInfo(0).normalizedTime >= 1.0f;
}

void ResultUIAnimation::RemapReferences(const platform::ReferenceRemapper& remap) {
    remap(anim);
}
