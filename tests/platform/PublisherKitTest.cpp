/*
 * Checks when the publisher kit reports ready and what it records of the calls made to it. The kit
 * is installed on an engine and its frame count starts at Initialize; from there engine steps
 * bring it to ready, which it reports to its listeners once. Level notifications are recorded and
 * raised to connected handlers whether or not the kit is ready. Two tests change the kit from
 * inside a callback, by removing listeners or making more calls, to show that the raise under way
 * is not disturbed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/publisher/PublisherKit.h"
#include "platform/scene/Engine.h"
#include "support/LogCapture.h"

using namespace platform;
using Kind = PublisherKitCall::Kind;

namespace {

struct CountingListener : IPublisherReadyListener {
    int calls = 0;
    void OnReady() override { ++calls; }
};

}  // namespace

TEST(PublisherKit, ReportsReadyOnceAtTheFrameItsModeGives) {
    struct Case {
        PublisherKitOptions options;
        int readyAfterSteps;  // -1: never within the run
    };
    // Immediate and AfterFrames with 0 both report inside Initialize itself, before any step.
    const Case cases[] = {
        {{PublisherReadyMode::Immediate, 0}, 0},   {{PublisherReadyMode::AfterFrames, 0}, 0},
        {{PublisherReadyMode::AfterFrames, 1}, 1}, {{PublisherReadyMode::AfterFrames, 4}, 4},
        {{PublisherReadyMode::Never, 0}, -1},
    };
    for (const Case& c : cases) {
        testing_support::LogCapture log;
        Engine engine;
        PublisherKit& kit = PublisherKit::Install(engine, c.options);
        auto listener = std::make_shared<CountingListener>();
        kit.AddReadyListener(listener);
        engine.RunFrames(2);  // frames before Initialize count for nothing
        kit.Initialize();
        EXPECT_EQ(listener->calls, c.readyAfterSteps == 0 ? 1 : 0);
        for (int step = 1; step <= 10; ++step) {
            engine.Step();
            // With 4 frames, steps 1 to 3 must show no call and steps 4 to 10 exactly one, so both
            // an early and a repeated report fail.
            const bool due = c.readyAfterSteps >= 0 && step >= c.readyAfterSteps;
            EXPECT_EQ(listener->calls, due ? 1 : 0)
                << "after " << c.options.readyAfterFrames << ", step " << step;
        }
        EXPECT_EQ(kit.IsReady(), c.readyAfterSteps >= 0);
        kit.Initialize();
        engine.RunFrames(3);
        // At most one rather than exactly one, since in the Never mode the count stays 0.
        EXPECT_LE(listener->calls, 1) << "a second Initialize reports nothing again";
    }
}

TEST(PublisherKit, ReadyGoesOverASnapshotSoListenersMayLeaveAndLateOnesAreCalledAtOnce) {
    Engine engine;
    PublisherKit& kit = PublisherKit::Install(engine, {PublisherReadyMode::AfterFrames, 1});
    std::vector<int> order;
    struct Leaving : IPublisherReadyListener {
        PublisherKit* kit = nullptr;
        std::vector<int>* order = nullptr;
        int id = 0;
        // Weak, because a shared pointer to itself would keep the listener alive for good.
        std::weak_ptr<IPublisherReadyListener> self;
        void OnReady() override {
            // Leaves the list while the kit is still calling its listeners. If the kit walked the
            // live list, removing 1 would move 2 into its place and 2 could be skipped.
            kit->RemoveReadyListener(self.lock());
            order->push_back(id);
        }
    };
    std::vector<std::shared_ptr<Leaving>> listeners;
    for (int id = 1; id <= 3; ++id) {
        auto l = std::make_shared<Leaving>();
        l->kit = &kit;
        l->order = &order;
        l->id = id;
        l->self = l;
        kit.AddReadyListener(l);
        listeners.push_back(l);
    }
    kit.Initialize();
    engine.Step();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(kit.ReadyListenerCount(), 0u);

    auto late = std::make_shared<CountingListener>();
    kit.AddReadyListener(late);
    // The kit is already ready, so the call comes from within AddReadyListener, and the steps that
    // follow must not repeat it.
    EXPECT_EQ(late->calls, 1);
    engine.RunFrames(3);
    EXPECT_EQ(late->calls, 1);
}

TEST(PublisherKit, RecordsLevelNotificationsWithSixtyFourBitNumbersReadyOrNot) {
    testing_support::LogCapture log;
    Engine engine;
    PublisherKit& kit = PublisherKit::Install(engine, {PublisherReadyMode::Never, 0});
    std::vector<std::int64_t> seen;
    ScopedConnection c =
        kit.OnLevelNotified().Connect([&](const PublisherKitCall& call) { seen.push_back(call.level); });
    // One past the largest 32-bit signed integer, so a level narrowed anywhere on the way would
    // come out changed.
    kit.NotifyLevelStarted(2147483648LL);
    kit.NotifyLevelCompleted(5, std::string("a"));
    kit.NotifyLevelFailed(-1);
    // An argument that was not given is kept as an empty slot, not dropped: started has one slot,
    // completed and failed have two.
    const std::vector<PublisherKitCall> expected = {
        {Kind::LevelStarted, 2147483648LL, {std::nullopt}},
        {Kind::LevelCompleted, 5, {std::string("a"), std::nullopt}},
        {Kind::LevelFailed, -1, {std::nullopt, std::nullopt}},
    };
    EXPECT_EQ(kit.LevelCalls(), expected);
    EXPECT_EQ(seen, (std::vector<std::int64_t>{2147483648LL, 5, -1}));
    EXPECT_TRUE(log.Contains("LevelStarted 2147483648"));
}

// A handler that calls the kit past the room kept for its records grows the list under the raise:
// the handlers after it still read the notice as it was sent.
TEST(PublisherKit, HandlersAfterOneThatCallsTheKitStillReadTheNoticeAsSent) {
    testing_support::LogCapture log;
    Engine engine;
    PublisherKit& kit = PublisherKit::Install(engine, {PublisherReadyMode::Never, 0});
    constexpr int kOwnCalls = 300;  // past the records' first room
    bool called = false;
    const ScopedConnection busy = kit.OnLevelNotified().Connect([&](const PublisherKitCall&) {
        // Sets the flag before making any calls, so the burst runs only once.
        if (std::exchange(called, true))
            return;
        for (int i = 0; i < kOwnCalls; ++i)
            kit.Initialize();
    });
    std::vector<PublisherKitCall> seen;
    const ScopedConnection reader =
        kit.OnLevelNotified().Connect([&](const PublisherKitCall& call) { seen.push_back(call); });
    // Long enough to live outside the string object, so a reader left with a reference into a list
    // that has since been moved would not find this text intact.
    const std::string argument = "an argument longer than any inline text";
    kit.NotifyLevelCompleted(7, argument);
    const PublisherKitCall sent{Kind::LevelCompleted, 7, {argument, std::nullopt}};
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], sent);
    // Every Initialize is recorded, repeated ones too: 300 and the notice make 301. The notice
    // comes first because it was recorded before its handlers ran.
    ASSERT_EQ(kit.Calls().size(), static_cast<std::size_t>(kOwnCalls) + 1);
    EXPECT_EQ(kit.Calls().front(), sent);
}
