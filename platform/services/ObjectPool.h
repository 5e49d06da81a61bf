#pragma once
// A pool of reusable objects, usually handles or pointers, handed out last-released first.
//
// Release of an object that is already idle, or while none is handed out, is refused: the pool logs
// an error and returns false, and nothing changes. A released object beyond `maxSize` idle ones is
// destroyed instead of kept. The pool owns the idle objects only; its destructor does not destroy
// them (call Clear for that), so it never runs callbacks during teardown.

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace platform {

template <typename T>
class ObjectPool {
public:
    ObjectPool(std::function<T()> create, std::function<void(T&)> onGet = {},
               std::function<void(T&)> onRelease = {}, std::function<void(T&)> onDestroy = {},
               bool collectionCheck = true, int defaultCapacity = 10, int maxSize = 10000)
        : _create(std::move(create)),
          _onGet(std::move(onGet)),
          _onRelease(std::move(onRelease)),
          _onDestroy(std::move(onDestroy)),
          _collectionCheck(collectionCheck),
          _maxSize(maxSize) {
        if (!_create)
            throw std::invalid_argument("ObjectPool needs a create callback");
        if (maxSize <= 0)
            throw std::invalid_argument("ObjectPool maxSize must be above 0");
        _idle.reserve(static_cast<std::size_t>(std::clamp(defaultCapacity, 0, maxSize)));
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    // The most recently released idle object, or a new one; the get callback runs on it either way.
    T Get() {
        T item = TakeOrCreate();
        if (_onGet)
            _onGet(item);
        return item;
    }

    // Creates objects until at least `idle` wait in the pool (no more than maxSize), so that as many
    // gets to come make nothing; the get callback runs on them only when they are got.
    void Prewarm(int idle) {
        while (CountInactive() < std::min(idle, _maxSize)) {
            T item = Create();
            _idle.push_back(std::move(item));
        }
    }

    // Takes `item` back; false (with an error logged) when it was refused.
    bool Release(T item) {
        if (CountActive() <= 0) {
            Log::Error("ObjectPool: release refused, no object of this pool is handed out");
            return false;
        }
        if (_collectionCheck && std::find(_idle.begin(), _idle.end(), item) != _idle.end()) {
            Log::Error("ObjectPool: release refused, the object is already back in the pool");
            return false;
        }
        if (_onRelease)
            _onRelease(item);
        if (static_cast<int>(_idle.size()) < _maxSize) {
            _idle.push_back(std::move(item));
        } else {
            --_countAll;
            if (_onDestroy)
                _onDestroy(item);
        }
        return true;
    }

    // Destroys every idle object; objects handed out stay counted as active.
    void Clear() {
        std::vector<T> idle;
        idle.swap(_idle);
        _countAll -= static_cast<int>(idle.size());
        if (_onDestroy)
            for (T& item : idle)
                _onDestroy(item);
    }

    // Objects created and not destroyed, handed out or idle.
    int CountAll() const { return _countAll; }
    int CountActive() const { return _countAll - CountInactive(); }
    int CountInactive() const { return static_cast<int>(_idle.size()); }

private:
    T Create() {
        T item = _create();
        ++_countAll;
        // Room for every object to come back, made with the object: a release never allocates.
        const auto room = static_cast<std::size_t>(std::min(_countAll, _maxSize));
        if (_idle.capacity() < room)
            _idle.reserve(std::min(std::max(room, _idle.capacity() * 2), static_cast<std::size_t>(_maxSize)));
        return item;
    }
    T TakeOrCreate() {
        if (_idle.empty())
            return Create();
        T item = std::move(_idle.back());
        _idle.pop_back();
        return item;
    }

    std::function<T()> _create;
    std::function<void(T&)> _onGet;
    std::function<void(T&)> _onRelease;
    std::function<void(T&)> _onDestroy;
    bool _collectionCheck;
    int _maxSize;
    int _countAll = 0;
    std::vector<T> _idle;
};

}  // namespace platform
