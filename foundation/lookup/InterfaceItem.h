#pragma once
// A cached reference to a component found through a type that need not be an engine type, usually
// an interface that the component implements. An inner item finds the scene object by path.

#include <string>
#include <type_traits>
#include <utility>

#include "foundation/lookup/IReadOnlyObjectItem.h"
#include "foundation/lookup/LookupItemBase.h"
#include "foundation/lookup/ObjectItem.h"

template <class T>
class InterfaceItem : public lookup_detail::LookupItemBase<InterfaceItem<T>, T, IReadOnlyInterfaceItem<T>> {
    static_assert(std::is_polymorphic_v<T>, "InterfaceItem needs a polymorphic type");
    using Base = lookup_detail::LookupItemBase<InterfaceItem<T>, T, IReadOnlyInterfaceItem<T>>;

public:
    InterfaceItem() = default;
    explicit InterfaceItem(std::string childPath) : Base(std::move(childPath)), _objectItem(this->path) {}
    InterfaceItem(const InterfaceItem& other) : Base(other), _objectItem(other.path) {}
    InterfaceItem& operator=(const InterfaceItem& other) {
        Base::operator=(other);
        _objectItem = ObjectItem<platform::GameObject>(path);
        return *this;
    }

    using Base::Get;
    using Base::path;

    // A path other than the current one clears the cache; the inner item always takes the path.
    void SetPath(std::string newPath) {
        if (newPath != path)
            ClearCache();
        path = std::move(newPath);
        _objectItem.SetPath(path);
    }

    // The cached lookup below `root`, searching only once between clears.
    platform::Ref<T> Get(platform::Transform* root) {
        if (searched || !instance.IsEmpty())
            return instance;
        searched = true;
        // The path may have been filled in directly (authored data): the inner item follows it.
        _objectItem.SetPath(path);
        platform::Ref<platform::GameObject> object;
        if (_objectItem.TryGet(root, object))
            instance = platform::Ref<T>(object->template GetComponent<T>());
        return instance;
    }

    void ClearCache() {
        searched = false;
        instance.Reset();
        _objectItem.ClearCache();
    }

private:
    using Base::instance;
    using Base::searched;

    ObjectItem<platform::GameObject> _objectItem;
};
