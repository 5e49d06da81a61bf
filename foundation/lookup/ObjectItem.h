#pragma once
// A reference to an object below a root, found by child path the first time it is asked for and
// cached afterwards, a miss included, until the cache is cleared.

#include <string>
#include <type_traits>
#include <utility>

#include "foundation/lookup/IReadOnlyObjectItem.h"
#include "foundation/lookup/LookupItemBase.h"
#include "platform/core/Text.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

// T is the transform, a transform subclass (such as the interface rectangle), the scene object or a
// component type.
template <class T>
class ObjectItem : public lookup_detail::LookupItemBase<ObjectItem<T>, T, IReadOnlyObjectItem<T>> {
    static_assert(std::is_base_of_v<platform::Object, T>, "ObjectItem needs an engine object type");
    using Base = lookup_detail::LookupItemBase<ObjectItem<T>, T, IReadOnlyObjectItem<T>>;

public:
    ObjectItem() = default;
    explicit ObjectItem(std::string childPath) : Base(std::move(childPath)) {}

    using Base::Get;
    using Base::path;

    // A path other than the current one clears the cache.
    void SetPath(std::string newPath) {
        if (newPath != path)
            ClearCache();
        path = std::move(newPath);
    }

    // The cached lookup below `root`; after the first call it returns the cached value without
    // searching, even when that value is empty or its object has been destroyed since.
    platform::Ref<T> Get(platform::Transform* root) {
        if (searched || instance.Alive())
            return instance;
        searched = true;
        platform::Transform* target = nullptr;
        if (platform::IsBlank(path)) {
            target = root;
        } else if (IsLive(root)) {
            target = root->Find(path);
        }
        if (!IsLive(target)) {
            instance.Reset();
            return instance;
        }
        instance = platform::Ref<T>(Convert(*target));
        return instance;
    }

    void ClearCache() {
        searched = false;
        instance.Reset();
    }

private:
    using Base::instance;
    using Base::searched;

    static bool IsLive(const platform::Transform* t) { return t != nullptr && t->IsAlive(); }

    static T* Convert(platform::Transform& target) {
        if constexpr (std::is_same_v<T, platform::Transform>) {
            return &target;
        } else if constexpr (std::is_base_of_v<platform::Transform, T>) {
            return dynamic_cast<T*>(&target);
        } else if constexpr (std::is_same_v<T, platform::GameObject>) {
            return &target.GetGameObject();
        } else {
            return target.GetGameObject().template GetComponent<T>();
        }
    }
};
