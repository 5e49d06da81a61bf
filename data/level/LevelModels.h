#pragma once
// The loaders of the level, game-mode and target tables. Levels past the last authored one are
// picked from the authored ones by a fixed-seed sequence that never repeats a level twice in a row.

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/level/LevelSequence.h"
#include "data/level/PrizeKinds.h"
#include "data/level/TableModel.h"

class PushelLevelModel : public TableModel<PushelLevelList> {
public:
    static constexpr int RandomSeed = kLevelSequenceSeed;
    // Positions of the sequence known ahead, by level count (see KnownLevelSequencePositions).
    using KnownPositions = std::span<const LevelSequencePosition> (*)(int count);

    // `stream` null: the engine generator (a SeedRandom) with the positions known ahead for it.
    // Another stream walks with `known` (none: only the positions it remembers itself).
    explicit PushelLevelModel(std::unique_ptr<ILevelRandomStream> stream = nullptr,
                              KnownPositions known = nullptr);

    // As TableModel::LoadData; the remembered positions go with the old table.
    void LoadData(int dataMode);

    // The record of a level: authored ones by index, later ones from the sequence. None for a
    // negative index or an empty table. A level past the last starts its walk from the nearest
    // position before it that is known or remembered (the last level asked for among them), so any
    // int index costs at most kLevelSequenceSpacing levels of walking once positions are known.
    std::optional<PushelLevelData> Get(int index);
    // Get, with a negative index read as 0; an empty table throws AuthoringError.
    PushelLevelData Require(int index);
    // An authored record by index, none outside the table (no sequence).
    std::optional<PushelLevelData> Authored(int index) const { return RecordAt(index); }

private:
    PushelLevelData GetOverLevel(int index);
    void ClearRandom() { _seedRandom->setSeed(RandomSeed); }
    // The known or remembered position nearest before `index`, or the start of the sequence.
    LevelSequencePosition StartFor(int index);
    void Remember(const LevelSequencePosition& position);

    KnownPositions _known;  // before _seedRandom: it is chosen by the stream given
    std::unique_ptr<ILevelRandomStream> _seedRandom;
    // Positions passed on earlier walks, by index, and the last one a walk ended at.
    std::vector<LevelSequencePosition> _remembered;
    std::optional<LevelSequencePosition> _last;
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

// The placement lists that levels name, as the table check sees them.
struct PlacementLists {
    // Lists in the source; < 0 skips the placement checks.
    int count = -1;
    // Whether the source holds a list at `index` (0 <= index < count): a JSON null in the table
    // holds none. Left empty, every index below count holds one.
    std::function<bool(int index)> hasList;
    // The source as messages name it.
    std::string name = "the placement source";
};

// Checks authored tables against each other once they are loaded: the level table is not empty,
// every level's target, mode and placement list exists (a list of no placements is an empty
// board), and every target and mode record holds values a game can play (a known TargetType and
// modeType, a CountTargetBlockType that `kinds` counts, a Count of 0 or more). Throws AuthoringError
// naming the table and the record of the first fault.
void ValidateLevelTables(const PushelLevelModel& levels, const PushelTargetDataModel& targets,
                         const PushelGameModeModel& modes, const PlacementLists& placements,
                         const PrizeKindTable& kinds);
// The same with only the number of placement lists known (< 0 skips the placement checks).
void ValidateLevelTables(const PushelLevelModel& levels, const PushelTargetDataModel& targets,
                         const PushelGameModeModel& modes, int placementCount, const PrizeKindTable& kinds);
