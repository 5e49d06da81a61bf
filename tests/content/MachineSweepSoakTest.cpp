// The machine's seeded sweeps over as many seeds as PUSHEL_SWEEP_SEEDS says (scripts/soak-sweeps.sh
// sets it, and runs the program in shards side by side: PUSHEL_SWEEP_SHARD "k/n" takes every n-th seed
// from the k-th); skipped without it. One line a seed.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "MachineSweeps.h"

using namespace machine_test;

namespace {

// The seeds of this shard of the sweep, or none when no sweep was asked for.
std::vector<unsigned> ShardSeeds() {
    const char* count = std::getenv("PUSHEL_SWEEP_SEEDS");
    if (count == nullptr)
        return {};
    int shard = 0, shards = 1;
    // sscanf may store the first number before it fails on the second, so a string that does not
    // parse resets both: "3" alone would otherwise leave shard 3 of 1, which matches no seed.
    if (const char* s = std::getenv("PUSHEL_SWEEP_SHARD");
        s != nullptr && std::sscanf(s, "%d/%d", &shard, &shards) != 2)
        shard = 0, shards = 1;
    std::vector<unsigned> mine;
    const std::vector<unsigned> all = SweepSeeds(std::atoi(count));
    // k counts from 0: "1/4" over ten seeds takes indices 1, 5 and 9, and shards 0 to 3 together
    // run each seed once. The max keeps a count of 0 from dividing by zero.
    for (std::size_t i = 0; i < all.size(); ++i)
        if (static_cast<int>(i % static_cast<std::size_t>(std::max(1, shards))) == shard)
            mine.push_back(all[i]);
    return mine;
}

// A macro because GTEST_SKIP returns from the function it stands in, which has to be the test
// body. It asks for the variable again and not for an empty list, so a shard left without seeds
// passes with nothing run.
#define SWEEP_SEEDS_OR_SKIP(seeds)                    \
    const std::vector<unsigned> seeds = ShardSeeds(); \
    if (std::getenv("PUSHEL_SWEEP_SEEDS") == nullptr) \
    GTEST_SKIP() << "a soak: PUSHEL_SWEEP_SEEDS gives its seeds (scripts/soak-sweeps.sh)"

}  // namespace

TEST(MachineSweepSoak, NoCoinSinksMoreThan3mmIntoThePartsOnAnySeed) {
    SWEEP_SEEDS_OR_SKIP(seeds);
    for (unsigned seed : seeds) {
        const SinkRecord drop = SinkOfADrop(seed);
        std::printf("seed %u drop: %s\n", seed, Describe(drop).c_str());
        const SinkRecord burst = SinkOfABurst(seed);
        std::printf("seed %u burst: %s\n", seed, Describe(burst).c_str());
        // Flushed at each seed, so that a long run shows its progress through a pipe and keeps its
        // lines if it is killed.
        std::fflush(stdout);
        EXPECT_LE(drop.deepest, kAllowedSink) << "seed " << seed << ", a drop: " << Describe(drop);
        EXPECT_LE(burst.deepest, kAllowedSink) << "seed " << seed << ", a burst: " << Describe(burst);
    }
}

TEST(MachineSweepSoak, APileOnTheStoppedMachineRestsAndStaysOnEverySeed) {
    SWEEP_SEEDS_OR_SKIP(seeds);
    for (unsigned seed : seeds) {
        const RestRecord r = RestOfAPile(seed);
        std::printf("seed %u pile: %s\n", seed, Describe(r).c_str());
        std::fflush(stdout);
        EXPECT_GE(r.asleep, 0.95 * r.onTheMachine) << "seed " << seed << ": " << Describe(r);
        // Coins that left the machine count as moved too, so this one check covers both.
        EXPECT_EQ(r.movedOver1cm, 0) << "seed " << seed << ": " << Describe(r);
    }
}

TEST(MachineSweepSoak, CoinsOnTheirRimsToppleAsOnStraightOde) {
    SWEEP_SEEDS_OR_SKIP(seeds);
    constexpr int kCoins = 120;
    for (const RimDrop& drop : kRimDrops) {
        int standing = 0;
        for (unsigned seed : seeds) {
            const int n = StandingAfterARimDrop(seed, drop, kCoins);
            std::printf("seed %u rim %.0f-%.0f: %d of %d standing\n", seed, drop.leastLean, drop.mostLean, n,
                        kCoins);
            std::fflush(stdout);
            standing += n;
        }
        const int coins = kCoins * static_cast<int>(seeds.size());
        // The limit holds for the sum over the shard's seeds, not for each seed. MostStanding
        // rounds down: three seeds make 360 coins, of which 25 may stand in the first drop and 7
        // in the second.
        EXPECT_LE(standing, MostStanding(drop, coins))
            << standing << " of " << coins << " standing, leaning " << drop.leastLean << "-" << drop.mostLean;
    }
}
