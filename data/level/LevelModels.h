#pragma once
// The loaders of the level, game-mode and target tables. Levels past the last authored one are
// picked from the authored ones by a fixed-seed sequence that never repeats a level twice in a row.

#include <memory>
#include <optional>

#include "data/level/TableModel.h"
#include "foundation/random/SeedRandom.h"

// The integer stream behind the levels past the last; SeedRandom in the game, scripted in tests.
class ILevelRandomStream {
public:
    virtual ~ILevelRandomStream() = default;
    virtual void setSeed(int seed) = 0;
    // Next value in [min, max).
    virtual int Range(int min, int max) = 0;
};

class PushelLevelModel : public TableModel<PushelLevelList> {
public:
    static constexpr int RandomSeed = 923746;

    // `stream` null: an unseeded SeedRandom.
    explicit PushelLevelModel(std::unique_ptr<ILevelRandomStream> stream = nullptr);

    // The record of a level: authored ones by index, later ones from the sequence. None for a
    // negative index or an empty table.
    std::optional<PushelLevelData> Get(int index);
    // Get, with a negative index read as 0; an empty table throws AuthoringError.
    PushelLevelData Require(int index);
    // An authored record by index, none outside the table (no sequence).
    std::optional<PushelLevelData> Authored(int index) const { return RecordAt(index); }

private:
    PushelLevelData GetOverLevel(int index);
    void ClearRandom() { _seedRandom->setSeed(RandomSeed); }

    std::unique_ptr<ILevelRandomStream> _seedRandom;
};

class PushelGameModeModel : public TableModel<PushelModeList> {
public:
    PushelGameModeModel() : TableModel("PushelLevelData/Mode_{0:D2}") {}
    // None outside the table.
    std::optional<PushelGameModeData> Get(int index) const { return RecordAt(index); }
    // Throws AuthoringError outside the table.
    PushelGameModeData Require(int index) const;
};

class PushelTargetDataModel : public TableModel<PushelTargetDataList> {
public:
    PushelTargetDataModel() : TableModel("PushelLevelData/Target_{0:D2}") {}
    // None outside the table.
    std::optional<ResultCheckers::TargetData> Get(int index) const { return RecordAt(index); }
    // Throws AuthoringError outside the table.
    ResultCheckers::TargetData Require(int index) const;
};

// Checks authored tables against each other once they are loaded: the level table is not empty and
// every level's target, mode and placement index exists. Throws AuthoringError listing the first
// fault. `placementCount` < 0 skips the placement check (placements laid out in the scene).
void ValidateLevelTables(const PushelLevelModel& levels, const PushelTargetDataModel& targets,
                         const PushelGameModeModel& modes, int placementCount);
