#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Event.h"

using platform::Event;
using platform::EventToken;

TEST(Event, RaisesInSubscriptionOrderAndIsANoOpWithoutSubscribers) {
    Event<int> e;
    e.Raise(1);  // nothing subscribed: nothing happens
    std::vector<std::string> calls;
    e.Subscribe([&](int v) { calls.push_back("a" + std::to_string(v)); });
    e.Subscribe([&](int v) { calls.push_back("b" + std::to_string(v)); });
    e.Raise(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7"}));
}

TEST(Event, RaiseUsesASnapshotWhileHandlersChangeTheList) {
    Event<> e;
    std::vector<std::string> calls;
    EventToken self, other;
    self = e.Subscribe([&] {
        calls.push_back("self");
        e.Unsubscribe(self);
        e.Unsubscribe(other);
        e.Subscribe([&] { calls.push_back("late"); });
    });
    other = e.Subscribe([&] { calls.push_back("other"); });
    e.Raise();
    // Both were in the snapshot; the handler added during the raise waits for the next one.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "other"}));
    calls.clear();
    e.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST(Event, UnsubscribeRemovesExactlyOneHandlerOrAllOfAnOwner) {
    Event<> e;
    int a = 0, b = 0;
    int owner = 0;
    auto ta = e.Subscribe([&] { ++a; });
    e.Subscribe([&] { ++b; }, &owner);
    e.Subscribe([&] { ++b; }, &owner);
    EXPECT_TRUE(e.Unsubscribe(ta));
    EXPECT_FALSE(e.Unsubscribe(ta));
    e.Raise();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(e.UnsubscribeOwner(&owner), 2u);
    EXPECT_TRUE(e.Empty());
}

TEST(PermissionHook, UnsetHookAnswersTheDefault) {
    platform::PermissionHook<int> hook;
    EXPECT_TRUE(platform::AskPermission(hook, true, 3));
    hook = [](int v) { return v > 5; };
    EXPECT_FALSE(platform::AskPermission(hook, true, 3));
    EXPECT_TRUE(platform::AskPermission(hook, false, 9));
}

TEST(Event, ManyHandlersKeepTheSnapshotRule) {
    // More handlers than fit the small on-stack snapshot: the rule is the same.
    Event<> e;
    std::vector<EventToken> tokens;
    int calls = 0;
    for (int i = 0; i < 20; ++i)
        tokens.push_back(e.Subscribe([&, i] {
            ++calls;
            if (i == 0)
                for (auto t : tokens)
                    e.Unsubscribe(t);
        }));
    e.Raise();
    EXPECT_EQ(calls, 20);
    EXPECT_TRUE(e.Empty());
}
