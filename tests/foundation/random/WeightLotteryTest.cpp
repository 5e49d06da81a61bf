#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

#include "foundation/random/WeightLottery.h"
#include "platform/services/Random.h"

// Pearson's chi-squared test of the drawn counts against weight / total, at a fixed significance of
// 0.001 (critical value 13.816 for two degrees of freedom). A draw that ignored the weights, or gave
// one key the share of another, lies far beyond it.
TEST(WeightLottery, DrawsInProportionToUnequalWeights) {
    platform::Random::Shared().InitState(42);
    WeightLottery lottery;
    const WeightLottery::Table table{{3, 100}, {1, 1}, {2, 10}};
    lottery.SetTable(table);
    constexpr int kDraws = 65536;
    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i)
        ++counts[lottery.Lottery()];
    EXPECT_EQ(counts.size(), 3u);
    double chiSquared = 0;
    for (const auto& [key, weight] : table) {
        const double expected = kDraws * weight / 111.0;
        chiSquared += (counts[key] - expected) * (counts[key] - expected) / expected;
    }
    EXPECT_LT(chiSquared, 13.816) << counts[1] << " " << counts[2] << " " << counts[3];

    lottery.SetTable(WeightLottery::Table{{7, 3}});
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(lottery.Lottery(), 7);
}

TEST(WeightLottery, HookValuesMapToKeysLightestFirstWithStableTies) {
    WeightLottery lottery;
    int r = 0;
    std::vector<std::pair<int, int>> hookCalls;
    lottery.RandomRange = [&](int min, int max) {
        hookCalls.emplace_back(min, max);
        return r;
    };
    // Zero and negative weights are left out; ties (5 and 8, weight 2) keep the table's order.
    lottery.SetTable(WeightLottery::Table{{9, 3}, {5, 2}, {4, 0}, {8, 2}, {6, -4}});
    EXPECT_EQ(lottery.SumWeight(), 7);
    EXPECT_EQ(lottery.OrderedKeys(), (std::vector<int>{5, 8, 9}));
    struct Case {
        int r;
        int key;
    };
    const Case cases[] = {{-3, 5}, {0, 5}, {1, 5}, {2, 8}, {3, 8}, {4, 9}, {6, 9}, {7, -1}, {100, -1}};
    for (const Case& c : cases) {
        r = c.r;
        EXPECT_EQ(lottery.Lottery(), c.key) << "r = " << c.r;
    }
    EXPECT_EQ(hookCalls.front(), std::make_pair(0, 7));
}

TEST(WeightLottery, EmptyOrNonPositiveTablesDrawNothing) {
    WeightLottery lottery;
    EXPECT_EQ(lottery.Lottery(), -1);
    lottery.SetTable(WeightLottery::Table{{1, 0}, {2, -5}});
    EXPECT_EQ(lottery.Lottery(), -1);
    lottery.SetTable(WeightLottery::Table{});
    EXPECT_EQ(lottery.Lottery(), -1);

    WeightLotteryT<std::string> named;
    EXPECT_EQ(named.Lottery(), "");
    named.SetTable(WeightLotteryT<std::string>::Table{{"gold", 0}});
    EXPECT_EQ(named.Lottery(), "");
    named.SetTable(WeightLotteryT<std::string>::Table{{"gold", 0}, {"silver", 4}});
    EXPECT_EQ(named.Lottery(), "silver");
}

TEST(WeightLottery, NullOrFailingTablesKeepThePreviousTable) {
    WeightLottery lottery;
    lottery.RandomRange = [](int, int) { return 0; };
    WeightLottery::Table table{{3, 10}};
    lottery.SetTable(table);
    table[0].first = 99;  // the lottery holds its own copy
    lottery.SetTable(nullptr);
    EXPECT_EQ(lottery.Lottery(), 3);

    EXPECT_THROW(lottery.SetTable(WeightLottery::Table{{1, 2147483647}, {2, 1}}), std::overflow_error);
    EXPECT_THROW(lottery.SetTable(WeightLottery::Table{{1, 1}, {1, 2}}), std::invalid_argument);
    WeightLottery::Table many;
    for (int key = 0; key < 40000; ++key)
        many.emplace_back(key, 1);
    many.emplace_back(0, 5);  // the first key again, far from it
    EXPECT_THROW(lottery.SetTable(many), std::invalid_argument);
    EXPECT_EQ(lottery.SumWeight(), 10);
    EXPECT_EQ(lottery.Lottery(), 3);
    // A total of exactly the int maximum is still fine.
    lottery.SetTable(WeightLottery::Table{{1, 2147483646}, {2, 1}});
    EXPECT_EQ(lottery.SumWeight(), 2147483647);
}
