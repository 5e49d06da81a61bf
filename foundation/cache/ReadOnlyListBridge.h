#pragma once
// A read-only view of a list that stays the caller's: changes to the list show through the view.

#include <vector>

namespace Lib {

template <class T>
class ReadOnlyListBridge {
public:
    using const_iterator = typename std::vector<T>::const_iterator;

    explicit ReadOnlyListBridge(const std::vector<T>& list) : _list(&list) {}

    // Throws std::out_of_range for an index outside [0, Count()).
    const T& operator[](int index) const {
        return _list->at(static_cast<typename std::vector<T>::size_type>(index));
    }
    int Count() const { return static_cast<int>(_list->size()); }
    const_iterator begin() const { return _list->cbegin(); }
    const_iterator end() const { return _list->cend(); }

private:
    const std::vector<T>* _list;
};

namespace ReadOnlyListBridgeHelper {
// A new view of `list` on every call.
template <class T>
ReadOnlyListBridge<T> AsReadOnlyListBridge(const std::vector<T>& list) {
    return ReadOnlyListBridge<T>(list);
}
}  // namespace ReadOnlyListBridgeHelper

}  // namespace Lib
