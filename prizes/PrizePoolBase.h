#pragma once
// The shared machinery of the two prize pool components: one engine object pool per authored
// template, the list of copies lent out (the working list) and the way back through IPoolRelease.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/services/ObjectPool.h"
#include "prizes/IPoolObject.h"

class IMovableResult;

template <class T>
class PrizePoolBase : public platform::Component, public IPoolRelease {
public:
    PrizePoolBase();
    ~PrizePoolBase() override;

    // The copies lent out and not yet returned, in spawn order.
    const std::vector<platform::Ref<T>>& Workings() const { return _workings; }
    // Number of engine pools made at set-up (one per template); 0 before set-up.
    int PoolCount() const { return static_cast<int>(_pools.size()); }
    // Raised after every spawn, once the prize has started its life.
    platform::Sink<T&> OnSpawn() { return _onSpawn; }

    // Lends out a copy of template `index`; throws std::out_of_range (and changes nothing) for an
    // index outside 0..PoolCount-1, which is every index before set-up.
    T& Spawn(int index, const platform::Ref<IMovableResult>& movableResult);
    T& Spawn(const std::string& prizeName, const platform::Ref<IMovableResult>& movableResult);
    // Makes copies of template `index` until at least `idle` wait in its pool, so that as many spawns
    // to come make nothing; throws std::out_of_range as Spawn does.
    void Prewarm(int index, int idle);
    // The index of the first template whose PrizeName is exactly `prizeName`, else -1.
    int IndexOfPrize(const std::string& prizeName) const;
    // Takes back a copy this pool lent out. Anything else (a copy already back, a prize of another
    // pool, an object made by no pool) is refused with an error and changes nothing.
    void Release(IPoolObject& instance) override;
    // Returns every copy lent out, newest first.
    void Clear();

protected:
    // The authored templates; the index in this list is the pool index.
    virtual const std::vector<platform::Ref<T>>& Templates() const = 0;
    // Called on a new copy after its pool index and position are set, before its OnCreate.
    virtual void OnCopyMade(T&, int) {}
    // Set-up at first activation.
    void Awake() override;

private:
    // Throws std::out_of_range for an index outside 0..PoolCount-1.
    void CheckIndex(int index) const;
    platform::Ref<T> Create(int index);
    void OnReleased(platform::Ref<T>& obj);
    void OnDestroyed(platform::Ref<T>& obj);
    void RemoveFromWorkings(const platform::Ref<T>& obj);

    std::vector<std::unique_ptr<platform::ObjectPool<platform::Ref<T>>>> _pools;
    std::vector<platform::Ref<T>> _workings;
    platform::InstanceEvent<T&> _onSpawn;
};

class MergeablePrize;
class MovableObject;
extern template class PrizePoolBase<MergeablePrize>;
extern template class PrizePoolBase<MovableObject>;
