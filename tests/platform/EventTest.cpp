#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"

using platform::Connection;
using platform::Event;
using platform::InstanceEvent;
using platform::ScopedConnection;
using platform::Sink;

namespace {
// An owner that shows only the sink of its event, as every owner in the tree does.
class Counter {
public:
    Sink<int> Changed() { return _changed; }
    void Set(int v) { _changed.Raise(v); }

private:
    Event<int> _changed;
};
}  // namespace

TEST(Event, RaisesInConnectionOrderAndIsANoOpWithNothingConnected) {
    Counter counter;
    counter.Set(1);  // nothing connected: nothing happens
    std::vector<std::string> calls;
    const platform::ScopedConnection a =
        counter.Changed().Connect([&](int v) { calls.push_back("a" + std::to_string(v)); });
    const platform::ScopedConnection b =
        counter.Changed().Connect([&](int v) { calls.push_back("b" + std::to_string(v)); });
    counter.Set(7);
    EXPECT_EQ(calls, (std::vector<std::string>{"a7", "b7"}));
}

TEST(Event, RaiseUsesASnapshotWhileHandlersChangeTheList) {
    Event<> e;
    std::vector<std::string> calls;
    Connection self, other, late;
    self = e.Connect([&] {
        calls.push_back("self");
        self.Disconnect();
        other.Disconnect();
        late = e.Connect([&] { calls.push_back("late"); });
    });
    other = e.Connect([&] { calls.push_back("other"); });
    e.Raise();
    // Both were in the snapshot; the handler added during the raise waits for the next one.
    EXPECT_EQ(calls, (std::vector<std::string>{"self", "other"}));
    calls.clear();
    e.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"late"}));
}

TEST(Event, DisconnectDropsExactlyOneHandlerOrAllOfAnOwner) {
    Event<> e;
    Sink<> sink = e.GetSink();
    int a = 0, b = 0;
    int owner = 0;
    Connection ca = sink.Connect([&] { ++a; });
    const Connection cb1 = sink.Connect([&] { ++b; }, &owner);
    const Connection cb2 = sink.Connect([&] { ++b; }, &owner);
    EXPECT_TRUE(ca.Connected());
    EXPECT_TRUE(sink.Disconnect(ca));
    EXPECT_FALSE(ca.Disconnect());
    EXPECT_FALSE(ca.Connected());
    e.Raise();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(sink.DisconnectOwner(&owner), 2u);
    EXPECT_FALSE(cb1.Connected());
    EXPECT_FALSE(cb2.Connected());
    EXPECT_TRUE(e.Empty());
    EXPECT_FALSE(sink.Connect(nullptr));  // an empty handler is not connected
    EXPECT_TRUE(e.Empty());
}

TEST(Event, AScopedConnectionDropsItselfAndOutlivingTheEventIsSafe) {
    Event<> e;
    int calls = 0;
    {
        ScopedConnection scoped = e.Connect([&] { ++calls; });
        e.Raise();
        ScopedConnection moved = std::move(scoped);  // the handler stays, owned by the new holder
        e.Raise();
    }
    e.Raise();
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(e.Empty());

    Connection dangling;
    ScopedConnection scopedDangling;
    {
        auto gone = std::make_unique<Event<>>();
        dangling = gone->Connect([] {});
        scopedDangling = gone->Connect([] {});
    }
    EXPECT_FALSE(dangling.Connected());
    EXPECT_FALSE(dangling.Disconnect());
    EXPECT_FALSE(scopedDangling.Disconnect());
}

TEST(Event, AnInstanceEventCopyStartsEmptyAndMovedEventsKeepTheirConnections) {
    InstanceEvent<> original;
    int calls = 0;
    const platform::ScopedConnection connection = original.Connect([&] { ++calls; });
    InstanceEvent<> copy(original);
    copy.Raise();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(copy.Empty());
    copy = original;  // assignment takes no handlers either
    EXPECT_TRUE(copy.Empty());

    Event<> first;
    Connection c = first.Connect([&] { ++calls; });
    Event<> second(std::move(first));
    second.Raise();
    first.Raise();  // the moved-from event is empty and usable
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(c.Disconnect());
    EXPECT_TRUE(second.Empty());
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
    std::vector<Connection> connections;
    int calls = 0;
    for (int i = 0; i < 20; ++i)
        connections.push_back(e.Connect([&, i] {
            ++calls;
            if (i == 0)
                for (auto& c : connections)
                    c.Disconnect();
        }));
    e.Raise();
    EXPECT_EQ(calls, 20);
    EXPECT_TRUE(e.Empty());
}

TEST(Event, ManyHandlersRaisedAgainFromAHandlerOrOutlivingTheirEvent) {
    // A raise inside a raise keeps its own snapshot; an event destroyed by one of its handlers lets
    // the raise finish over the handlers it began with.
    constexpr int kHandlers = 12;
    std::vector<int> order;
    std::vector<ScopedConnection> connections;
    auto event = std::make_unique<Event<int>>();
    for (int i = 0; i < kHandlers; ++i)
        connections.emplace_back(event->Connect([&, i](int depth) {
            order.push_back(depth * 100 + i);
            if (i == 0 && depth == 0)
                event->Raise(1);
            if (i == 5 && depth == 0)
                event.reset();
        }));
    event->Raise(0);
    std::vector<int> expected{0};
    for (int i = 0; i < kHandlers; ++i)
        expected.push_back(100 + i);
    for (int i = 1; i < kHandlers; ++i)
        expected.push_back(i);
    EXPECT_EQ(order, expected);
    EXPECT_EQ(event, nullptr);
}
