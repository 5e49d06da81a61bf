#pragma once
// The model on the target display shows the kind of prize the running level counts: the model of
// that kind, or that of the kind None (every other prize) when the kind has none of its own. It is
// told the kind by the game when a level's target is set, and shows None until then.

#include <vector>

#include "data/level/LevelData.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class TargetPrizeModel : public platform::Component {
public:
    struct KindModel {
        ResultCheckers::TargetBlockType kind = ResultCheckers::TargetBlockType::None;
        platform::Ref<platform::GameObject> model;
    };

    TargetPrizeModel() = default;
    PLATFORM_COPYABLE_COMPONENT(TargetPrizeModel)
    void RemapReferences(const platform::ReferenceRemapper& remap) override;

    // One model per kind; the one of None also stands for kinds without a model.
    std::vector<KindModel> models;

    // Shows the model of `kind`, hides the others.
    void Show(ResultCheckers::TargetBlockType kind);
    // The model shown for `kind`, or null when there is none.
    platform::GameObject* ModelOf(ResultCheckers::TargetBlockType kind) const;
    // Shows each kind that `kinds` raises from now on (a later call replaces the earlier source).
    void Follow(platform::Sink<ResultCheckers::TargetBlockType> kinds);

protected:
    // Shows the kind last told (the models may have been added since).
    void Start() override;
    // Drops the source at once: it may raise before this component's memory goes.
    void OnDestroy() override;

private:
    // The kind last told, None before any.
    ResultCheckers::TargetBlockType _kind = ResultCheckers::TargetBlockType::None;
    platform::ScopedConnection _source;
};
