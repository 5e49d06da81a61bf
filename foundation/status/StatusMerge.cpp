/*
 * Keeps named flags in a map and passes their logical OR to a list of listeners. Setting or
 * clearing flags ends in UpdateStatus, which walks the list by index while listeners may change
 * it. A removal during a walk marks the entry, and the outermost pass erases the marked ones when
 * it ends, so indices stay valid throughout.
 */
#include "foundation/status/StatusMerge.h"

#include <algorithm>

namespace AppScript {

// Entries marked as removed do not match, so a listener removed during a pass can be added again
// at once as a new entry.
StatusMerge::Listener* StatusMerge::Find(const Callback& callback) {
    for (Listener& listener : _updateCallbacks)
        if (!listener.removed && listener.callback == callback)
            return &listener;
    return nullptr;
}

void StatusMerge::AddCallback(const Callback& onUpdate, bool update) {
    if (!onUpdate || Find(onUpdate) != nullptr)
        return;
    _updateCallbacks.push_back({onUpdate});
    if (update)
        UpdateStatus();
}

void StatusMerge::RemoveCallback(const Callback& onUpdate) {
    Listener* listener = Find(onUpdate);
    if (listener == nullptr)
        return;
    listener->removed = true;
    // Erasing during a pass would shift later entries down under the loop index in UpdateStatus
    // and skip one.
    if (_passes == 0)
        std::erase_if(_updateCallbacks, [](const Listener& l) { return l.removed; });
}

void StatusMerge::ClearCallback() {
    if (_passes == 0) {
        _updateCallbacks.clear();
        return;
    }
    for (Listener& listener : _updateCallbacks)
        listener.removed = true;
}

void StatusMerge::SetStatus(const std::string& key, bool status) {
    _status.insert_or_assign(key, status);
    UpdateStatus();
}

bool StatusMerge::GetStatus(std::string_view key) const {
    const auto it = _status.find(key);
    return it != _status.end() && it->second;
}

bool StatusMerge::GetStatus() const {
    return std::any_of(_status.begin(), _status.end(), [](const auto& entry) { return entry.second; });
}

void StatusMerge::ClearState() {
    _status.clear();
    UpdateStatus();
}

void StatusMerge::UpdateStatus() {
    const bool merged = GetStatus();
    // The destructor lowers the count even when a listener throws; otherwise later removals would
    // stay marked and never be erased.
    struct Pass {
        StatusMerge& owner;
        explicit Pass(StatusMerge& o) : owner(o) { ++owner._passes; }
        ~Pass() {
            if (--owner._passes == 0)
                std::erase_if(owner._updateCallbacks, [](const Listener& l) { return l.removed; });
        }
    } pass(*this);
    // The size is read afresh at every step, and each listener is called through a copy: the list
    // may grow while it runs.
    for (std::size_t i = 0; i < _updateCallbacks.size(); ++i) {
        if (_updateCallbacks[i].removed)
            continue;
        const Callback callback = _updateCallbacks[i].callback;
        callback(merged);
    }
}

}  // namespace AppScript
