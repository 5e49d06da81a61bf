#pragma once
// Converts between the live tray and the ten saved slot records. It sees the game only through the
// narrow interfaces below, which the game implements.

#include <array>
#include <optional>
#include <span>
#include <string>

#include "data/user/SlotData.h"
#include "data/user/UserSlotModel.h"

// The live tray: one entry per tray slot.
class ISlotPrizeSource {
public:
    virtual ~ISlotPrizeSource() = default;
    virtual int SlotCount() const = 0;
    // The template name of the prize in the slot; none when the slot is empty or its object is gone.
    virtual std::optional<std::string> SlotPrizeName(int slotIndex) const = 0;
};

// The mergeable coin pool's lookup of a tier by template name.
class IPrizeIndexSource {
public:
    virtual ~IPrizeIndexSource() = default;
    // The tier whose template bears this name (the first such), or a negative value.
    virtual int IndexOfPrize(const std::string& prizeName) const = 0;
};

// Where saved slots are re-created when a level is built.
class ISlotSpawnTarget {
public:
    virtual ~ISlotSpawnTarget() = default;
    virtual int SlotCount() const = 0;
    // Number of mergeable coin tiers (valid tiers are 0..count-1).
    virtual int MergeableTierCount() const = 0;
    // Whether the prize pool has a template of that name.
    virtual bool HasPrizeTemplate(const std::string& prizeName) const = 0;
    virtual void SpawnSlotCoin(int type, int slotIndex) = 0;
    virtual void SpawnSlotPrize(const std::string& prizeName, int slotIndex) = 0;
};

class SlotDataConverter {
public:
    using SlotArray = std::array<SlotData, UserSlotModel::MaxSlotCount>;

    // The live tray as ten records: a prize that the mergeable pool knows becomes its tier, any other
    // its name. A tray of more than ten slots is a wiring error: only the first ten are exported and
    // an error is logged.
    static SlotArray ExportFromGame(const ISlotPrizeSource& slotModel,
                                    const IPrizeIndexSource& mergeablePool);
    // Spawns the recorded coins and prizes into their slots. A record that cannot be spawned (tier
    // out of range, unknown prize name, slot index past the tray) is skipped with a warning, so a
    // save from another version of the game never stops a level from being built.
    static void ImportToGame(std::optional<std::span<const SlotData>> slotDataList,
                             ISlotSpawnTarget& coinPushelGame);
    static void Initialize();
    static bool IsInitialized();
    static void SetIsInitialized(bool initialized);
};
