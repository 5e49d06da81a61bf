#include "gameui/TargetPrizeModel.h"

#include "game/CoinPushelGame.h"
#include "platform/scene/GameObject.h"

using ResultCheckers::TargetBlockType;

platform::GameObject* TargetPrizeModel::ModelOf(TargetBlockType kind) const {
    platform::GameObject* other = nullptr;
    for (const KindModel& entry : models) {
        if (entry.kind == kind)
            return entry.model.Get();
        if (entry.kind == TargetBlockType::None)
            other = entry.model.Get();
    }
    return other;
}

void TargetPrizeModel::Show(TargetBlockType kind) {
    const platform::GameObject* shown = ModelOf(kind);
    for (const KindModel& entry : models)
        if (platform::GameObject* model = entry.model.Get();
            model != nullptr && model->ActiveSelf() != (model == shown))
            model->SetActive(model == shown);
}

void TargetPrizeModel::LateUpdate() {
    auto kind = TargetBlockType::None;
    if (const CoinPushelGame* g = game.Get(); g != nullptr && g->TargetData())
        kind = g->TargetData()->CountTargetBlockType;
    Show(kind);
}

void TargetPrizeModel::RemapReferences(const platform::ReferenceRemapper& remap) {
    remap(game);
    for (KindModel& entry : models)
        remap(entry.model);
}
