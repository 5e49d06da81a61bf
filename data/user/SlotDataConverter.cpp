/*
 * Copies the live tray into a fixed array of slot records and spawns such records back into a
 * tray, with the array index equal to the slot index both ways. Export stores a prize as a tier
 * number when the pool knows its name; import checks each tier or name against the running game
 * before spawning it. Both directions set the shared initialized flag on first use.
 */
#include "data/user/SlotDataConverter.h"

#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace {

bool g_initialized = false;

// A record that cannot be placed is logged by its slot and the reason; its values come from a
// decrypted save and are never shown.
void SpawnPrizeToSlot(const SlotData& slotData, int slotIndex, ISlotSpawnTarget& game) {
    const auto skip = [slotIndex](const char* reason) {
        platform::Log::Warning("saved slot " + std::to_string(slotIndex) + " skipped: " + reason);
    };
    // The tier is tested first, so a record with both a tier and a name spawns only the coin. A
    // record with neither ends here without a warning, even when its index lies past the tray.
    if (slotData.MergeableTier >= 0) {
        if (slotIndex >= game.SlotCount())
            skip("the tray has no such slot");
        else if (slotData.MergeableTier >= game.MergeableTierCount())
            skip("its \"MergeableTier\" is no coin tier of the game");
        else
            game.SpawnSlotCoin(slotData.MergeableTier, slotIndex);
    } else if (!platform::IsBlank(slotData.MovableId)) {
        if (slotIndex >= game.SlotCount())
            skip("the tray has no such slot");
        else if (!game.HasPrizeTemplate(slotData.MovableId))
            skip("its \"MovableId\" names no prize of the game");
        else
            game.SpawnSlotPrize(slotData.MovableId, slotIndex);
    }
}

}  // namespace

SlotDataConverter::SlotArray SlotDataConverter::ExportFromGame(const ISlotPrizeSource& slotModel,
                                                               const IPrizeIndexSource& mergeablePool) {
    if (!g_initialized)
        Initialize();
    // Each record starts with tier -1 and no name, so a slot skipped in the loop is exported as
    // empty.
    SlotArray records{};
    int count = slotModel.SlotCount();
    if (count > UserSlotModel::MaxSlotCount) {
        platform::Log::Error("the tray has " + std::to_string(count) + " slots; only the first " +
                             std::to_string(UserSlotModel::MaxSlotCount) + " are saved");
        // The array has just MaxSlotCount elements; without this cap the loop would write past its
        // end.
        count = UserSlotModel::MaxSlotCount;
    }
    for (int i = 0; i < count; ++i) {
        std::optional<std::string> name = slotModel.SlotPrizeName(i);
        if (!name)
            continue;
        SlotData& record = records[static_cast<std::size_t>(i)];
        // Tier 0 is a real coin tier, so only a negative result falls back to storing the name.
        int tier = mergeablePool.IndexOfPrize(*name);
        if (tier >= 0)
            record.MergeableTier = tier;
        else
            record.MovableId = *name;
    }
    return records;
}

void SlotDataConverter::ImportToGame(std::optional<std::span<const SlotData>> slotDataList,
                                     ISlotSpawnTarget& coinPushelGame) {
    if (!g_initialized)
        Initialize();
    if (!slotDataList)
        return;
    for (std::size_t i = 0; i < slotDataList->size(); ++i)
        SpawnPrizeToSlot((*slotDataList)[i], static_cast<int>(i), coinPushelGame);
}

void SlotDataConverter::Initialize() {
    g_initialized = true;
}

bool SlotDataConverter::IsInitialized() {
    return g_initialized;
}

void SlotDataConverter::SetIsInitialized(bool initialized) {
    g_initialized = initialized;
}
