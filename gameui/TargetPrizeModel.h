#pragma once
// The model on the target display shows the kind of prize the running level counts: the model of
// that kind, or that of the kind None (every other prize) when the kind has none of its own.

#include <vector>

#include "data/level/LevelData.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class CoinPushelGame;

class TargetPrizeModel : public platform::Component {
public:
    struct KindModel {
        ResultCheckers::TargetBlockType kind = ResultCheckers::TargetBlockType::None;
        platform::Ref<platform::GameObject> model;
    };

    TargetPrizeModel() = default;
    PLATFORM_COPYABLE_COMPONENT(TargetPrizeModel)
    void RemapReferences(const platform::ReferenceRemapper& remap) override;

    // The game whose level target is shown; without one (or before a level) the kind None shows.
    platform::Ref<CoinPushelGame> game;
    // One model per kind; the one of None also stands for kinds without a model.
    std::vector<KindModel> models;

    // Shows the model of `kind`, hides the others.
    void Show(ResultCheckers::TargetBlockType kind);
    // The model shown for `kind`, or null when there is none.
    platform::GameObject* ModelOf(ResultCheckers::TargetBlockType kind) const;

protected:
    void LateUpdate() override;
};
