/*
 * Lends out copies of prize templates, with one object pool per template and a single list of the
 * copies now in use. Awake builds the pools, so it has to run before a Spawn. Spawn takes an idle
 * or new copy, lists it and starts its life; a prize's ReleaseToPool comes back through Release,
 * and the object pool then calls OnReleased, which unlists the copy and deactivates it. The list
 * decides which objects this pool accepts back.
 */
#include "prizes/PrizePoolBase.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "prizes/MergeablePrize.h"

using platform::Ref;

namespace {
// Room reserved in the working list; it grows beyond when needed.
constexpr std::size_t kWorkingsReserve = 512;
// Both limits apply to each template's pool separately, not to the component as a whole.
constexpr int kDefaultCapacity = 10;
constexpr int kMaxSize = 10000;
}  // namespace

template <class T>
PrizePoolBase<T>::PrizePoolBase() {
    _workings.reserve(kWorkingsReserve);
}

template <class T>
PrizePoolBase<T>::~PrizePoolBase() = default;

template <class T>
void PrizePoolBase<T>::Awake() {
    for (platform::Transform* child : GetTransform().Children())
        child->GetGameObject().SetActive(false);
    // A pool is added for an empty template entry too, so pool index and template index stay
    // equal. The index is captured by value, which ties each factory to its own template.
    const auto& templates = Templates();
    for (int i = 0; i < static_cast<int>(templates.size()); ++i) {
        if (auto* t = templates[static_cast<std::size_t>(i)].Get())
            t->GetGameObject().SetActive(false);
        _pools.push_back(std::make_unique<platform::ObjectPool<Ref<T>>>(
            [this, i] { return Create(i); },
            [](Ref<T>& obj) {
                if (auto* p = obj.Get())
                    p->OnPop();
            },
            [this](Ref<T>& obj) { OnReleased(obj); }, [this](Ref<T>& obj) { OnDestroyed(obj); }, true,
            kDefaultCapacity, kMaxSize));
    }
}

template <class T>
Ref<T> PrizePoolBase<T>::Create(int index) {
    const Ref<T>& original = Templates().at(static_cast<std::size_t>(index));
    platform::GameObject& copy = GetEngine().Instantiate(original->GetGameObject(), &GetTransform());
    T* prize = copy.GetComponent<T>();
    if (prize == nullptr)
        throw std::logic_error("a prize template lost its prize component: " + copy.Name());
    // The index comes first because Release later uses it to find the owning pool. OnCopyMade gets
    // the same number; in the coin pool, template 0 yields a coin showing 1. OnCreate then hands
    // over this component as the place to return to.
    prize->SetPoolIndex(index);
    copy.GetTransform().SetPosition(GetTransform().Position());
    OnCopyMade(*prize, index);
    prize->OnCreate(*this);
    return Ref<T>(prize);
}

template <class T>
void PrizePoolBase<T>::CheckIndex(int index) const {
    // This also catches the -1 that IndexOfPrize gives for an unknown name. With three pools, -1
    // and 3 both throw, and the message names the range 0..2.
    if (index < 0 || index >= PoolCount())
        throw std::out_of_range("prize pool index " + std::to_string(index) + " outside 0.." +
                                std::to_string(PoolCount() - 1));
}

template <class T>
T& PrizePoolBase<T>::Spawn(int index, const platform::Ref<IMovableResult>& movableResult) {
    CheckIndex(index);
    auto& pool = *_pools[static_cast<std::size_t>(index)];
    // A copy destroyed from outside while it waited in the pool is skipped; the next one is taken.
    Ref<T> obj = pool.Get();
    // Ends at the latest with a newly made copy, since Create returns a live prize or throws.
    while (!obj)
        obj = pool.Get();
    // Listed before OnSpawn and the spawn event, because Release refuses a prize that is not in
    // the list; a handler may thus return the prize at once.
    _workings.push_back(obj);
    obj->OnSpawn(movableResult);
    _onSpawn.Raise(*obj);
    return *obj;
}

template <class T>
void PrizePoolBase<T>::Prewarm(int index, int idle) {
    CheckIndex(index);
    _pools[static_cast<std::size_t>(index)]->Prewarm(idle);
}

template <class T>
T& PrizePoolBase<T>::Spawn(const std::string& prizeName, const platform::Ref<IMovableResult>& movableResult) {
    return Spawn(IndexOfPrize(prizeName), movableResult);
}

template <class T>
int PrizePoolBase<T>::IndexOfPrize(const std::string& prizeName) const {
    const auto& templates = Templates();
    // Names are compared exactly and the first match wins, so a later template with the same name
    // is not found by name. Entries that are empty or destroyed are passed over.
    for (std::size_t i = 0; i < templates.size(); ++i)
        if (const T* t = templates[i].Get(); t != nullptr && t->PrizeName == prizeName)
            return static_cast<int>(i);
    return -1;
}

template <class T>
void PrizePoolBase<T>::Release(IPoolObject& instance) {
    auto* prize = dynamic_cast<T*>(&instance);
    if (prize == nullptr || !prize->IsAlive()) {
        platform::Log::Error("PrizePool: release refused, the object is not a prize of this pool");
        return;
    }
    // A copy this pool lent out is in its working list; any other object of the element type (a coin
    // is a movable prize too, made by the other pool) would be taken for a copy of the template its
    // pool index names.
    if (std::find(_workings.begin(), _workings.end(), Ref<T>(prize)) == _workings.end()) {
        // A second release of the same copy ends here too, since the first one took it off the
        // list.
        platform::Log::Error(
            "PrizePool: release refused, the object is not lent out by this pool. ObjectName: " +
            prize->GetGameObject().Name());
        return;
    }
    // SetPoolIndex is public, so the index is tested again before it selects a pool.
    const int index = prize->PoolIndex();
    if (index < 0 || index >= PoolCount()) {
        platform::Log::Error(
            "PrizePool: release refused, pool index " + std::to_string(index) +
            " is not a pool of this component. ObjectName: " + prize->GetGameObject().Name());
        return;
    }
    _pools[static_cast<std::size_t>(index)]->Release(Ref<T>(prize));
}

template <class T>
void PrizePoolBase<T>::Clear() {
    // Each release removes its entry through OnReleased, so walking backwards keeps the entries
    // still to be visited in place. A release may remove others as well: if five entries shrink to
    // two at i = 4, steps 3 and 2 are skipped and 1 is next.
    for (std::size_t i = _workings.size(); i-- > 0;) {
        if (i >= _workings.size())
            continue;
        if (T* prize = _workings[i].Get())
            prize->ReleaseToPool();
    }
    // Drops what is left, such as references to prizes destroyed from outside.
    _workings.clear();
}

template <class T>
void PrizePoolBase<T>::OnReleased(Ref<T>& obj) {
    // Unlisted first, so code run by the prize's own release already sees it as returned.
    RemoveFromWorkings(obj);
    if (auto* p = obj.Get())
        p->OnReleaseToPool();
}

template <class T>
void PrizePoolBase<T>::OnDestroyed(Ref<T>& obj) {
    RemoveFromWorkings(obj);
    if (auto* p = obj.Get())
        p->Destroy();
}

template <class T>
void PrizePoolBase<T>::RemoveFromWorkings(const Ref<T>& obj) {
    // Finding nothing is normal here: an idle copy that its pool destroys was unlisted when it was
    // released.
    auto it = std::find(_workings.begin(), _workings.end(), obj);
    if (it != _workings.end())
        _workings.erase(it);
}

// The member definitions are in this source file, so a pool of another element type needs its own
// line here to link.
template class PrizePoolBase<MergeablePrize>;
template class PrizePoolBase<MovableObject>;
