#pragma once
// Deep copies of plain records. A record owns what it holds (values, strings, containers of them),
// so its copy constructor copies the whole graph; raw pointers would be shared, not copied, and are
// refused.

#include <any>
#include <concepts>
#include <type_traits>

namespace SerializeUtil {

template <class T>
requires(std::copy_constructible<T> && !std::is_pointer_v<T>) T DeepCopy(const T& target) {
    return T(target);
}

// A copy of whatever `target` holds (empty stays empty).
inline std::any DeepCopyObject(const std::any& target) {
    return target;
}

}  // namespace SerializeUtil
