// Triggers: the pairs of a trigger and a body's geom that overlap at a step, and the entries (pairs
// that did not overlap at the step before) handed to the world's trigger listener.
#include <algorithm>
#include <iterator>

#include "platform/physics/Triggers.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/TriggerListener.h"

namespace platform {

using namespace physics_detail;

TriggerPass::TriggerPass(WorldState& s) : state(s) {
    pairsNow.reserve(64);
    pairsBefore.reserve(64);
    enters.reserve(16);
}

void TriggerPass::NearTrigger(GeomRecord& trigger, GeomRecord& other) {
    // Only bodies set triggers off: static colliders overlapping a static trigger do not.
    if (trigger.body == nullptr && other.body == nullptr)
        return;
    if (trigger.body != nullptr && trigger.body == other.body)
        return;
    dContactGeom hit;
    if (Collide(trigger.geom, other.geom, 1, &hit, sizeof(dContactGeom)) > 0)
        pairsNow.push_back({&trigger, trigger.serial, &other, other.serial});
}

void TriggerPass::FindEnters() {
    std::sort(pairsNow.begin(), pairsNow.end());
    pairsNow.erase(std::unique(pairsNow.begin(), pairsNow.end()), pairsNow.end());
    enters.clear();
    std::set_difference(pairsNow.begin(), pairsNow.end(), pairsBefore.begin(), pairsBefore.end(),
                        std::back_inserter(enters));
    std::swap(pairsNow, pairsBefore);
}

void TriggerPass::SendEnters(ITriggerListener& listener) {
    for (const TriggerPair& pair : enters) {
        // A handler may have switched either collider off or destroyed it meanwhile.
        if (!Current(pair.trigger, pair.triggerSerial) || !Current(pair.other, pair.otherSerial))
            continue;
        listener.SendTriggerEnter(pair.trigger->collider->GetGameObject(), *pair.other->collider);
    }
    enters.clear();
}

bool TriggerPass::Current(const GeomRecord* record, std::uint32_t serial) const {
    for (const auto& g : state.geoms)
        if (g.get() == record)
            return record->inSimulation && record->serial == serial && record->collider->IsAlive();
    return false;
}

}  // namespace platform
