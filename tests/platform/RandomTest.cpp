/*
 * Checks the seeded generator: the exact numbers one seed gives, replay from a saved state, the
 * bounds of each kind of draw and the single shared instance. A generator's whole future lies in
 * its state, so equal states must give equal draws, and each draw moves the state on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <set>

#include "platform/services/Random.h"

using platform::Random;

// Frozen: levels past the last authored one are chosen from this sequence. Never update these values.
TEST(Random, GoldenSequenceForTheLevelSeed) {
    // Integers and floats come from the same generator in turn, so the floats hold only after
    // exactly these ten integer draws.
    Random r(923746);
    const std::array<std::int32_t, 10> ints{74, 15, 93, 99, 51, 66, 99, 0, 24, 12};
    for (std::int32_t expected : ints)
        EXPECT_EQ(r.Range(0, 100), expected);
    const std::array<float, 5> floats{0.651037812f, 0.670000374f, 0.254525989f, 0.110291369f, 0.833341956f};
    for (float expected : floats)
        EXPECT_EQ(r.Range(0.0f, 1.0f), expected);
    // Taken from a fresh generator, so it pins how the seed is spread over the state apart from
    // the draws.
    EXPECT_EQ(Random(923746).GetState(), (Random::State{0x5bbd975a, 0x81304bc8, 0xc1dafc63, 0x0d83f1d9}));
}

TEST(Random, StateReadAndWriteReplaysTheSequence) {
    Random a(5);
    // One draw first, so the saved state is from the middle of a sequence and not just what the
    // seed gives.
    a.Range(0, 10);
    const Random::State saved = a.GetState();
    const std::int32_t first = a.Range(0, 1000);
    const float second = a.Range(-2.0f, 2.0f);
    Random b;
    b.SetState(saved);
    EXPECT_EQ(b.Range(0, 1000), first);
    EXPECT_EQ(b.Range(-2.0f, 2.0f), second);
    EXPECT_EQ(a.GetState(), b.GetState());
    Random c;
    c.InitState(5);
    EXPECT_EQ(c.GetState(), Random(5).GetState());
    EXPECT_NE(Random(5).GetState(), Random(6).GetState());
}

TEST(Random, RangesStayInsideTheirBounds) {
    Random r(1);
    std::set<std::int32_t> seen;
    for (int i = 0; i < 2000; ++i) {
        const std::int32_t v = r.Range(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);
        seen.insert(v);
        // The span here is 4294967295, which overflows a signed 32-bit subtraction. The upper
        // bound itself is still never drawn.
        const std::int32_t wide =
            r.Range(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max());
        ASSERT_LT(wide, std::numeric_limits<std::int32_t>::max());
        const float f = r.Range(2.0f, 5.0f);
        ASSERT_GE(f, 2.0f);
        ASSERT_LE(f, 5.0f);
        const float u = r.Value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_EQ(seen.size(), 6u);  // every value of [-3, 3) occurs
    // Degenerate bounds.
    EXPECT_EQ(r.Range(4, 4), 4);
    // Reversed integer bounds give back the first argument, while reversed floats, below, still
    // draw between the two.
    EXPECT_EQ(r.Range(9, 2), 9);
    EXPECT_EQ(r.Range(1.5f, 1.5f), 1.5f);
    const float reversed = r.Range(5.0f, 2.0f);
    EXPECT_GE(reversed, 2.0f);
    EXPECT_LE(reversed, 5.0f);
}

TEST(Random, FloatRangeReachesBothEnds) {
    // The float draw uses the top 24 bits: a state whose next output is all ones or all zeros gives the ends.
    Random zero;  // the all-zero state outputs 0 forever, and must neither crash nor stall
    EXPECT_EQ(zero.Range(2.0f, 5.0f), 2.0f);
    EXPECT_EQ(zero.Range(0, 100), 0);
    EXPECT_EQ(zero.Value(), 0.0f);
    Random r(7);
    bool sawHigh = false;
    // About one draw in 10000 passes 0.9999, so some 20 are to be expected in 200000. The seed is
    // fixed, so the outcome is the same on every run.
    for (int i = 0; i < 200000 && !sawHigh; ++i)
        sawHigh = r.Range(0.0f, 1.0f) > 0.9999f;
    EXPECT_TRUE(sawHigh);
}

TEST(Random, SharedInstanceIsOneGenerator) {
    Random& shared = Random::Shared();
    EXPECT_EQ(&shared, &Random::Shared());
    // A copy, not a reference; otherwise it would move along with the draw and the comparison
    // would mean nothing.
    const Random::State before = shared.GetState();
    shared.Range(0, 10);
    EXPECT_NE(Random::Shared().GetState(), before);
}
