/*
 * Checks the easing functions, which take a time, a total duration, a begin value and an end
 * value, and the Ease class that picks one of them by type. A table fixes single values, limits
 * and odd input; loops then cover the end points of all types and the overshoot of one curve. The
 * last test deals with the optional amplitude and period of the elastic curves.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "foundation/easing/Ease.h"

using namespace Easing;
using namespace Easing::EaseUtil;

TEST(Ease, FixedValuesOfTheCurves) {
    // Each evaluation is wrapped in a function so that direct curves, Ease objects and the static
    // dispatcher fit in one table. The fourth argument is the end value, not the change: Linear at
    // 1 of 4 from 2 to 10 gives 2 + 8 * 0.25 = 4.
    struct Case {
        const char* name;
        std::function<float()> eval;
        float expected;
        // Set where the result must equal the expected number exactly, as at limits and for odd
        // input. The other rows go through rounded curve arithmetic and get a tolerance of 1e-6.
        bool exact;
    };
    // The dispatcher's rules for odd input are fixed here too. Time is clamped to 0..total, NaN
    // counts as the begin, and a total of zero or less gives the end value. An unknown type gives
    // 0 and not the begin value, as the row from 1 to 5 shows. The Ease instance row is InQuad at
    // half time: 10 + 10 * 0.5² = 12.5.
    const Case cases[] = {
        {"OutBack mid", [] { return EaseOutBack(0.5f, 1, 0, 1); }, 1.0876975f, false},
        {"OutBounce second branch", [] { return EaseOutBounce(0.5f, 1, 0, 1); }, 0.765625f, false},
        {"OutBounce end", [] { return EaseOutBounce(1, 1, 0, 1); }, 1.0f, false},
        {"InExpo start", [] { return EaseInExpo(0, 1, 5, 9); }, 5.0f, true},
        {"OutExpo end", [] { return EaseOutExpo(1, 1, 5, 9); }, 9.0f, true},
        {"InOutExpo before start", [] { return EaseInOutExpo(-1, 1, 5, 9); }, 5.0f, true},
        {"InOutExpo past end", [] { return EaseInOutExpo(2, 1, 5, 9); }, 9.0f, true},
        {"InElastic end", [] { return EaseInElastic(1, 1, 0, 1); }, 1.0f, true},
        {"OutElastic start", [] { return EaseOutElastic(0, 1, 3, 1); }, 3.0f, true},
        {"InOutElastic end", [] { return EaseInOutElastic(2, 2, 0, 4); }, 4.0f, true},
        {"Linear", [] { return EaseLinear(1, 4, 2, 10); }, 4.0f, false},
        {"InSine mid", [] { return EaseInSine(0.5f, 1, 0, 1); }, 1.0f - std::cos(0.5f * 1.5707964f), false},
        {"InOutQuad first half", [] { return EaseInOutQuad(0.25f, 1, 0, 1); }, 0.125f, false},
        {"InOutQuad split", [] { return EaseInOutQuad(0.5f, 1, 0, 1); }, 0.5f, false},
        {"InOutCubic second half", [] { return EaseInOutCubic(0.75f, 1, 0, 1); }, 0.9375f, false},
        {"OutQuart", [] { return EaseOutQuart(0.5f, 1, 0, 1); }, 0.9375f, false},
        {"InQuint", [] { return EaseInQuint(0.5f, 1, 0, 32); }, 1.0f, false},
        {"OutCirc", [] { return EaseOutCirc(1, 1, 0, 1); }, 1.0f, false},
        {"InOutCirc split", [] { return EaseInOutCirc(0.5f, 1, 0, 2); }, 1.0f, false},
        {"InBack dips below", [] { return EaseInBack(0.5f, 1, 0, 1); }, 0.25f * (2.70158f * 0.5f - 1.70158f),
         false},
        {"InOutBack first half", [] { return EaseInOutBack(0.25f, 1, 0, 1); },
         0.5f * 0.25f * (3.5949094f * 0.5f - 2.5949094f), false},
        {"InBounce mirrors OutBounce", [] { return EaseInBounce(0.5f, 1, 0, 1); }, 1.0f - 0.765625f, false},
        {"InOutBounce mid", [] { return EaseInOutBounce(0.5f, 1, 0, 1); }, 0.5f, false},
        // Ease objects and the static dispatcher.
        {"Ease instance", [] { return Ease(EaseType::InQuad, 2, 10, 20).Eval(1); }, 12.5f, false},
        {"Eval OutBack 0", [] { return Ease::Eval(EaseType::OutBack, 0, 0, 1); }, 0.0f, false},
        {"Eval OutBack 1", [] { return Ease::Eval(EaseType::OutBack, 1, 0, 1); }, 1.0f, false},
        {"Eval OutBack clamps low", [] { return Ease::Eval(EaseType::OutBack, -0.5f, 0, 1); }, 0.0f, false},
        {"Eval OutBack clamps high", [] { return Ease::Eval(EaseType::OutBack, 2, 0, 1); }, 1.0f, false},
        {"Eval clamps to total", [] { return Ease::Eval(EaseType::Linear, 9, 3, 0, 6); }, 6.0f, false},
        {"Eval NaN time", [] { return Ease::Eval(EaseType::Linear, NAN, 3, 2, 6); }, 2.0f, true},
        {"Eval type 31", [] { return Ease::Eval(static_cast<EaseType>(31), 0.5f, 0, 1); }, 0.0f, true},
        {"Eval negative type", [] { return Ease::Eval(static_cast<EaseType>(-1), 0.5f, 1, 5); }, 0.0f, true},
        {"Eval zero total", [] { return Ease::Eval(EaseType::InQuad, 0.5f, 0, 2, 7); }, 7.0f, true},
        {"Eval negative total", [] { return Ease::Eval(EaseType::OutExpo, 0.5f, -1, 2, 7); }, 7.0f, true},
    };
    for (const Case& c : cases) {
        if (c.exact)
            EXPECT_EQ(c.eval(), c.expected) << c.name;
        else
            EXPECT_NEAR(c.eval(), c.expected, 1e-6f) << c.name;
    }
}

TEST(Ease, EveryTypeStartsAtBeginAndEndsAtEnd) {
    // Walks the enum by number, so 0 to 30 must stay without gaps; the table above treats 31 as
    // unknown. A type added at the end needs a higher limit here.
    for (int i = 0; i <= 30; ++i) {
        const auto type = static_cast<EaseType>(i);
        EXPECT_NEAR(Ease::Eval(type, 0, 2, 3, 7), 3.0f, 1e-5f) << i;
        EXPECT_NEAR(Ease::Eval(type, 2, 2, 3, 7), 7.0f, 1e-5f) << i;
        // Begin and end can be right while the formula between them yields NaN or infinity, so a
        // point inside the range is sampled too.
        EXPECT_TRUE(std::isfinite(Ease::Eval(type, 0.7f, 2, 3, 7))) << i;
    }
}

TEST(Ease, OutBackOvershootsInTheMiddle) {
    float peak = 0;
    // Steps of 0.01 are fine enough: the curve peaks at about 1.1 near time 0.58 and is flat
    // there, so the sampled maximum is very close to the true one.
    for (int i = 0; i <= 100; ++i)
        peak = std::fmax(peak, Ease::Eval(EaseType::OutBack, i / 100.0f, 0, 1));
    EXPECT_GT(peak, 1.09f);
    EXPECT_LT(peak, 1.11f);
}

TEST(Ease, ElasticWithLargeAmplitudeApproachesTheEndContinuously) {
    // The last two arguments are amplitude and period. With an amplitude of 2, larger than the
    // change of 1, the wave's phase has to be matched to the amplitude, or the curve would jump
    // when it reaches the end value.
    const float nearEnd = EaseInElastic(0.9999f, 1, 0, 1, 2.0f, 0.3f);
    EXPECT_NEAR(nearEnd, 1.0f, 1e-2f);
    EXPECT_EQ(EaseInElastic(1, 1, 0, 1, 2.0f, 0.3f), 1.0f);
    // The automatic in-out period is 0.45 of the duration.
    EXPECT_EQ(EaseInOutElastic(1, 2, 0, 1), EaseInOutElastic(1, 2, 0, 1, 0, 2 * 0.45000002f));
}
