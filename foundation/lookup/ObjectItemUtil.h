#pragma once
// `let`: runs a function on an item's object when there is one, and logs a fixed message with the
// item's path when there is not. Forms taking a root (ObjectItem, InterfaceItem) may search; forms
// taking an item without a root (a read-only item interface) only read the cache. Each comes without
// a result, with the action's result, or with the action's result and a default value. A null item
// does nothing (the result forms return the default value); a null action does nothing when the
// object is found (the result forms return the default value). A result form that misses returns the
// empty value of its result type, not the default value.

#include <concepts>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "foundation/lookup/IReadOnlyObjectItem.h"
#include "foundation/lookup/InterfaceItem.h"
#include "foundation/lookup/ObjectItem.h"
#include "platform/core/Log.h"

namespace ObjectItemUtil {

template <class T>
using LetVoidDelegate = std::function<void(T& it)>;
template <class T, class TReturn>
using LetFuncDelegate = std::function<TReturn(T& it)>;
template <class T>
using LetInterfaceVoidDelegate = std::function<void(T& it)>;
template <class T, class TReturn>
using LetInterfaceFuncDelegate = std::function<TReturn(T& it)>;

inline constexpr std::string_view InstanceMissingMessage = "インスタンスが見つかりません。";
inline constexpr std::string_view CacheMissingMessage = "キャッシュが見つかりません。";

namespace detail {

template <class F>
struct IsStdFunction : std::false_type {};
template <class Sig>
struct IsStdFunction<std::function<Sig>> : std::true_type {};

// An action is a callable taking the object, or null.
template <class F, class T>
concept Action = std::is_same_v<std::decay_t<F>, std::nullptr_t> || std::is_invocable_v<F&, T&>;

template <class F>
bool IsSet(const F& action) {
    using D = std::decay_t<F>;
    if constexpr (std::is_same_v<D, std::nullptr_t>) {
        return false;
    } else if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D> || IsStdFunction<D>::value) {
        return static_cast<bool>(action);
    } else {
        return true;
    }
}

// Only an action that can be called has a result type: the overloads below are weighed against
// arguments that are not actions, and naming the result of those must not be an error.
template <class F, class T>
struct ResultOf {
    using type = void;
};
template <class F, class T>
requires(!std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
         std::is_invocable_v<F&, T&>) struct ResultOf<F, T> {
    using type = std::remove_cvref_t<std::invoke_result_t<F&, T&>>;
};
// The result of an action as a value, void for a null one.
template <class F, class T>
using Result = typename ResultOf<F, T>::type;

// With a default value: the action's result type, or the default's type for a null action.
template <class F, class T, class D>
using ValueResult =
    std::conditional_t<std::is_same_v<std::decay_t<F>, std::nullptr_t>, std::decay_t<D>, Result<F, T>>;

inline void LogMiss(std::string_view message, const std::string& path) {
    std::string text(message);
    text += path;
    platform::Log::Error(text);
}

// `lookup` fills a handle and reports whether it names a living object.
template <class T, class Lookup, class F>
void RunVoid(Lookup&& lookup, F& action, std::string_view missMessage, const std::string& path) {
    platform::Ref<T> it;
    if (lookup(it)) {
        if constexpr (!std::is_same_v<std::decay_t<F>, std::nullptr_t>) {
            if (IsSet(action))
                std::invoke(action, *it);
        }
        return;
    }
    LogMiss(missMessage, path);
}

template <class TReturn, class T, class Lookup, class F, class D>
TReturn RunValue(Lookup&& lookup, F& action, D&& defaultValue, const std::string& path) {
    platform::Ref<T> it;
    if (lookup(it)) {
        if constexpr (!std::is_same_v<std::decay_t<F>, std::nullptr_t>) {
            if (IsSet(action))
                return std::invoke(action, *it);
        }
        return TReturn(std::forward<D>(defaultValue));
    }
    LogMiss(InstanceMissingMessage, path);
    return TReturn{};
}

}  // namespace detail

// An item that searches below a root (ObjectItem, InterfaceItem).
template <class Item>
concept RootItem = requires(Item& item, platform::Transform* root,
                            platform::Ref<typename Item::ValueType>& out) {
    { item.TryGet(root, out) } -> std::same_as<bool>;
    { item.path } -> std::convertible_to<std::string>;
};
// An item whose cache can be read (IReadOnlyObjectItem, IReadOnlyInterfaceItem and their items).
template <class Item>
concept ReadOnlyItem = requires(const Item& item, platform::Ref<typename Item::ValueType>& out) {
    { item.TryGetCache(out) } -> std::same_as<bool>;
    { item.GetPath() } -> std::convertible_to<std::string>;
};

// --- With a root: may search; a miss logs InstanceMissingMessage and the item's path. ---

template <RootItem Item, class F, class D, class T = typename Item::ValueType>
requires detail::Action<F, T> &&
    (!std::is_void_v<detail::ValueResult<F, T, D>>)detail::ValueResult<F, T, D> let(Item* objectItem,
                                                                                    platform::Transform* root,
                                                                                    F&& action,
                                                                                    D&& defaultValue) {
    using TReturn = detail::ValueResult<F, T, D>;
    if (objectItem == nullptr)
        return TReturn(std::forward<D>(defaultValue));
    return detail::RunValue<TReturn, T>([&](platform::Ref<T>& it) { return objectItem->TryGet(root, it); },
                                        action, std::forward<D>(defaultValue), objectItem->path);
}

template <RootItem Item, class F, class T = typename Item::ValueType>
requires detail::Action<F, T> detail::Result<F, T> let(Item* objectItem, platform::Transform* root,
                                                       F&& action) {
    using TReturn = detail::Result<F, T>;
    if constexpr (std::is_void_v<TReturn>) {
        if (objectItem == nullptr)
            return;
        detail::RunVoid<T>([&](platform::Ref<T>& it) { return objectItem->TryGet(root, it); }, action,
                           InstanceMissingMessage, objectItem->path);
    } else {
        return let(objectItem, root, action, TReturn{});
    }
}

// --- Read-only: reads the cache only; a miss logs CacheMissingMessage (forms without a result) or
// InstanceMissingMessage (forms with one) and GetPath(). ---

template <ReadOnlyItem Item, class F, class D, class T = typename Item::ValueType>
requires detail::Action<F, T> &&(!std::is_void_v<detail::ValueResult<F, T, D>>)
    detail::ValueResult<F, T, D> let(const Item* objectItem, F&& action, D&& defaultValue) {
    using TReturn = detail::ValueResult<F, T, D>;
    if (objectItem == nullptr)
        return TReturn(std::forward<D>(defaultValue));
    return detail::RunValue<TReturn, T>([&](platform::Ref<T>& it) { return objectItem->TryGetCache(it); },
                                        action, std::forward<D>(defaultValue), objectItem->GetPath());
}

template <ReadOnlyItem Item, class F, class T = typename Item::ValueType>
requires detail::Action<F, T> detail::Result<F, T> let(const Item* objectItem, F&& action) {
    using TReturn = detail::Result<F, T>;
    if constexpr (std::is_void_v<TReturn>) {
        if (objectItem == nullptr)
            return;
        detail::RunVoid<T>([&](platform::Ref<T>& it) { return objectItem->TryGetCache(it); }, action,
                           CacheMissingMessage, objectItem->GetPath());
    } else {
        return let(objectItem, action, TReturn{});
    }
}

}  // namespace ObjectItemUtil
