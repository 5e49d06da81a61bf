// The coin count of a level and the value the counter shows.

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "game/CoinModel.h"
#include "game/CoinVM.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

// Stands in for the game component, whose part the coin model is.
class CoinOwner : public platform::Component {
public:
    CoinModel model;
};

// A coin model on a component, a view model bound to it and a list of each value announced. The
// order of the members matters: shown and vm must exist before the connection that uses them, and
// the connection, declared last, is cut first on destruction.
struct CoinDisplay {
    platform::Engine engine;
    CoinOwner& owner = engine.CreateObject("Game").AddComponent<CoinOwner>();
    CoinModel& model = owner.model;
    CoinVM vm;
    std::vector<int> shown;
    platform::ScopedConnection connection = vm.OnCoinChanged().Connect([this](int v) { shown.push_back(v); });

    // The model is handed over as a part of its owner component. This sets only the reference;
    // tests call Reset to show the starting count at once.
    CoinDisplay() { vm.CoinModel = platform::MakePartRef(platform::MakeRef(&owner), model); }
    // Frames of 1/60 s until `seconds` have passed.
    void Run(float seconds) {
        // Adding 0.5 rounds to the nearest whole frame. A product a hair under 216 would otherwise
        // be cut to 215 and end the run one frame early.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            vm.Update(1.0f / 60.0f);
    }
};

}  // namespace

TEST(CoinModel, EveryOperationAnnouncesTheNewCountEvenWhenUnchanged) {
    struct Case {
        const char* name;
        int start;
        void (*op)(CoinModel&);
        int expected;
    };
    // UseCoin stops at 0 while AddCoin and SetCoin may go below it: 3 - 8 gives -5. Sums past
    // INT_MAX stay at INT_MAX, since overflow of a signed int is undefined.
    const Case cases[] = {
        {"use more than the count stops at 0", 5, [](CoinModel& m) { m.UseCoin(10); }, 0},
        {"use exactly the count", 10, [](CoinModel& m) { m.UseCoin(10); }, 0},
        {"add may go negative", 3, [](CoinModel& m) { m.AddCoin(-8); }, -5},
        {"set accepts negatives", 3, [](CoinModel& m) { m.SetCoin(-7); }, -7},
        {"reset", 42, [](CoinModel& m) { m.ResetCoin(); }, 0},
        {"unchanged still announced", 0, [](CoinModel& m) { m.AddCoin(0); }, 0},
        {"add past the top of int stops there", INT_MAX - 1, [](CoinModel& m) { m.AddCoin(5); }, INT_MAX},
        {"use of a negative amount past the top", INT_MAX, [](CoinModel& m) { m.UseCoin(-5); }, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoinModel model;
        model.SetCoin(c.start);
        std::vector<int> seen;
        // Connected after the starting count is set, so the list holds only what the operation
        // announces, which must be exactly one value.
        platform::ScopedConnection connection =
            model.OnCoinChanged().Connect([&](int v) { seen.push_back(v); });
        c.op(model);
        EXPECT_EQ(model.Coin(), c.expected);
        EXPECT_EQ(seen, std::vector<int>{c.expected});
    }
    CoinModel model;
    model.SetCoin(10);
    // The limit is inclusive: the whole count may be spent.
    EXPECT_TRUE(model.CanUse(10));
    EXPECT_FALSE(model.CanUse(11));
}

TEST(CoinVM, TheCountTakesTheDurationOfTheDifferencesDigits) {
    struct Case {
        int from, to;
        float seconds;
    };
    // Up to three digits snap in 0.2 s; 1,000 and more count visibly.
    const Case cases[] = {{200, 205, 0.2f},  {200, 1199, 0.2f},  {200, 1200, 3.6f},  {0, 10000, 4.6f},
                          {0, 100000, 5.6f}, {5000, 4000, 3.6f}, {0, 1000000, 6.6f}, {-3, 996, 0.2f}};
    // The digits of the difference decide, not those of the counts: 200 to 1199 differs by 999 and
    // takes 0.2 s, 200 to 1200 differs by 1,000 and takes 3.6 s. From four digits on, one more
    // digit adds one second. The sign does not matter, as 5000 to 4000 shows.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        CoinDisplay d;
        d.model.SetCoin(c.from);
        d.vm.Reset();
        d.model.SetCoin(c.to);
        // Stops two frames short of the end; the three frames run next reach one frame past it.
        // That leaves room for rounding in the summed frame times.
        d.Run(c.seconds - 2.0f / 60.0f);
        EXPECT_NE(d.vm.Coin(), c.to) << "still counting just before the end";
        d.Run(3.0f / 60.0f);
        EXPECT_EQ(d.vm.Coin(), c.to);
        const std::size_t events = d.shown.size();
        d.Run(0.5f);
        EXPECT_EQ(d.shown.size(), events) << "no event once the target is shown";
    }
}

TEST(CoinVM, APayoutDuringACountRestartsFromTheShownValueWithTheRemainingDifference) {
    CoinDisplay d;
    d.model.SetCoin(200);
    d.vm.Reset();
    EXPECT_EQ(d.shown, std::vector<int>{200});
    d.model.SetCoin(5200);
    d.Run(1.8f);  // half of 3.6 s: about 2,700 shown
    const int halfway = d.vm.Coin();
    EXPECT_NEAR(halfway, 2700, 30);
    d.model.AddCoin(5);  // 5,205 - 2,700 still has four digits
    // If the difference were taken between the two targets it would be 5, a single digit, and the
    // count would be over after this 0.2 s.
    d.Run(0.2f);
    EXPECT_LT(d.vm.Coin(), 5205) << "the new count takes 3.6 s again, from the value shown";
    EXPECT_GT(d.vm.Coin(), halfway);
    // Together with the 0.2 s above this makes 3.7 s, just past the 3.6 s of the restarted count.
    d.Run(3.5f);
    EXPECT_EQ(d.vm.Coin(), 5205);
    for (std::size_t i = 1; i < d.shown.size(); ++i)
        EXPECT_GE(d.shown[i], d.shown[i - 1]) << "a count up never goes back";
}

TEST(CoinVM, ResetJumpsAtOnceAndShownNegativesTruncateTowardZero) {
    CoinDisplay d;
    d.model.SetCoin(-3);
    d.vm.Reset();
    d.vm.Reset();
    EXPECT_EQ(d.shown, (std::vector<int>{-3, -3})) << "announced again though unchanged";
    d.model.SetCoin(0);
    // A difference of 3 has one digit and takes 0.2 s, so 0.1 s is half of it. Rounding down would
    // show -2 here.
    d.vm.Update(0.1f);  // half way: -1.5 shows as -1
    EXPECT_EQ(d.vm.Coin(), -1);
    // Skip ends a running count at its target and announces that value.
    d.vm.Skip();
    EXPECT_EQ(d.vm.Coin(), 0);
    EXPECT_EQ(d.shown.back(), 0);

    CoinVM unset;
    unset.Reset();
    unset.Update(1.0f);
    EXPECT_EQ(unset.Coin(), 0) << "nothing happens without a model";
}
