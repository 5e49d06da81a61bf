/*
 * Serves the level, mode and target records and checks them against each other before play. Levels
 * past the last authored one are picks from a seeded random sequence, so the same index gives the
 * same level whatever was asked before. To avoid walking that sequence from its start each time,
 * the level model resumes from the nearest earlier position it knows. The validation throws an
 * AuthoringError at the first bad record.
 */
#include "data/level/LevelModels.h"

#include <algorithm>

namespace {

bool ByIndex(const LevelSequencePosition& position, int index) {
    return position.index < index;
}

// The last of `positions` (sorted by index) at or before `index`, if any.
const LevelSequencePosition* LastAtOrBefore(std::span<const LevelSequencePosition> positions, int index) {
    // upper_bound finds the first position past `index`, so the one before it is the answer. With
    // positions at 10, 20 and 30, index 25 gives 20, index 20 gives 20 itself, and index 5 gives
    // null.
    auto it = std::upper_bound(positions.begin(), positions.end(), index,
                               [](int i, const LevelSequencePosition& p) { return i < p.index; });
    return it == positions.begin() ? nullptr : &*(it - 1);
}

}  // namespace

// The built-in positions hold states of the default stream, so they serve only when neither
// argument is given; a custom stream without positions of its own gets none. `_known` must be
// declared before `_seedRandom`, since members are initialized in declaration order and `stream`
// has to be tested before it is moved away.
PushelLevelModel::PushelLevelModel(std::unique_ptr<ILevelRandomStream> stream, KnownPositions known)
    : TableModel("PushelLevelData/Level_{0:D2}"),
      _known(stream || known ? known : &KnownLevelSequencePositions),
      _seedRandom(stream ? std::move(stream) : std::make_unique<SeedRandomLevelStream>()) {}

void PushelLevelModel::LoadData(int dataMode) {
    TableModel::LoadData(dataMode);
    // Positions depend on the number of authored levels, so those found for the previous table
    // must not outlive it.
    _remembered.clear();
    _last.reset();
}

std::optional<PushelLevelData> PushelLevelModel::Get(int index) {
    if (!_table || index < 0 || _table->list.empty())
        return std::nullopt;
    if (index < DataLength())
        return _table->list[static_cast<std::size_t>(index)];
    // With 30 authored levels, index 29 is the last record read directly and 30 the first drawn
    // one.
    return GetOverLevel(index);
}

PushelLevelData PushelLevelModel::Require(int index) {
    // A negative index counts as level 0, so this throws only when there is no level at all.
    std::optional<PushelLevelData> level = Get(std::max(index, 0));
    if (!level)
        ThrowMissing(std::max(index, 0));
    return *level;
}

PushelLevelData PushelLevelModel::GetOverLevel(int index) {
    const auto& list = _table->list;
    const int count = DataLength();
    if (count < 2)
        return list[0];
    LevelSequencePosition start = StartFor(index);
    // When the start already stands at `index` its pick is the answer and the stream stays
    // untouched. Otherwise the stream must first be put back to the state of that start, as an
    // earlier call may have left it elsewhere.
    if (start.index < index) {
        _seedRandom->SetState(start.state);
        start = WalkLevelSequence(*_seedRandom, count, start, index,
                                  [this](const LevelSequencePosition& p) { Remember(p); });
    }
    // Makes repeated and rising requests cheap: after level 500, level 501 takes a single step.
    _last = start;
    return list.at(static_cast<std::size_t>(start.pick));
}

// Picks the greatest index that is not past the requested one, since the stream can only be walked
// forward. With candidates at 100, 140 and 180, a request for 150 starts from 140. The result is a
// copy because Remember may insert into `_remembered` during the walk and move its elements.
LevelSequencePosition PushelLevelModel::StartFor(int index) {
    const LevelSequencePosition* best = nullptr;
    auto consider = [&](const LevelSequencePosition* p) {
        if (p != nullptr && p->index <= index && (best == nullptr || p->index > best->index))
            best = p;
    };
    if (_known)
        consider(LastAtOrBefore(_known(DataLength()), index));
    consider(LastAtOrBefore(_remembered, index));
    consider(_last ? &*_last : nullptr);
    if (best != nullptr)
        return *best;
    // The start: the stream freshly seeded, the last authored level as the pick before the first.
    ClearRandom();
    // With 30 authored levels this is index 29 with pick 29, so the first step of the walk yields
    // level 30.
    return {_seedRandom->GetState(), DataLength() - 1, DataLength() - 1};
}

// Keeps the list sorted and free of duplicates, as the binary searches over it require.
void PushelLevelModel::Remember(const LevelSequencePosition& position) {
    auto it = std::lower_bound(_remembered.begin(), _remembered.end(), position.index, ByIndex);
    if (it == _remembered.end() || it->index != position.index)
        _remembered.insert(it, position);
}

PushelGameModeData PushelGameModeModel::Require(int index) const {
    if (auto record = Get(index))
        return *record;
    ThrowMissing(index);
}

ResultCheckers::TargetData PushelTargetDataModel::Require(int index) const {
    if (auto record = Get(index))
        return *record;
    ThrowMissing(index);
}

namespace {

// Refuses a record field whose value no game can play.
void CheckPlayable(bool playable, const std::string& table, std::size_t record, const char* field, int value,
                   const char* allowed) {
    // A Count of -1 in record 2 reads: record 2 has Count -1, but it must be 0 or more.
    if (!playable)
        throw AuthoringError("authored data: record " + std::to_string(record) + " of \"" + table +
                             "\" has " + field + " " + std::to_string(value) + ", but it must be " + allowed);
}

}  // namespace

void ValidateLevelTables(const PushelLevelModel& levels, const PushelTargetDataModel& targets,
                         const PushelGameModeModel& modes, int placementCount, const PrizeKindTable& kinds) {
    ValidateLevelTables(levels, targets, modes, PlacementLists{placementCount, nullptr}, kinds);
}

void ValidateLevelTables(const PushelLevelModel& levels, const PushelTargetDataModel& targets,
                         const PushelGameModeModel& modes, const PlacementLists& placements,
                         const PrizeKindTable& kinds) {
    const std::string& levelTable = levels.TableName();
    if (levels.DataLength() == 0)
        throw AuthoringError("authored data: table \"" + levelTable + "\" holds no level");
    auto check = [&](int level, const char* field, int value, int count, const std::string& table) {
        if (value < 0 || value >= count)
            throw AuthoringError("authored data: level " + std::to_string(level) + " of \"" + levelTable +
                                 "\" has " + field + " " + std::to_string(value) + ", but \"" + table +
                                 "\" has " + std::to_string(count) + " records");
    };
    // Authored records only: the levels past the last are drawn from them.
    for (int i = 0; i < levels.DataLength(); ++i) {
        PushelLevelData level = *levels.Authored(i);
        check(i, "targetDataIndex", level.targetDataIndex, targets.DataLength(), targets.TableName());
        check(i, "gameModeDataIndex", level.gameModeDataIndex, modes.DataLength(), modes.TableName());
        // A negative count turns off the placement checks; the target and mode indices above are
        // still checked.
        if (placements.count < 0)
            continue;
        check(i, "positionDataIndex", level.positionDataIndex, placements.count, placements.name);
        // Asked only after the range check has passed, so `hasList` never gets an index outside
        // the lists.
        if (placements.hasList && !placements.hasList(level.positionDataIndex))
            throw AuthoringError("authored data: level " + std::to_string(i) + " of \"" + levelTable +
                                 "\" has positionDataIndex " + std::to_string(level.positionDataIndex) +
                                 ", but list " + std::to_string(level.positionDataIndex) + " of \"" +
                                 placements.name + "\" is null");
    }
    using ResultCheckers::TargetType;
    // Kept in a local for the whole loop, because the checks below take a bare pointer into it.
    const std::string acceptedKinds = kinds.AcceptedText();
    const auto targetRecords = targets.Records();
    // Goes through every target record, including those that no level refers to.
    for (std::size_t i = 0; i < targetRecords.size(); ++i) {
        const ResultCheckers::TargetData& t = targetRecords[i];
        CheckPlayable(t.TargetType == TargetType::Get, targets.TableName(), i, "TargetType",
                      static_cast<int>(t.TargetType), "0 (Get)");
        CheckPlayable(kinds.Find(t.CountTargetBlockType) != nullptr, targets.TableName(), i,
                      "CountTargetBlockType", static_cast<int>(t.CountTargetBlockType),
                      acceptedKinds.c_str());
        CheckPlayable(t.Count >= 0, targets.TableName(), i, "Count", t.Count, "0 or more");
    }
    const auto modeRecords = modes.Records();
    for (std::size_t i = 0; i < modeRecords.size(); ++i) {
        const ModeType m = modeRecords[i].modeType;
        // The enum has a fixed underlying type and can hold numbers without a name, so each
        // accepted value is compared explicitly.
        CheckPlayable(m == ModeType::NoRefillTarget || m == ModeType::RefillTargetAlways ||
                          m == ModeType::RefillTargetOnGet,
                      modes.TableName(), i, "modeType", static_cast<int>(m),
                      "0 (NoRefillTarget), 1 (RefillTargetAlways) or 2 (RefillTargetOnGet)");
    }
}
