#pragma once
// What ObjectItem and InterfaceItem share: the authored path, the cached result and the operations
// built on the item's own cached lookup (Derived::Get), path change (SetPath) and ClearCache.

#include <string>
#include <utility>

#include "platform/scene/Object.h"

namespace platform {
class Transform;
}

namespace lookup_detail {

template <class Derived, class T, class ReadOnly>
class LookupItemBase : public ReadOnly {
public:
    std::string GetPath() const override { return path; }

    platform::Ref<T> Get(platform::Transform* root, std::string newPath) {
        Self().SetPath(std::move(newPath));
        return Self().Get(root);
    }

    // Get into `result`; true when it names a living object.
    bool TryGet(platform::Transform* root, platform::Ref<T>& result) {
        result = Self().Get(root);
        return result.Alive();
    }
    bool TryGet(platform::Transform* root, std::string newPath, platform::Ref<T>& result) {
        Self().SetPath(std::move(newPath));
        return TryGet(root, result);
    }

    // Clears the cache and searches again; true when found.
    bool Cache(platform::Transform* root) {
        Self().ClearCache();
        return Self().Get(root).Alive();
    }
    bool Cache(platform::Transform* root, std::string newPath) {
        Self().SetPath(std::move(newPath));
        return Cache(root);
    }

    platform::Ref<T> GetCache() const override { return instance; }
    bool TryGetCache(platform::Ref<T>& result) const override {
        result = instance;
        return result.Alive();
    }

    // Child path below the root; empty or white space names the root itself.
    std::string path;

protected:
    LookupItemBase() = default;
    explicit LookupItemBase(std::string initialPath) : path(std::move(initialPath)) {}
    // A copy carries the authored path only and starts unsearched.
    LookupItemBase(const LookupItemBase& other) : ReadOnly(other), path(other.path) {}
    LookupItemBase& operator=(const LookupItemBase& other) {
        path = other.path;
        instance.Reset();
        searched = false;
        return *this;
    }

    platform::Ref<T> instance;
    bool searched = false;

private:
    Derived& Self() { return static_cast<Derived&>(*this); }
};

}  // namespace lookup_detail
