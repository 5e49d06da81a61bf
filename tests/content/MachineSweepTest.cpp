// The machine's seeded sweeps, eight seeds each (scripts/soak-sweeps.sh runs more): no coin sinks more
// than 3 mm into a part in a drop over the moving pusher or a burst of every tier; a pile dropped fast
// over the whole drop area of the stopped machine falls asleep and stays.
#include <gtest/gtest.h>

#include <cstdio>

#include "MachineSweeps.h"

using namespace machine_test;

namespace {

constexpr int kSeeds = 8;

class MachineSweep : public ::testing::TestWithParam<unsigned> {};

}  // namespace

TEST_P(MachineSweep, ADropOverTheMovingPusherSinksNoCoinMoreThan3mm) {
    const SinkRecord r = SinkOfADrop(GetParam());
    std::printf("%s\n", Describe(r).c_str());
    EXPECT_LE(r.deepest, kAllowedSink) << Describe(r);
}

TEST_P(MachineSweep, ABurstOfEveryTierSinksNoCoinMoreThan3mm) {
    const SinkRecord r = SinkOfABurst(GetParam());
    std::printf("%s\n", Describe(r).c_str());
    EXPECT_LE(r.deepest, kAllowedSink) << Describe(r);
}

// At least 95 % of the coins on the machine asleep 10 s after the last, and in the 120 s after none
// leaves it and none moves more than 1 cm.
TEST_P(MachineSweep, AFastPileOverTheWholeDropAreaOfTheStoppedMachineRestsAndStays) {
    const RestRecord r = RestOfAPile(GetParam());
    std::printf("%s\n", Describe(r).c_str());
    EXPECT_GE(r.asleep, 0.95 * r.onTheMachine) << Describe(r);
    EXPECT_EQ(r.left, 0) << Describe(r);
    EXPECT_EQ(r.movedOver1cm, 0) << Describe(r);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MachineSweep, ::testing::ValuesIn(SweepSeeds(kSeeds)));
