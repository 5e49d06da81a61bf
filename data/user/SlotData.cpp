/*
 * Tells whether a slot record holds neither coin nor prize.
 */
#include "data/user/SlotData.h"

#include "platform/core/Text.h"

bool SlotData::IsEmpty() const {
    return MergeableTier < 0 && platform::IsBlank(MovableId);
}
