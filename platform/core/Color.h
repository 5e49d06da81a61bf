/*
 * A plain value of four floats, opaque white by default; equality is exact per channel, and
 * nothing here clamps the range.
 */
#pragma once
// Linear RGBA colour, each channel 0..1.

namespace platform {

struct Color {
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    bool operator==(const Color&) const = default;
    Color WithAlpha(float alpha) const { return Color{r, g, b, alpha}; }
    static Color White() { return {1, 1, 1, 1}; }
    static Color Black() { return {0, 0, 0, 1}; }
    static Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace platform
