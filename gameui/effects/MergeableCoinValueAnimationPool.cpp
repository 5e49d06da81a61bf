/*
 * Spawn takes a popup from the object pool, or has Create copy the template, and records it in the
 * working list. Every return, whether a popup's own or through Clear, passes through Release into
 * the object pool, whose callback removes the popup from that list and deactivates it. Awake must
 * have run before either Spawn or Release.
 */
#include "gameui/effects/MergeableCoinValueAnimationPool.h"

#include <algorithm>
#include <stdexcept>

#include "gameui/effects/MergeableCoinValueAnimation.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

using platform::Ref;

namespace {
// Room reserved in the working list; it grows beyond when needed.
constexpr std::size_t kWorkingsReserve = 256;
constexpr int kDefaultCapacity = 10;
constexpr int kMaxSize = 10000;
}  // namespace

MergeableCoinValueAnimationPool::MergeableCoinValueAnimationPool() {
    _workings.reserve(kWorkingsReserve);
}

MergeableCoinValueAnimationPool::~MergeableCoinValueAnimationPool() = default;

// The working list and the object pool are not copied, so popups lent by the original stay its
// own.
MergeableCoinValueAnimationPool::MergeableCoinValueAnimationPool(const MergeableCoinValueAnimationPool& other)
    : platform::Component(other), resource(other.resource), prewarmCount(other.prewarmCount) {
    _workings.reserve(kWorkingsReserve);
}

void MergeableCoinValueAnimationPool::Awake() {
    using Handle = Ref<MergeableCoinValueAnimation>;
    // The callbacks capture `this`, so the object pool must stay with this component. The `true`
    // turns on the check that refuses a popup returned twice.
    _pool = std::make_unique<platform::ObjectPool<Handle>>(
        [this] { return Create(); }, [this](Handle& popup) { OnPopAnimation(popup); },
        [this](Handle& popup) { OnReleaseToPool(popup); }, [this](Handle& popup) { DestroyAnimation(popup); },
        true, kDefaultCapacity, kMaxSize);
    if (auto* t = resource.Get())
        t->GetGameObject().SetActive(false);
    else
        return;
    // Each popup is lent once and taken back, so its own set-up (wake, first enable) is done too.
    for (int i = 0; i < prewarmCount; ++i)
        Spawn(0, GetTransform().Position());
    // Returned only after the loop: with a prewarmCount of 3, the three loans overlap and make
    // three popups. Returning each one inside the loop would lend the same popup again.
    Clear();
}

Ref<MergeableCoinValueAnimation> MergeableCoinValueAnimationPool::Create() {
    MergeableCoinValueAnimation* original = resource.Get();
    if (original == nullptr)
        throw std::logic_error("MergeableCoinValueAnimationPool: the popup template is missing");
    // Copies become children of this object, so they share its place in the hierarchy.
    platform::GameObject& copy = GetEngine().Instantiate(original->GetGameObject(), &GetTransform());
    auto* popup = copy.GetComponent<MergeableCoinValueAnimation>();
    if (popup == nullptr)
        throw std::logic_error("MergeableCoinValueAnimationPool: a copy lost its popup: " + copy.Name());
    // Must precede the first loan, since the popup returns itself through the pool stored here.
    popup->OnCreate(*this);
    return Ref<MergeableCoinValueAnimation>(popup);
}

MergeableCoinValueAnimation& MergeableCoinValueAnimationPool::Spawn(
    int coinCount, const platform::Vector3& requestedWorldPosition) {
    if (!_pool)
        throw std::logic_error("MergeableCoinValueAnimationPool: Spawn before set-up");
    // A copy destroyed from outside while it waited in the pool is skipped; the next one is taken.
    Ref<MergeableCoinValueAnimation> popup = _pool->Get();
    // Ends because each Get removes a dead handle, and once none is left Create returns a live
    // popup or throws.
    while (!popup)
        popup = _pool->Get();
    _workings.push_back(popup);
    popup->OnSpawn();
    popup->SetCount(coinCount);
    // Placed after activation, so the requested position is the last one written here.
    popup->GetTransform().SetPosition(requestedWorldPosition);
    return *popup;
}

void MergeableCoinValueAnimationPool::Release(IPoolObject& instance) {
    auto* popup = dynamic_cast<MergeableCoinValueAnimation*>(&instance);
    if (popup == nullptr)
        throw std::invalid_argument("MergeableCoinValueAnimationPool: only popups go back to this pool");
    if (!_pool)
        throw std::logic_error("MergeableCoinValueAnimationPool: Release before set-up");
    _pool->Release(Ref<MergeableCoinValueAnimation>(popup));
}

void MergeableCoinValueAnimationPool::Clear() {
    // Each ReleaseToPool erases its entry from this same list. Going from the back, three popups
    // are visited as 2, 1, 0 and no erase shifts an entry still to be visited.
    for (std::size_t i = _workings.size(); i-- > 0;) {
        // A release may run code that shortens the list further, so the index is checked again
        // before use.
        if (i >= _workings.size())
            continue;
        if (MergeableCoinValueAnimation* popup = _workings[i].Get())
            popup->ReleaseToPool();
    }
    // Drops the handles of destroyed popups, which the loop passed over.
    _workings.clear();
}

void MergeableCoinValueAnimationPool::OnReleaseToPool(Ref<MergeableCoinValueAnimation>& popup) {
    RemoveFromWorkings(popup);
    if (auto* p = popup.Get())
        p->OnReleaseToPool();
}

void MergeableCoinValueAnimationPool::DestroyAnimation(Ref<MergeableCoinValueAnimation>& popup) {
    // Usually finds nothing for a popup already returned; the list must not keep a handle to an
    // object about to be destroyed.
    RemoveFromWorkings(popup);
    if (auto* p = popup.Get())
        p->Destroy();
}

// A popup that is not listed is ignored. Erasing keeps the others in lending order, on which Clear
// relies.
void MergeableCoinValueAnimationPool::RemoveFromWorkings(const Ref<MergeableCoinValueAnimation>& popup) {
    auto it = std::find(_workings.begin(), _workings.end(), popup);
    if (it != _workings.end())
        _workings.erase(it);
}

void MergeableCoinValueAnimationPool::RemapReferences(const platform::ReferenceRemapper& remap) {
    remap(resource);
}
