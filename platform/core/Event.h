#pragma once
// Multicast events: handlers in subscription order, raised over a snapshot.

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

// Identifies one subscription; 0 is never handed out.
struct EventToken {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const EventToken&) const = default;
};

namespace detail {
inline std::uint64_t NextEventTokenId() {
    static std::uint64_t next = 0;
    return ++next;
}
}  // namespace detail

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    // Adds a handler; `owner` is an optional identity so that all handlers of one object can be
    // removed together (the C++ stand-in for "same function on the same object").
    EventToken Subscribe(Handler handler, const void* owner = nullptr) {
        if (!handler)
            return {};
        EventToken token{detail::NextEventTokenId()};
        _entries.push_back(Entry{token, owner, std::make_shared<Handler>(std::move(handler))});
        return token;
    }

    // Removes exactly the handler of this token; false when it was not subscribed.
    bool Unsubscribe(EventToken token) {
        auto it =
            std::find_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.token == token; });
        if (it == _entries.end())
            return false;
        _entries.erase(it);
        return true;
    }

    // Removes every handler subscribed with this owner; returns how many.
    std::size_t UnsubscribeOwner(const void* owner) {
        if (owner == nullptr)
            return 0;
        auto before = _entries.size();
        std::erase_if(_entries, [&](const Entry& e) { return e.owner == owner; });
        return before - _entries.size();
    }

    void Clear() { _entries.clear(); }
    std::size_t Count() const { return _entries.size(); }
    bool Empty() const { return _entries.empty(); }

    // Calls every handler subscribed when the raise began, in subscription order. Handlers may
    // subscribe or unsubscribe during the raise; that changes the next raise, not this one.
    void Raise(Args... args) const {
        const std::size_t count = _entries.size();
        if (count == 0)
            return;
        if (count <= kInlineSnapshot) {
            // The usual few handlers: a snapshot on the stack, so raising allocates nothing.
            std::array<std::shared_ptr<Handler>, kInlineSnapshot> snapshot;
            for (std::size_t i = 0; i < count; ++i)
                snapshot[i] = _entries[i].handler;
            for (std::size_t i = 0; i < count; ++i)
                (*snapshot[i])(args...);
            return;
        }
        std::vector<std::shared_ptr<Handler>> snapshot;
        snapshot.reserve(count);
        for (const auto& e : _entries)
            snapshot.push_back(e.handler);
        for (const auto& h : snapshot)
            (*h)(args...);
    }

    void operator()(Args... args) const { Raise(args...); }

private:
    static constexpr std::size_t kInlineSnapshot = 8;
    struct Entry {
        EventToken token;
        const void* owner;
        std::shared_ptr<Handler> handler;
    };
    std::vector<Entry> _entries;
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
