#pragma once
// Triggers (inside the physics world, shared by its sources only): the pairs of a trigger and a
// body's geom that overlap at a step, and the entries handed to the world's trigger listener.

#include <cstdint>
#include <vector>

#include "platform/physics/PhysicsRecords.h"

namespace platform {

class ITriggerListener;

namespace physics_detail {

// A trigger and a geom overlapping it, each named by its serial so that a geom that left and came
// back is a new entry.
struct TriggerPair {
    GeomRecord* trigger;
    std::uint32_t triggerSerial;
    GeomRecord* other;
    std::uint32_t otherSerial;
    bool operator<(const TriggerPair& o) const {
        if (triggerSerial != o.triggerSerial)
            return triggerSerial < o.triggerSerial;
        return otherSerial < o.otherSerial;
    }
    bool operator==(const TriggerPair& o) const {
        return triggerSerial == o.triggerSerial && otherSerial == o.otherSerial;
    }
};

struct TriggerPass {
    explicit TriggerPass(WorldState& s);

    // Notes the pair when the two overlap; a and b are ODE's geoms of trigger and other.
    void NearTrigger(GeomRecord& trigger, GeomRecord& other);
    // The pairs that overlap now and did not at the step before.
    void FindEnters();
    void SendEnters(ITriggerListener& listener);
    bool Current(const GeomRecord* record, std::uint32_t serial) const;

    WorldState& state;
    std::vector<TriggerPair> pairsNow;
    std::vector<TriggerPair> pairsBefore;
    std::vector<TriggerPair> enters;
};

}  // namespace physics_detail

}  // namespace platform
