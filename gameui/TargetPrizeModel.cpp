/*
 * A kind raised by the followed source is stored, then shown through ModelOf, which picks a single
 * model; Start shows the stored kind again.
 */
#include "gameui/TargetPrizeModel.h"

#include "platform/scene/GameObject.h"

using ResultCheckers::TargetBlockType;

platform::GameObject* TargetPrizeModel::ModelOf(TargetBlockType kind) const {
    platform::GameObject* other = nullptr;
    for (const KindModel& entry : models) {
        // A match ends the search even when its model is null; Show then hides every model.
        if (entry.kind == kind)
            return entry.model.Get();
        // Only remembered, since an exact match may still follow in the list.
        if (entry.kind == TargetBlockType::None)
            other = entry.model.Get();
    }
    return other;
}

void TargetPrizeModel::Show(TargetBlockType kind) {
    const platform::GameObject* shown = ModelOf(kind);
    // Objects already in the right state are left untouched.
    for (const KindModel& entry : models)
        if (platform::GameObject* model = entry.model.Get();
            model != nullptr && model->ActiveSelf() != (model == shown))
            model->SetActive(model == shown);
}

void TargetPrizeModel::Follow(platform::Sink<TargetBlockType> kinds) {
    _source = kinds.Connect([this](TargetBlockType kind) {
        _kind = kind;
        Show(kind);
    });
}

void TargetPrizeModel::Start() {
    Show(_kind);
}

void TargetPrizeModel::OnDestroy() {
    _source = {};
}

void TargetPrizeModel::RemapReferences(const platform::ReferenceRemapper& remap) {
    for (KindModel& entry : models)
        remap(entry.model);
}
