#pragma once
// The highlight a slot coin shows while another coin that could merge with it is dragged.

class IMergeableEffect {
public:
    virtual ~IMergeableEffect() = default;
    // Factor on the full size of the highlight; takes effect at the next growth or shrink step.
    virtual void SetSlotScale(float slotScale) = 0;
    // Grows the highlight in.
    virtual void Play() = 0;
    // Shrinks the highlight away from its full size.
    virtual void Stop() = 0;
    // Hides the highlight at once.
    virtual void Kill() = 0;
    // True between Play and Stop or Kill.
    virtual bool IsPlaying() const = 0;
};
