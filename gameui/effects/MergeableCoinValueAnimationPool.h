#pragma once
// Lends "+{0}" popups from a pool of copies of one template and keeps the list of those lent out.
// A popup gives itself back when its clip has played; Clear takes every lent one back at once.

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/services/ObjectPool.h"
#include "prizes/IPoolObject.h"

class MergeableCoinValueAnimation;

class MergeableCoinValueAnimationPool : public platform::Component, public IPoolRelease {
public:
    MergeableCoinValueAnimationPool();
    ~MergeableCoinValueAnimationPool() override;
    // Copies the template reference; the copy builds its own pool when first activated.
    MergeableCoinValueAnimationPool(const MergeableCoinValueAnimationPool& other);
    PLATFORM_COPYABLE_COMPONENT(MergeableCoinValueAnimationPool)
    void RemapReferences(const platform::ReferenceRemapper& remap) override;

    // Lends a popup showing "+{coinCount}" at `requestedWorldPosition` and starts its clip. Throws
    // std::logic_error before the pool is set up (first activation).
    MergeableCoinValueAnimation& Spawn(int coinCount, const platform::Vector3& requestedWorldPosition);
    // Takes back a popup of this pool; anything else throws std::invalid_argument. A popup already
    // back is refused by the pool's collection check with an error.
    void Release(IPoolObject& instance) override;
    // Takes back every lent popup, last lent first; popups destroyed meanwhile are skipped.
    void Clear();

    // The popups lent out, in lending order.
    const std::vector<platform::Ref<MergeableCoinValueAnimation>>& Workings() const { return _workings; }

    // The popup template; deactivated at set-up and never lent.
    platform::Ref<MergeableCoinValueAnimation> resource;
    // Popups made, woken and put back at set-up, so that overlapping payouts up to this many take
    // an existing popup instead of copying the template in play; beyond it the pool still grows.
    int prewarmCount = 0;

protected:
    // Set-up: makes the pool and hides the template.
    void Awake() override;

private:
    platform::Ref<MergeableCoinValueAnimation> Create();
    void OnPopAnimation(platform::Ref<MergeableCoinValueAnimation>&) {}
    void OnReleaseToPool(platform::Ref<MergeableCoinValueAnimation>& popup);
    void DestroyAnimation(platform::Ref<MergeableCoinValueAnimation>& popup);
    void RemoveFromWorkings(const platform::Ref<MergeableCoinValueAnimation>& popup);

    std::unique_ptr<platform::ObjectPool<platform::Ref<MergeableCoinValueAnimation>>> _pool;
    std::vector<platform::Ref<MergeableCoinValueAnimation>> _workings;
};
