/*
 * Creates the coin pool and the prize pool as two scene objects through one shared template, which
 * differs only in the component type and in the callback that hands over the templates. Both are
 * already active when the handles are returned, so templates added to the source later come too
 * late for their set-up.
 */
#include "content/prizes/PrizePoolsContent.h"

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "prizes/MergeablePrizePool.h"
#include "prizes/MovablePrizePool.h"

namespace content {

namespace {

// Pools set themselves up at first activation, so the object stays inactive until the templates are in.
template <class TPool, class TFill>
TPool& BuildPool(platform::Engine& engine, const char* name, platform::Transform* parent,
                 const platform::Vector3& position, TFill fill) {
    platform::GameObject& object = engine.CreateObject(name, parent);
    object.SetActive(false);
    // A world position, unlike the local ones used for the machine's parts: the parent's own
    // offset does not shift the pool.
    object.GetTransform().SetPosition(position);
    auto& pool = object.AddComponent<TPool>();
    fill(pool);
    object.SetActive(true);
    return pool;
}

}  // namespace

PrizePoolObjects BuildPrizePools(platform::Engine& engine, const PrizeTemplates& templates,
                                 platform::Transform* parent, const platform::Vector3& position) {
    PrizePoolObjects pools;
    pools.coinPool = platform::MakeRef(
        &BuildPool<MergeablePrizePool>(engine, "MergeablePrizePool", parent, position,
                                       [&](MergeablePrizePool& p) { p.coins = templates.coins; }));
    pools.prizePool = platform::MakeRef(
        &BuildPool<MovablePrizePool>(engine, "MovablePrizePool", parent, position,
                                     [&](MovablePrizePool& p) { p.prizes = templates.prizes; }));
    return pools;
}

}  // namespace content
