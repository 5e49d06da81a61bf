/*
 * Remaps a value linearly by normalizing it against one range and scaling the fraction into
 * another.
 */
#include "foundation/math/MathMapUtil.h"

namespace MathMapUtil {

float Map(float value, float before_min, float before_max, float after_min, float after_max) {
    // Map(5, 0, 10, 100, 200) normalizes to 0.5 and gives 150.
    return Standardization(Normalize(value, before_min, before_max), after_min, after_max);
}

float Normalize(float value, float min, float max) {
    const float range = max - min;
    if (range == 0.0f)
        return 0.0f;
    return (value - min) / range;
}

float Standardization(float normal_value, float raw_min, float raw_max) {
    return (raw_max - raw_min) * normal_value + raw_min;
}

}  // namespace MathMapUtil
