#pragma once
// The success and failure panels: shown by activating the panel's object (its animator starts its
// default state from the beginning), hidden by deactivating it, complete once layer 0 of the
// animator has played through.

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
class Animator;
}

class ResultUIAnimation : public platform::Component {
public:
    // The panel's animator; required.
    platform::Ref<platform::Animator> anim;

    void Play();
    void Clear();
    // The normalised time of the animator's current state on layer 0 is at least 1.
    bool IsComplete() const;

    void RemapReferences(const platform::ReferenceRemapper& remap) override;

protected:
    ResultUIAnimation() = default;
    ResultUIAnimation(const ResultUIAnimation& other) : platform::Component(other), anim(other.anim) {}
};

class SuccessUIAnimation : public ResultUIAnimation {
public:
    SuccessUIAnimation() = default;
    PLATFORM_COPYABLE_COMPONENT(SuccessUIAnimation)
};

class FailUIAnimation : public ResultUIAnimation {
public:
    FailUIAnimation() = default;
    PLATFORM_COPYABLE_COMPONENT(FailUIAnimation)
};
