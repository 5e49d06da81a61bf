#pragma once
// Multicast events, one kind for the whole tree.
//
// The owner holds an `Event<Args...>` (privately) and alone raises it; everyone else sees the
// event's `Sink<Args...>`, through which they only connect and disconnect. A connection is a
// `Connection` handle that disconnects safely whether or not the event still exists, or a
// `ScopedConnection` that disconnects itself when destroyed.
//
// Rules: handlers run in connection order; a raise works over a snapshot of the handlers connected
// when it began (a handler may disconnect itself or others, or connect new ones: that changes the
// next raise); raising with nothing connected does nothing. `Event` is not copyable (connections
// would be shared between two owners); `InstanceEvent` is the flavour for components that are
// copied from templates: a copy starts with no handlers, so it never calls into the handlers of the
// object it was copied from.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/PooledAllocator.h"

namespace platform {

namespace detail {
inline std::uint64_t NextConnectionId() {
    static std::uint64_t next = 0;
    return ++next;
}

// The part of an event's handler list that a connection can reach without knowing its arguments.
class HandlerListBase {
public:
    virtual ~HandlerListBase() = default;
    virtual bool Remove(std::uint64_t id) = 0;
    virtual bool Contains(std::uint64_t id) const = 0;
};

template <class... Args>
class HandlerList final : public HandlerListBase {
public:
    using Handler = std::function<void(Args...)>;
    struct Entry {
        std::uint64_t id;
        const void* owner;
        std::shared_ptr<Handler> handler;
    };

    bool Remove(std::uint64_t id) override {
        auto it = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.id == id; });
        if (it == entries.end())
            return false;
        entries.erase(it);
        return true;
    }
    bool Contains(std::uint64_t id) const override {
        return std::any_of(entries.begin(), entries.end(), [&](const Entry& e) { return e.id == id; });
    }

    std::vector<Entry> entries;
    // The snapshots of raises with more handlers than fit on the stack, one per depth of raising.
    std::vector<std::vector<std::shared_ptr<Handler>>> snapshots;
    std::size_t raising = 0;
};
}  // namespace detail

// One handler connected to one event. Copies name the same connection; an empty one names none.
class Connection {
public:
    Connection() = default;
    // Drops the handler; does nothing when it is already gone or the event no longer exists.
    // Returns whether a handler was dropped.
    bool Disconnect() {
        auto list = _list.lock();
        _list.reset();
        return list && list->Remove(_id);
    }
    bool Connected() const {
        auto list = _list.lock();
        return list && list->Contains(_id);
    }
    explicit operator bool() const { return Connected(); }

private:
    template <class...>
    friend class Sink;
    Connection(std::weak_ptr<detail::HandlerListBase> list, std::uint64_t id)
        : _list(std::move(list)), _id(id) {}
    std::weak_ptr<detail::HandlerListBase> _list;
    std::uint64_t _id = 0;
};

// Owns a connection and drops it when destroyed or assigned over. A copy starts disconnected, so
// that a component copied from a template makes connections of its own.
class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection connection) : _connection(std::move(connection)) {}
    ScopedConnection(ScopedConnection&& other) noexcept : _connection(std::exchange(other._connection, {})) {}
    ScopedConnection& operator=(ScopedConnection&& other) noexcept {
        if (this != &other) {
            _connection.Disconnect();
            _connection = std::exchange(other._connection, {});
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) {}
    ScopedConnection& operator=(const ScopedConnection& other) {
        if (this != &other)
            _connection.Disconnect();
        _connection = {};
        return *this;
    }
    ~ScopedConnection() { _connection.Disconnect(); }

    bool Disconnect() { return std::exchange(_connection, {}).Disconnect(); }
    bool Connected() const { return _connection.Connected(); }
    explicit operator bool() const { return Connected(); }

private:
    Connection _connection;
};

template <class... Args>
class Event;

// What the owner of an event shows to everyone else: connect and disconnect, never raise.
template <class... Args>
class Sink {
public:
    using Handler = std::function<void(Args...)>;

    Sink(Event<Args...>& event) : _list(event._list) {}

    // Connects a handler; `owner` is an optional identity so that every handler of one object can
    // be dropped together. An empty handler is not connected (the connection returned is empty).
    [[nodiscard]] Connection Connect(Handler handler, const void* owner = nullptr) const {
        if (!handler)
            return {};
        return ConnectShared(std::allocate_shared<Handler>(HandlerAllocator<Handler>(), std::move(handler)),
                             owner);
    }
    // Connects a handler made beforehand, which the caller may keep and connect again after a
    // disconnect: connecting then allocates nothing while the list has the room. Null or empty is
    // not connected.
    [[nodiscard]] Connection ConnectShared(std::shared_ptr<Handler> handler,
                                           const void* owner = nullptr) const {
        if (!handler || !*handler)
            return {};
        const std::uint64_t id = detail::NextConnectionId();
        _list->entries.push_back({id, owner, std::move(handler)});
        return Connection(_list, id);
    }
    // Drops exactly this connection's handler; false when it was not connected here.
    bool Disconnect(Connection& connection) const { return connection.Disconnect(); }
    // Drops every handler connected with this owner; returns how many.
    std::size_t DisconnectOwner(const void* owner) const {
        if (owner == nullptr)
            return 0;
        const auto before = _list->entries.size();
        std::erase_if(_list->entries, [&](const auto& e) { return e.owner == owner; });
        return before - _list->entries.size();
    }
    std::size_t Count() const { return _list->entries.size(); }
    bool Empty() const { return _list->entries.empty(); }

private:
    std::shared_ptr<detail::HandlerList<Args...>> _list;
};

// The owner's side of an event.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;
    // A moved-from event is empty and usable; connections follow the handlers to the new owner.
    Event(Event&& other) : _list(std::exchange(other._list, NewList())) {}
    Event& operator=(Event&& other) {
        if (this != &other)
            _list = std::exchange(other._list, NewList());
        return *this;
    }

    Sink<Args...> GetSink() { return Sink<Args...>(*this); }
    // The owner may connect through the event itself too.
    [[nodiscard]] Connection Connect(Handler handler, const void* owner = nullptr) {
        return GetSink().Connect(std::move(handler), owner);
    }
    std::size_t Count() const { return _list->entries.size(); }
    bool Empty() const { return _list->entries.empty(); }
    // Drops every handler (their connections then report disconnected).
    void Clear() { _list->entries.clear(); }
    // Makes room for `handlers` handlers and for the snapshot of a raise over them, so that neither
    // connecting up to that many nor raising over them allocates (handlers made beforehand, see
    // Sink::ConnectShared).
    void Reserve(std::size_t handlers) {
        _list->entries.reserve(handlers);
        if (_list->snapshots.empty())
            _list->snapshots.emplace_back();
        _list->snapshots.front().reserve(handlers);
    }

    // Calls every handler connected when the raise began, in connection order.
    void Raise(Args... args) const {
        const auto& entries = _list->entries;
        const std::size_t count = entries.size();
        if (count == 0)
            return;
        if (count <= kInlineSnapshot) {
            // The usual few handlers: a snapshot on the stack, so raising allocates nothing.
            std::array<std::shared_ptr<Handler>, kInlineSnapshot> snapshot;
            for (std::size_t i = 0; i < count; ++i)
                snapshot[i] = entries[i].handler;
            for (std::size_t i = 0; i < count; ++i)
                (*snapshot[i])(args...);
            return;
        }
        // More: a snapshot in the list's own storage for this depth of raising, kept for the next
        // raise; the list is held so that a handler may destroy the event.
        const std::shared_ptr<detail::HandlerList<Args...>> list = _list;
        const std::size_t depth = list->raising;
        if (list->snapshots.size() <= depth)
            list->snapshots.emplace_back();
        // As much room as the list itself has, so that the snapshot grows with it, not by each handler.
        if (list->snapshots[depth].capacity() < count)
            list->snapshots[depth].reserve(std::max(count, entries.capacity()));
        list->snapshots[depth].assign(count, nullptr);
        for (std::size_t i = 0; i < count; ++i)
            list->snapshots[depth][i] = entries[i].handler;
        struct EndRaise {
            detail::HandlerList<Args...>& list;
            std::size_t depth;
            ~EndRaise() {
                list.snapshots[depth].clear();
                list.raising = depth;
            }
        } endRaise{*list, depth};
        list->raising = depth + 1;
        for (std::size_t i = 0; i < count; ++i) {
            const std::shared_ptr<Handler> handler = list->snapshots[depth][i];
            (*handler)(args...);
        }
    }

private:
    friend class Sink<Args...>;
    static constexpr std::size_t kInlineSnapshot = 8;
    static std::shared_ptr<detail::HandlerList<Args...>> NewList() {
        return std::make_shared<detail::HandlerList<Args...>>();
    }
    std::shared_ptr<detail::HandlerList<Args...>> _list = NewList();
};

// An event held by a component that is copied from templates: a copy starts with no handlers.
template <class... Args>
class InstanceEvent : public Event<Args...> {
public:
    InstanceEvent() = default;
    InstanceEvent(const InstanceEvent&) : Event<Args...>() {}
    // Assigning from another keeps this event's own handlers and takes none of the other's.
    InstanceEvent& operator=(const InstanceEvent&) { return *this; }
    InstanceEvent(InstanceEvent&&) = default;
    InstanceEvent& operator=(InstanceEvent&&) = default;
};

// A permission hook: a callback that answers whether something may happen.
template <class... Args>
using PermissionHook = std::function<bool(Args...)>;

// Asks a hook; an unset hook answers `whenUnset`.
template <class... Args>
bool AskPermission(const PermissionHook<Args...>& hook, bool whenUnset, Args... args) {
    return hook ? hook(args...) : whenUnset;
}

}  // namespace platform
