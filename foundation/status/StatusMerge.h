#pragma once
// Several named on/off statuses merged into one: on while at least one of them is on (for example
// several reasons to block input). Listeners learn the merged value whenever a status is set.

#include <array>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeinfo>
#include <utility>
#include <vector>

namespace AppScript {

class StatusMerge {
public:
    // A listener with an identity: two callbacks are the same listener when they call the same
    // function, or the same member function on the same object (which must outlive its listing), or
    // carry the same key.
    class Callback {
    public:
        Callback() = default;
        Callback(void (*function)(bool))
            : _call(function), _target(reinterpret_cast<const void*>(function)) {}
        template <class T>
        Callback(T& object, void (T::*method)(bool))
            : _call([&object, method](bool merged) { (object.*method)(merged); }),
              _target(&object),
              _type(&typeid(method)) {
            static_assert(sizeof(method) <= sizeof(_method), "member function pointer too large");
            std::memcpy(_method.data(), &method, sizeof(method));
        }
        // A callable (a lambda) whose identity is `key` alone.
        Callback(const void* key, std::function<void(bool)> call) : _call(std::move(call)), _target(key) {}

        explicit operator bool() const { return static_cast<bool>(_call); }
        void operator()(bool merged) const { _call(merged); }
        bool operator==(const Callback& other) const {
            const bool sameType = _type == other._type ||
                                  (_type != nullptr && other._type != nullptr && *_type == *other._type);
            return _target == other._target && sameType && _method == other._method;
        }

    private:
        std::function<void(bool)> _call;
        const void* _target = nullptr;
        const std::type_info* _type = nullptr;
        std::array<unsigned char, 2 * sizeof(void*)> _method{};
    };

    StatusMerge() = default;

    // Adds the listener unless it is listed (or empty); when it was added and `update` is true, every
    // listener is notified at once.
    void AddCallback(const Callback& onUpdate, bool update);
    void RemoveCallback(const Callback& onUpdate);
    void ClearCallback();

    // Sets (or adds) the named status, then notifies every listener, changed or not.
    void SetStatus(const std::string& key, bool status);
    // False for a name never set.
    bool GetStatus(std::string_view key) const;
    // The merged status: true while any named status is on.
    bool GetStatus() const;
    // Drops every named status, then notifies (false).
    void ClearState();
    void ForceUpdate() { UpdateStatus(); }

private:
    struct Listener {
        Callback callback;
        bool removed = false;
    };

    // Calls every listener in list order with the merged status, computed once. A listener added
    // during the pass is called in it; one removed during the pass is not called from then on, and
    // no other listener is skipped for it.
    void UpdateStatus();
    Listener* Find(const Callback& callback);

    std::map<std::string, bool, std::less<>> _status;
    std::vector<Listener> _updateCallbacks;
    // Notification passes running (they nest when a listener sets a status); removals are only
    // marked while one runs and swept after the last.
    int _passes = 0;
};

}  // namespace AppScript
