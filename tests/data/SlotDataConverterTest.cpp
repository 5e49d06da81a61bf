/*
 * Checks the slot conversion in both directions, from a tray to save records and from records back
 * into a game, with no real scene. The export tests feed it a fake tray and a fake coin pool; the
 * import test passes saved records to a fake game that notes what was spawned and in which slot.
 * Captured logs count the reports about data that had to be left out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/user/SlotDataConverter.h"
#include "support/LogCapture.h"

using platform::LogLevel;

namespace {

struct FakeTray : ISlotPrizeSource {
    std::vector<std::optional<std::string>> names;
    int SlotCount() const override { return static_cast<int>(names.size()); }
    std::optional<std::string> SlotPrizeName(int i) const override {
        // at() throws past the end, so an export that asked for a slot beyond SlotCount() would
        // fail the test.
        return names.at(static_cast<std::size_t>(i));
    }
};

struct FakeCoinPool : IPrizeIndexSource {
    // Coin3 is at index 3 and again at 4. IndexOfPrize returns the first match, so the export
    // below has to record tier 3.
    std::vector<std::string> tiers{"Coin0", "Coin1", "Coin2", "Coin3", "Coin3"};
    int IndexOfPrize(const std::string& name) const override {
        for (std::size_t i = 0; i < tiers.size(); ++i)
            if (tiers[i] == name)
                return static_cast<int>(i);
        return -1;
    }
};

struct FakeGame : ISlotSpawnTarget {
    int slots = 10;
    int tiers = 4;
    std::vector<std::string> prizes{"Chest", "Bear"};
    std::vector<std::string> spawned;
    int SlotCount() const override { return slots; }
    int MergeableTierCount() const override { return tiers; }
    bool HasPrizeTemplate(const std::string& name) const override {
        return std::find(prizes.begin(), prizes.end(), name) != prizes.end();
    }
    void SpawnSlotCoin(int type, int slotIndex) override {
        spawned.push_back("coin" + std::to_string(type) + "@" + std::to_string(slotIndex));
    }
    void SpawnSlotPrize(const std::string& name, int slotIndex) override {
        spawned.push_back(name + "@" + std::to_string(slotIndex));
    }
};

}  // namespace

TEST(SlotDataConverter, ExportClassifiesByTheCoinPool) {
    FakeTray tray;
    // Chest is not in the pool, so its index is -1 and it is recorded by name.
    tray.names = {std::string("Coin3"), std::string("Chest"), std::nullopt, std::string("Coin0")};
    auto records = SlotDataConverter::ExportFromGame(tray, FakeCoinPool{});
    EXPECT_TRUE(SlotDataConverter::IsInitialized());
    EXPECT_EQ(records[0], (SlotData{3, ""}));
    EXPECT_EQ(records[1], (SlotData{-1, "Chest"}));
    EXPECT_TRUE(records[2].IsEmpty());
    EXPECT_EQ(records[3], (SlotData{0, ""}));
    for (std::size_t i = 4; i < records.size(); ++i)
        EXPECT_TRUE(records[i].IsEmpty());
}

TEST(SlotDataConverter, ATrayOfMoreThanTenSlotsExportsTheFirstTen) {
    FakeTray tray;
    tray.names.assign(12, std::string("Coin1"));
    testing_support::LogCapture log;
    auto records = SlotDataConverter::ExportFromGame(tray, FakeCoinPool{});
    EXPECT_EQ(records.size(), 10u);
    EXPECT_EQ(records[9].MergeableTier, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST(SlotDataConverter, ImportSpawnsWhatCanBeSpawnedAndSkipsTheRest) {
    const std::vector<SlotData> saved = {
        {2, "Chest"},     // a tier wins over a name
        {-1, "Bear"},     // a prize
        {-1, "   "},      // empty
        {-1, ""},         // empty
        {4, ""},          // tier past the pool
        {-1, "Renamed"},  // no such template
        {1, ""},          // past the tray below
    };
    FakeGame game;
    // Six slots leave the record at index 6 no place, and four tiers (0 to 3) leave tier 4 no
    // coin. With the unknown template Renamed that makes the three warnings; blank records give
    // none.
    game.slots = 6;
    testing_support::LogCapture log;
    SlotDataConverter::ImportToGame(saved, game);
    EXPECT_EQ(game.spawned, (std::vector<std::string>{"coin2@0", "Bear@1"}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 3u);
    // Without a saved list nothing is spawned, so the two earlier entries remain.
    SlotDataConverter::ImportToGame(std::nullopt, game);
    EXPECT_EQ(game.spawned.size(), 2u);
}
