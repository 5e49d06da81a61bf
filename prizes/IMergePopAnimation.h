#pragma once
// The pop of a freshly merged coin, sized for the slot it sits in.

#include "prizes/ISimpleAnimation.h"

class IMergePopAnimation : public ISimpleAnimation {
public:
    using ISimpleAnimation::Play;
    // slotScale: the tray's coin scaling applied to the end scale.
    virtual void Play(float slotScale) = 0;
};
