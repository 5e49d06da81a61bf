#include "foundation/easing/Ease.h"

#include <cmath>

namespace Easing {

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;
constexpr float kTwoPi = 2.0f * kPi;

float Exp2(float x) {
    return std::pow(2.0f, x);
}

struct Elastic {
    float amplitude;
    float shift;
};

// Amplitude and phase shift of the elastic curves for change c; a period p of 0 becomes
// total * periodFactor.
Elastic ElasticShape(float c, float a, float& p, float total, float periodFactor) {
    if (p == 0.0f)
        p = total * periodFactor;
    if (a == 0.0f || a < std::fabs(c))
        return {c, p / 4.0f};
    return {a, p / kTwoPi * std::asin(c / a)};
}

}  // namespace

namespace EaseUtil {

float EaseLinear(float t, float total, float begin, float end) {
    const float c = end - begin;
    return c * t / total + begin;
}

float EaseInSine(float t, float total, float begin, float end) {
    const float c = end - begin;
    const float x = t / total;
    return c - c * std::cos(x * kHalfPi) + begin;
}

float EaseOutSine(float t, float total, float begin, float end) {
    const float c = end - begin;
    return c * std::sin(t / total * kHalfPi) + begin;
}

float EaseInOutSine(float t, float total, float begin, float end) {
    const float c = end - begin;
    return -c / 2.0f * (std::cos(kPi * t / total) - 1.0f) + begin;
}

float EaseInQuad(float t, float total, float begin, float end) {
    const float c = end - begin;
    const float x = t / total;
    return c * x * x + begin;
}

float EaseOutQuad(float t, float total, float begin, float end) {
    const float c = end - begin;
    const float x = t / total;
    return -c * x * (x - 2.0f) + begin;
}

float EaseInOutQuad(float t, float total, float begin, float end) {
    const float c = end - begin;
    const float u = t / (total * 0.5f);
    if (u < 1.0f)
        return c / 2.0f * u * u + begin;
    const float v = u - 1.0f;
    return -c / 2.0f * (v * (v - 2.0f) - 1.0f) + begin;
}

float EaseInCubic(float t, float total, float begin, float end) {
    const float c = end - begin;
    const float x = t / total;
    return c * x * x * x + begin;
}

float EaseOutCubic(float t, float total, float begin, float end) {
    const float c = end - begin;
    const float y = t / total - 1.0f;
    return c * (y * y * y + 1.0f) + begin;
}

float EaseInOutCubic(float t, float total, float begin, float end) {
    const float c = end - begin;
    const float u = t / (total * 0.5f);
    if (u < 1.0f)
        return c / 2.0f * u * u * u + begin;
    const float v = u - 2.0f;
    return c / 2.0f * (v * v * v + 2.0f) + begin;
}

float EaseInQuart(float t, float total, float begin, float end) {
    const float c = end - begin;
    const float x = t / total;
    return c * x * x * x * x + begin;
}

float EaseOutQuart(float t, float total, float begin, float end) {
    const float c = end - begin;
    const float y = t / total - 1.0f;
    return -c * (y * y * y * y - 1.0f) + begin;
}

float EaseInOutQuart(float t, float total, float begin, float end) {
    const float c = end - begin;
    const float u = t / (total * 0.5f);
    if (u < 1.0f)
        return c / 2.0f * u * u * u * u + begin;
    const float v = u - 2.0f;
    return -c / 2.0f * (v * v * v * v - 2.0f) + begin;
}

float EaseInQuint(float t, float total, float begin, float end) {
    const float c = end - begin;
    const float x = t / total;
    return c * x * x * x * x * x + begin;
}

float EaseOutQuint(float t, float total, float begin, float end) {
    const float c = end - begin;
    const float y = t / total - 1.0f;
    return c * (y * y * y * y * y + 1.0f) + begin;
}

float EaseInOutQuint(float t, float total, float begin, float end) {
    const float c = end - begin;
    const float u = t / (total * 0.5f);
    if (u < 1.0f)
        return c / 2.0f * u * u * u * u * u + begin;
    const float v = u - 2.0f;
    return c / 2.0f * (v * v * v * v * v + 2.0f) + begin;
}

float EaseInExpo(float t, float total, float begin, float end) {
    if (t <= 0.0f)
        return begin;
    const float c = end - begin;
    return c * Exp2(10.0f * (t / total - 1.0f)) + begin;
}

float EaseOutExpo(float t, float total, float begin, float end) {
    if (t >= total)
        return end;
    const float c = end - begin;
    return c * (1.0f - Exp2(-10.0f * t / total)) + begin;
}

float EaseInOutExpo(float t, float total, float begin, float end) {
    if (t <= 0.0f)
        return begin;
    if (t >= total)
        return end;
    const float c = end - begin;
    const float u = t / (total * 0.5f);
    if (u < 1.0f)
        return c / 2.0f * Exp2(10.0f * (u - 1.0f)) + begin;
    return c / 2.0f * (2.0f - Exp2(-10.0f * (u - 1.0f))) + begin;
}

float EaseInCirc(float t, float total, float begin, float end) {
    const float c = end - begin;
    const float x = t / total;
    return -c * (std::sqrt(1.0f - x * x) - 1.0f) + begin;
}

float EaseOutCirc(float t, float total, float begin, float end) {
    const float c = end - begin;
    const float y = t / total - 1.0f;
    return c * std::sqrt(1.0f - y * y) + begin;
}

float EaseInOutCirc(float t, float total, float begin, float end) {
    const float c = end - begin;
    const float u = t / (total * 0.5f);
    if (u < 1.0f)
        return -c / 2.0f * (std::sqrt(1.0f - u * u) - 1.0f) + begin;
    const float v = u - 2.0f;
    return c / 2.0f * (std::sqrt(1.0f - v * v) + 1.0f) + begin;
}

float EaseInBack(float t, float total, float begin, float end, float s) {
    const float c = end - begin;
    const float x = t / total;
    return c * x * x * ((s + 1.0f) * x - s) + begin;
}

float EaseOutBack(float t, float total, float begin, float end, float s) {
    const float c = end - begin;
    const float y = t / total - 1.0f;
    return c * (y * y * ((s + 1.0f) * y + s) + 1.0f) + begin;
}

float EaseInOutBack(float t, float total, float begin, float end, float s) {
    const float c = end - begin;
    const float k = s * 1.525f;
    const float u = t / (total * 0.5f);
    if (u < 1.0f)
        return c / 2.0f * (u * u * ((k + 1.0f) * u - k)) + begin;
    const float v = u - 2.0f;
    return c / 2.0f * (v * v * ((k + 1.0f) * v + k) + 2.0f) + begin;
}

float EaseOutBounce(float t, float total, float begin, float end) {
    const float c = end - begin;
    const float x = t / total;
    float curve;
    if (x < 1.0f / 2.75f) {
        curve = 7.5625f * x * x;
    } else if (x < 2.0f / 2.75f) {
        const float y = x - 1.5f / 2.75f;
        curve = 7.5625f * y * y + 0.75f;
    } else if (x < 2.5f / 2.75f) {
        const float y = x - 2.25f / 2.75f;
        curve = 7.5625f * y * y + 0.9375f;
    } else {
        const float y = x - 2.625f / 2.75f;
        curve = 7.5625f * y * y + 0.984375f;
    }
    return c * curve + begin;
}

float EaseInBounce(float t, float total, float begin, float end) {
    const float c = end - begin;
    return c - EaseOutBounce(total - t, total, 0.0f, c) + begin;
}

float EaseInOutBounce(float t, float total, float begin, float end) {
    const float c = end - begin;
    if (t < total / 2.0f)
        return (c - EaseOutBounce(total - 2.0f * t, total, 0.0f, c)) * 0.5f + begin;
    return EaseOutBounce(2.0f * t - total, total, 0.0f, c) * 0.5f + c * 0.5f + begin;
}

float EaseInElastic(float t, float total, float begin, float end, float a, float p) {
    const float c = end - begin;
    if (t == 0.0f)
        return begin;
    const float x = t / total;
    if (x == 1.0f)
        return begin + c;
    const Elastic e = ElasticShape(c, a, p, total, 0.3f);
    const float y = x - 1.0f;
    return begin - e.amplitude * Exp2(10.0f * y) * std::sin((y * total - e.shift) * kTwoPi / p);
}

float EaseOutElastic(float t, float total, float begin, float end, float a, float p) {
    const float c = end - begin;
    if (t == 0.0f)
        return begin;
    const float x = t / total;
    if (x == 1.0f)
        return begin + c;
    const Elastic e = ElasticShape(c, a, p, total, 0.3f);
    return begin + c + e.amplitude * Exp2(-10.0f * x) * std::sin((x * total - e.shift) * kTwoPi / p);
}

float EaseInOutElastic(float t, float total, float begin, float end, float a, float p) {
    const float c = end - begin;
    if (t == 0.0f)
        return begin;
    const float u = t / (total * 0.5f);
    if (u == 2.0f)
        return begin + c;
    const Elastic e = ElasticShape(c, a, p, total, 0.3f * 1.5f);
    const float w = u - 1.0f;
    const float wave = std::sin((w * total - e.shift) * kTwoPi / p);
    if (u < 1.0f)
        return begin - 0.5f * e.amplitude * Exp2(10.0f * w) * wave;
    return begin + c + 0.5f * e.amplitude * Exp2(-10.0f * w) * wave;
}

}  // namespace EaseUtil

float Ease::Eval(EaseType type, float t, float total, float begin, float end) {
    using namespace EaseUtil;
    if (!(total > 0.0f))
        return end;
    if (!(t > 0.0f))
        t = 0.0f;  // NaN included
    if (t > total)
        t = total;
    switch (type) {
        case EaseType::Linear:
            return EaseLinear(t, total, begin, end);
        case EaseType::InSine:
            return EaseInSine(t, total, begin, end);
        case EaseType::OutSine:
            return EaseOutSine(t, total, begin, end);
        case EaseType::InOutSine:
            return EaseInOutSine(t, total, begin, end);
        case EaseType::InQuad:
            return EaseInQuad(t, total, begin, end);
        case EaseType::OutQuad:
            return EaseOutQuad(t, total, begin, end);
        case EaseType::InOutQuad:
            return EaseInOutQuad(t, total, begin, end);
        case EaseType::InCubic:
            return EaseInCubic(t, total, begin, end);
        case EaseType::OutCubic:
            return EaseOutCubic(t, total, begin, end);
        case EaseType::InOutCubic:
            return EaseInOutCubic(t, total, begin, end);
        case EaseType::InQuart:
            return EaseInQuart(t, total, begin, end);
        case EaseType::OutQuart:
            return EaseOutQuart(t, total, begin, end);
        case EaseType::InOutQuart:
            return EaseInOutQuart(t, total, begin, end);
        case EaseType::InQuint:
            return EaseInQuint(t, total, begin, end);
        case EaseType::OutQuint:
            return EaseOutQuint(t, total, begin, end);
        case EaseType::InOutQuint:
            return EaseInOutQuint(t, total, begin, end);
        case EaseType::InExpo:
            return EaseInExpo(t, total, begin, end);
        case EaseType::OutExpo:
            return EaseOutExpo(t, total, begin, end);
        case EaseType::InOutExpo:
            return EaseInOutExpo(t, total, begin, end);
        case EaseType::InCirc:
            return EaseInCirc(t, total, begin, end);
        case EaseType::OutCirc:
            return EaseOutCirc(t, total, begin, end);
        case EaseType::InOutCirc:
            return EaseInOutCirc(t, total, begin, end);
        case EaseType::InElastic:
            return EaseInElastic(t, total, begin, end);
        case EaseType::OutElastic:
            return EaseOutElastic(t, total, begin, end);
        case EaseType::InOutElastic:
            return EaseInOutElastic(t, total, begin, end);
        case EaseType::InBack:
            return EaseInBack(t, total, begin, end);
        case EaseType::OutBack:
            return EaseOutBack(t, total, begin, end);
        case EaseType::InOutBack:
            return EaseInOutBack(t, total, begin, end);
        case EaseType::InBounce:
            return EaseInBounce(t, total, begin, end);
        case EaseType::OutBounce:
            return EaseOutBounce(t, total, begin, end);
        case EaseType::InOutBounce:
            return EaseInOutBounce(t, total, begin, end);
    }
    return 0.0f;
}

float Ease::Eval(EaseType type, float t, float begin, float end) {
    return Eval(type, t, 1.0f, begin, end);
}

}  // namespace Easing
