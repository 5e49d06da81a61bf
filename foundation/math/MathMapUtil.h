#pragma once
// Maps values between ranges. Nothing is clamped: a value outside the source range maps outside the
// target range.

namespace MathMapUtil {

// `value` from [before_min, before_max] onto [after_min, after_max]; `after_min` when the source
// range is empty (its ends exactly equal).
float Map(float value, float before_min, float before_max, float after_min, float after_max);
// `value` from [min, max] onto [0, 1]; 0 when the range is empty.
float Normalize(float value, float min, float max);
// The inverse of Normalize: `normal_value` from [0, 1] onto [raw_min, raw_max].
float Standardization(float normal_value, float raw_min, float raw_max);

}  // namespace MathMapUtil
