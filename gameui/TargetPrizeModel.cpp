#include "gameui/TargetPrizeModel.h"

#include "game/CoinPushelGame.h"
#include "platform/scene/GameObject.h"

void TargetPrizeModel::Show(ResultCheckers::TargetBlockType kind) {
    const bool chest = kind == ResultCheckers::TargetBlockType::Chest;
    for (auto [model, shown] : {std::pair{chestModel.Get(), chest}, std::pair{otherModel.Get(), !chest}})
        if (model != nullptr && model->ActiveSelf() != shown)
            model->SetActive(shown);
}

void TargetPrizeModel::LateUpdate() {
    auto kind = ResultCheckers::TargetBlockType::None;
    if (const CoinPushelGame* g = game.Get(); g != nullptr && g->TargetData())
        kind = g->TargetData()->CountTargetBlockType;
    Show(kind);
}

void TargetPrizeModel::RemapReferences(const platform::ReferenceRemapper& remap) {
    remap(game);
    remap(chestModel);
    remap(otherModel);
}
