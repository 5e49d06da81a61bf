#pragma once
// A recycling cache of scene objects copied from a template. Pop hands an object out, Return takes it
// back; idle objects wait inactive under a parent instead of being destroyed and copied again.
//
// Objects destroyed from outside (for example with their parent) are dropped from the cache when
// it meets them: they are never handed out, moved or destroyed again, and FinalizeResource is not
// run on them.

#include <algorithm>
#include <functional>
#include <type_traits>
#include <vector>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"

namespace Lib {

// T is the scene object type or a component type.
template <class T>
class ObjectCache {
    static_assert(std::is_same_v<T, platform::GameObject> || std::is_base_of_v<platform::Component, T>,
                  "ObjectCache holds scene objects or components");

public:
    ObjectCache() = default;
    ObjectCache(std::function<T*()> getRes, std::function<platform::Transform*()> getResParent,
                std::function<void(T&)> initInstance = {}, std::function<void(T&)> finInstance = {})
        : GetResource(std::move(getRes)),
          GetResourceParent(std::move(getResParent)),
          InitializeResource(std::move(initInstance)),
          FinalizeResource(std::move(finInstance)) {}
    // The scene owns the objects' memory: dropping the cache destroys nothing.
    virtual ~ObjectCache() = default;
    ObjectCache(const ObjectCache&) = delete;
    ObjectCache& operator=(const ObjectCache&) = delete;

    // Optionally hides the parent, then fills the idle list with `defaultCount` new copies.
    void Init(int defaultCount = 0, bool hideParent = true) {
        platform::Transform* parent = ResourceParent();
        if (hideParent && parent != nullptr)
            parent->GetGameObject().SetActive(false);
        for (int i = 0; i < defaultCount; ++i) {
            T* created = CreateInstance();
            if (created == nullptr) {
                platform::Log::Error("Failed to create new instance");
                return;
            }
            _freeList.emplace_back(created);
        }
    }

    // The object idle longest, or a new copy when none is idle; null after Dispose or when no copy can
    // be made. The object stays inactive and where it is: the caller activates and places it.
    T* Pop() {
        if (_disposed)
            return nullptr;
        T* obj = nullptr;
        while (obj == nullptr && !_freeList.empty()) {
            obj = _freeList.front().Get();
            _freeList.erase(_freeList.begin());
        }
        if (obj == nullptr) {
            obj = CreateInstance();
            if (obj == nullptr) {
                platform::Log::Error("Failed to create new instance");
                return nullptr;
            }
        }
        _workingList.emplace_back(obj);
        return obj;
    }

    // Takes back an object this cache handed out; anything else is ignored.
    void Return(const platform::Ref<T>& obj) {
        if (_disposed)
            return;
        auto it = std::find(_workingList.begin(), _workingList.end(), obj);
        if (it == _workingList.end())
            return;
        _workingList.erase(it);
        if (!obj.Alive())
            return;
        _freeList.push_back(obj);
        Park(*obj.Get());
    }

    // Takes back every object handed out, the last handed out first.
    void ReturnAll() {
        if (_disposed)
            return;
        std::vector<platform::Ref<T>> working = _workingList;
        for (auto it = working.rbegin(); it != working.rend(); ++it)
            Return(*it);
    }

    // Removes one of the cache's objects and destroys it.
    void DisposeInstance(const platform::Ref<T>& obj) {
        if (_disposed || obj.IsEmpty())
            return;
        for (auto* list : {&_workingList, &_freeList}) {
            auto it = std::find(list->begin(), list->end(), obj);
            if (it == list->end())
                continue;
            list->erase(it);
            DestroyObject(obj);
            return;
        }
    }

    // Destroys every object of the cache; the cache stays usable.
    void Clear() {
        if (_disposed)
            return;
        DestroyAll(_workingList);
        DestroyAll(_freeList);
    }

    // Clear, and the end of the cache: Pop gives null and every other operation does nothing.
    virtual void Dispose() {
        Clear();
        _disposed = true;
    }
    bool Disposed() const { return _disposed; }

    // The objects handed out, in the order of handing out.
    const std::vector<platform::Ref<T>>& WorkingList() const { return _workingList; }
    // The idle objects, the oldest first.
    const std::vector<platform::Ref<T>>& FreeList() const { return _freeList; }

    // Supplies the template that new copies are made from; may be unset.
    std::function<T*()> GetResource;
    // Supplies the parent of new and idle objects; unset or returning null means no parent.
    std::function<platform::Transform*()> GetResourceParent;
    // Run once on every new copy; may be unset.
    std::function<void(T&)> InitializeResource;
    // Run on every living object just before the cache destroys it; may be unset.
    std::function<void(T&)> FinalizeResource;

private:
    static platform::GameObject& ObjectOf(T& obj) {
        if constexpr (std::is_same_v<T, platform::GameObject>) {
            return obj;
        } else {
            return obj.GetGameObject();
        }
    }

    platform::Transform* ResourceParent() const {
        platform::Transform* parent = GetResourceParent ? GetResourceParent() : nullptr;
        return parent != nullptr && parent->IsAlive() ? parent : nullptr;
    }

    // Under the resource parent (keeping the world pose) and inactive.
    void Park(T& obj) {
        platform::GameObject& go = ObjectOf(obj);
        go.GetTransform().SetParent(ResourceParent(), true);
        go.SetActive(false);
    }

    T* CreateInstance() {
        T* resource = GetResource ? GetResource() : nullptr;
        if (resource == nullptr || !resource->IsAlive())
            return nullptr;
        platform::GameObject& source = ObjectOf(*resource);
        platform::GameObject& copy = source.GetEngine().Instantiate(source, ResourceParent());
        T* created = Counterpart(*resource, source, copy);
        if (created == nullptr)
            return nullptr;
        Park(*created);
        if (InitializeResource)
            InitializeResource(*created);
        return created;
    }

    // The copy's counterpart of `resource`: the object itself, or the component at the same place
    // among the living components (copies keep the template's component order).
    static T* Counterpart(T& resource, const platform::GameObject& source, platform::GameObject& copy) {
        if constexpr (std::is_same_v<T, platform::GameObject>) {
            (void)resource;
            (void)source;
            return &copy;
        } else {
            std::size_t index = 0;
            for (const auto& c : source.Components()) {
                if (!c->IsAlive())
                    continue;
                if (c.get() == &resource)
                    break;
                ++index;
            }
            for (const auto& c : copy.Components()) {
                if (!c->IsAlive())
                    continue;
                if (index-- == 0)
                    return dynamic_cast<T*>(c.get());
            }
            return nullptr;
        }
    }

    void DestroyObject(const platform::Ref<T>& obj) {
        if (!obj.Alive())
            return;
        if (FinalizeResource)
            FinalizeResource(*obj.Get());
        if (!obj.Alive())
            return;
        platform::GameObject& go = ObjectOf(*obj.Get());
        go.GetEngine().Destroy(go);
    }

    void DestroyAll(std::vector<platform::Ref<T>>& list) {
        std::vector<platform::Ref<T>> taken;
        taken.swap(list);
        for (auto it = taken.rbegin(); it != taken.rend(); ++it)
            DestroyObject(*it);
    }

    std::vector<platform::Ref<T>> _workingList;
    std::vector<platform::Ref<T>> _freeList;
    bool _disposed = false;
};

}  // namespace Lib
