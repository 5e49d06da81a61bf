#pragma once
// Read-only views of the lookup items: they report the path and the cached result, and never search.

#include <string>

#include "platform/scene/Object.h"

// The cached side of an ObjectItem<T>; T is an engine object type.
template <class T>
class IReadOnlyObjectItem {
public:
    using ValueType = T;
    virtual ~IReadOnlyObjectItem() = default;

    virtual std::string GetPath() const = 0;
    // The cached value into `result`; true when it names a living object.
    virtual bool TryGetCache(platform::Ref<T>& result) const = 0;
    // The cached value without searching (may be empty, or a handle whose object was destroyed).
    virtual platform::Ref<T> GetCache() const = 0;

protected:
    IReadOnlyObjectItem() = default;
    IReadOnlyObjectItem(const IReadOnlyObjectItem&) = default;
    IReadOnlyObjectItem& operator=(const IReadOnlyObjectItem&) = default;
};

// The cached side of an InterfaceItem<T>; T is usually an interface that a component implements.
template <class T>
class IReadOnlyInterfaceItem {
public:
    using ValueType = T;
    virtual ~IReadOnlyInterfaceItem() = default;

    virtual std::string GetPath() const = 0;
    // The cached value into `result`; true when it names a living component.
    virtual bool TryGetCache(platform::Ref<T>& result) const = 0;
    virtual platform::Ref<T> GetCache() const = 0;

protected:
    IReadOnlyInterfaceItem() = default;
    IReadOnlyInterfaceItem(const IReadOnlyInterfaceItem&) = default;
    IReadOnlyInterfaceItem& operator=(const IReadOnlyInterfaceItem&) = default;
};
