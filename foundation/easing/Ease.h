#pragma once
// Easing curves (Robert Penner's equations) in single precision. Every function takes the elapsed
// time t, the duration total, the value at the start and the value at the end (not the change).
// The EaseUtil functions do not clamp t and extrapolate outside [0, total]; total must be positive.

namespace Easing {

enum class EaseType : int {
    Linear = 0,
    InSine = 1,
    OutSine = 2,
    InOutSine = 3,
    InQuad = 4,
    OutQuad = 5,
    InOutQuad = 6,
    InCubic = 7,
    OutCubic = 8,
    InOutCubic = 9,
    InQuart = 10,
    OutQuart = 11,
    InOutQuart = 12,
    InQuint = 13,
    OutQuint = 14,
    InOutQuint = 15,
    InExpo = 16,
    OutExpo = 17,
    InOutExpo = 18,
    InCirc = 19,
    OutCirc = 20,
    InOutCirc = 21,
    InElastic = 22,
    OutElastic = 23,
    InOutElastic = 24,
    InBack = 25,
    OutBack = 26,
    InOutBack = 27,
    InBounce = 28,
    OutBounce = 29,
    InOutBounce = 30,
};

namespace EaseUtil {

// Default overshoot of the Back curves.
inline constexpr float kBackOvershoot = 1.70158f;

float EaseLinear(float t, float total, float begin, float end);
float EaseInSine(float t, float total, float begin, float end);
float EaseOutSine(float t, float total, float begin, float end);
float EaseInOutSine(float t, float total, float begin, float end);
float EaseInQuad(float t, float total, float begin, float end);
float EaseOutQuad(float t, float total, float begin, float end);
float EaseInOutQuad(float t, float total, float begin, float end);
float EaseInCubic(float t, float total, float begin, float end);
float EaseOutCubic(float t, float total, float begin, float end);
float EaseInOutCubic(float t, float total, float begin, float end);
float EaseInQuart(float t, float total, float begin, float end);
float EaseOutQuart(float t, float total, float begin, float end);
float EaseInOutQuart(float t, float total, float begin, float end);
float EaseInQuint(float t, float total, float begin, float end);
float EaseOutQuint(float t, float total, float begin, float end);
float EaseInOutQuint(float t, float total, float begin, float end);
float EaseInExpo(float t, float total, float begin, float end);
float EaseOutExpo(float t, float total, float begin, float end);
float EaseInOutExpo(float t, float total, float begin, float end);
float EaseInCirc(float t, float total, float begin, float end);
float EaseOutCirc(float t, float total, float begin, float end);
float EaseInOutCirc(float t, float total, float begin, float end);
// s: overshoot.
float EaseInBack(float t, float total, float begin, float end, float s = kBackOvershoot);
float EaseOutBack(float t, float total, float begin, float end, float s = kBackOvershoot);
float EaseInOutBack(float t, float total, float begin, float end, float s = kBackOvershoot);
float EaseInBounce(float t, float total, float begin, float end);
float EaseOutBounce(float t, float total, float begin, float end);
float EaseInOutBounce(float t, float total, float begin, float end);
// a: amplitude, p: period; 0 chooses them from the change and the duration.
float EaseInElastic(float t, float total, float begin, float end, float a = 0.0f, float p = 0.0f);
float EaseOutElastic(float t, float total, float begin, float end, float a = 0.0f, float p = 0.0f);
float EaseInOutElastic(float t, float total, float begin, float end, float a = 0.0f, float p = 0.0f);

}  // namespace EaseUtil

// A curve with its duration and end values, fixed at construction.
class Ease {
public:
    Ease(EaseType type, float total, float begin, float end)
        : _type(type), _total(total), _begin(begin), _end(end) {}

    float Eval(float t) const { return Eval(_type, t, _total, _begin, _end); }

    // t clamped to [0, total] (NaN counts as 0), default curve parameters. A total of 0 or below (or
    // NaN) gives `end`, the value of a finished ease; a type outside the enumeration gives 0.
    static float Eval(EaseType type, float t, float total, float begin, float end);
    // t clamped to [0, 1], total 1.
    static float Eval(EaseType type, float t, float begin, float end);

    EaseType Type() const { return _type; }
    float Total() const { return _total; }
    float Begin() const { return _begin; }
    float End() const { return _end; }

private:
    EaseType _type;
    float _total;
    float _begin;
    float _end;
};

}  // namespace Easing
