#pragma once
// Searches over lists.

#include <cstddef>
#include <functional>
#include <type_traits>
#include <vector>

namespace Lib::ListUtil {

// The index of the first element for which `checkCallback` is true, or -1 (also for a null list or a
// null test). The test may change the list: its length is read again before every step, and the test
// is given a copy of the element.
template <class T>
int FindIndex(const std::vector<T>* list,
              const std::type_identity_t<std::function<bool(const T&)>>& checkCallback) {
    if (list == nullptr || !checkCallback)
        return -1;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const T item = (*list)[i];
        if (checkCallback(item))
            return static_cast<int>(i);
    }
    return -1;
}
template <class T>
int FindIndex(const std::vector<T>& list,
              const std::type_identity_t<std::function<bool(const T&)>>& checkCallback) {
    return FindIndex(&list, checkCallback);
}

}  // namespace Lib::ListUtil
