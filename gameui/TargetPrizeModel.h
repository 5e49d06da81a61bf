#pragma once
// The model on the target display shows the kind of prize the running level counts: the chest's
// when the level counts chests, the other one (a coin's) when it counts every other prize.

#include "data/level/LevelData.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class CoinPushelGame;

class TargetPrizeModel : public platform::Component {
public:
    TargetPrizeModel() = default;
    PLATFORM_COPYABLE_COMPONENT(TargetPrizeModel)
    void RemapReferences(const platform::ReferenceRemapper& remap) override;

    // The game whose level target is shown; without one (or before a level) the other model shows.
    platform::Ref<CoinPushelGame> game;
    platform::Ref<platform::GameObject> chestModel;
    platform::Ref<platform::GameObject> otherModel;

    // Shows the model of `kind`, hides the other.
    void Show(ResultCheckers::TargetBlockType kind);

protected:
    void LateUpdate() override;
};
