/*
 * Checks AnalyticsHelper against a publisher kit that records its calls: the order of start-up,
 * the level notifications and the debug twins. Each test makes its own engine, and the helper is
 * fetched through that engine, so no state passes between tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/core/AnalyticsHelper.h"
#include "platform/publisher/PublisherKit.h"
#include "platform/scene/Engine.h"
#include "support/LogCapture.h"

using namespace platform;
using Kind = PublisherKitCall::Kind;

namespace {

std::vector<Kind> Kinds(const PublisherKit& kit) {
    std::vector<Kind> kinds;
    for (const auto& c : kit.Calls())
        kinds.push_back(c.kind);
    return kinds;
}

}  // namespace

TEST(AnalyticsHelper, StartsTheKitOnceAndLeavesItsListenerBeforeTheCallback) {
    testing_support::LogCapture log;
    Engine engine;
    // The kit reports ready in the second frame, so the first Step below must leave the callback
    // count at 0.
    PublisherKit& kit = PublisherKit::Install(engine, {PublisherReadyMode::AfterFrames, 2});
    std::vector<Kind> atCallback;
    int callbacks = 0;
    AnalyticsHelper::Of(engine).Initialize([&] {
        ++callbacks;
        // The calls are copied inside the callback; a listener removed only afterwards would be
        // missing from this copy.
        atCallback = Kinds(kit);
    });
    EXPECT_TRUE(AnalyticsHelper::Of(engine).IsInitialized());
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"Start Initialize", "publisher kit: AddReadyListener",
                                                     "publisher kit: Initialize"}));
    engine.Step();
    EXPECT_EQ(callbacks, 0);
    engine.Step();
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(atCallback, (std::vector<Kind>{Kind::AddReadyListener, Kind::Initialize, Kind::Ready,
                                             Kind::RemoveReadyListener}));
    EXPECT_EQ(kit.ReadyListenerCount(), 0u);

    // A second Initialize answers at once: no log line, no kit call.
    log.Clear();
    const std::size_t calls = kit.Calls().size();
    AnalyticsHelper::Of(engine).Initialize([&] { ++callbacks; });
    AnalyticsHelper::Of(engine).Initialize(nullptr);
    // One from start-up and one from the second call; the null callback is accepted and adds
    // nothing.
    EXPECT_EQ(callbacks, 2);
    EXPECT_TRUE(log.messages.empty());
    EXPECT_EQ(kit.Calls().size(), calls);
}

TEST(AnalyticsHelper, AFreshEngineStartsUninitialised) {
    {
        Engine engine;
        AnalyticsHelper::Of(engine).Initialize(nullptr);
        EXPECT_TRUE(AnalyticsHelper::Of(engine).IsInitialized());
    }
    // This engine may reuse the first one's stack address, so state left behind under that address
    // would show here.
    Engine engine;
    EXPECT_FALSE(AnalyticsHelper::Of(engine).IsInitialized());
}

TEST(AnalyticsHelper, LevelNotificationsLogTheNumberAndPassItWideWithEmptyArguments) {
    testing_support::LogCapture log;
    Engine engine;
    PublisherKit& kit = PublisherKit::Install(engine);
    AnalyticsHelper::Of(engine).NotifyLevelStarted(1);
    AnalyticsHelper::Of(engine).NotifyLevelCompleted(5);
    // One more than the largest 32-bit int: a narrowing anywhere on the way would turn it negative
    // in the kit call or the log.
    AnalyticsHelper::Of(engine).NotifyLevelFailedRelease(2147483648LL);
    // A start carries one optional argument, a completion or failure two, and all are passed as
    // absent rather than as empty text.
    const std::vector<PublisherKitCall> expected = {
        {Kind::LevelStarted, 1, {std::nullopt}},
        {Kind::LevelCompleted, 5, {std::nullopt, std::nullopt}},
        {Kind::LevelFailed, 2147483648LL, {std::nullopt, std::nullopt}},
    };
    EXPECT_EQ(kit.LevelCalls(), expected);
    EXPECT_TRUE(log.Contains("NotifyLevelStarted 1"));
    EXPECT_TRUE(log.Contains("NotifyLevelCompleted 5"));
    EXPECT_TRUE(log.Contains("NotifyLevelFailed 2147483648"));

    // The debug twins log the same line and leave the kit alone.
    AnalyticsHelper::Of(engine).NotifyLevelCompletedDebug(7);
    bool ready = false;
    AnalyticsHelper::Of(engine).InitializeDebug([&] { ready = true; });
    EXPECT_TRUE(log.Contains("NotifyLevelCompleted 7"));
    EXPECT_TRUE(ready);
    // The three notifications at the top; the debug calls added none, not even a listener.
    EXPECT_EQ(kit.Calls().size(), 3u);
}
