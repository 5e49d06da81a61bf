/*
 * Checks that a SeedRandom stream is repeatable and independent of the shared generator. Streams
 * seeded alike are drawn in step with each other and with a platform::Random of the same seed,
 * while the shared sequence is compared with its own twin. Other tests cover reseeding, the
 * unseeded and the clock-seeded constructors, and the types accepted as a seed.
 */
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "foundation/random/SeedRandom.h"
#include "platform/services/Random.h"

namespace {

// Advances the caller's stream by count draws from 0 to max, with max excluded.
std::vector<int> Draw(SeedRandom& stream, int count, int max) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(stream.Range(0, max));
    return out;
}

}  // namespace

TEST(SeedRandom, SeededStreamsAgreeAndLeaveTheSharedSequenceAlone) {
    platform::Random& shared = platform::Random::Shared();
    shared.InitState(1);
    platform::Random expectedShared(1);

    SeedRandom a(923746);
    SeedRandom b(SeedRandom::NoInit);
    b.setSeed(923746);
    platform::Random engine(923746);  // what the engine generator gives right after the same seed
    // The generators must make the same calls in the same order, since each draw advances the
    // state: one int, then one float per round.
    for (int i = 0; i < 20; ++i) {
        const int fromA = a.Range(0, 7);
        EXPECT_EQ(shared.Range(0, 1000), expectedShared.Range(0, 1000));  // interleaved shared draws
        EXPECT_EQ(b.Range(0, 7), fromA);
        EXPECT_EQ(engine.Range(0, 7), fromA);
        const float f = a.Range(-1.0f, 1.0f);
        EXPECT_EQ(b.Range(-1.0f, 1.0f), f);
        EXPECT_EQ(engine.Range(-1.0f, 1.0f), f);
    }
    // Equal values could still hide an extra draw, so the states are compared at the end.
    EXPECT_EQ(shared.GetState(), expectedShared.GetState());
}

TEST(SeedRandom, ReseedingBeforeEachDrawRepeatsTheValue) {
    SeedRandom stream(SeedRandom::NoInit);
    stream.setSeed(923746);
    const std::vector<int> first = Draw(stream, 5, 9);
    for (int round = 0; round < 3; ++round) {
        stream.setSeed(923746);
        EXPECT_EQ(Draw(stream, 5, 9), first);
    }
    stream.setSeed(923746);
    // A fixed value rather than a comparison of two streams: a change in the generator or in the
    // mapping to a range would alter both streams alike and show up only here.
    EXPECT_EQ(stream.Range(0, 100), 74);  // the frozen level sequence starts here
}

TEST(SeedRandom, UnseededAndClockSeededStreamsAreUsable) {
    SeedRandom unseeded(SeedRandom::NoInit);  // zero state: degenerate, but must not crash or stall
    for (int i = 0; i < 3; ++i) {
        const int v = unseeded.Range(3, 9);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 9);
        const float f = unseeded.Range(1.0f, 2.0f);
        EXPECT_GE(f, 1.0f);
        // The float range may include its upper bound, while the int range excludes it.
        EXPECT_LE(f, 2.0f);
    }
    SeedRandom clock;
    const int v = clock.Range(0, 10);
    EXPECT_GE(v, 0);
    EXPECT_LT(v, 10);
    // An empty int range gives its start.
    EXPECT_EQ(clock.Range(5, 5), 5);
}

TEST(SeedRandom, ABoolIsNotASeed) {
    // A bool converts silently to int, so without this rule SeedRandom(false) would compile and
    // act as the seed 0.
    static_assert(!std::is_constructible_v<SeedRandom, bool>);
    static_assert(std::is_constructible_v<SeedRandom, int>);
    static_assert(std::is_constructible_v<SeedRandom, SeedRandom::NoInit_t>);
}
