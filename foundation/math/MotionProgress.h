#pragma once
// Progress of a short per-frame motion: seconds played over its duration, clamped to 0..1. A motion
// whose duration is not positive is finished at once (progress 1), never NaN.

#include <algorithm>

inline float MotionProgress(float time, float duration) {
    if (!(duration > 0.0f))
        return 1.0f;
    return std::clamp(time / duration, 0.0f, 1.0f);
}
