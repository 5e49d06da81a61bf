#include "data/level/LevelModels.h"

#include <algorithm>

namespace {

class SeedRandomStream : public ILevelRandomStream {
public:
    void setSeed(int seed) override { _random.setSeed(seed); }
    int Range(int min, int max) override { return _random.Range(min, max); }

private:
    SeedRandom _random{SeedRandom::NoInit};
};

}  // namespace

PushelLevelModel::PushelLevelModel(std::unique_ptr<ILevelRandomStream> stream)
    : TableModel("PushelLevelData/Level_{0:D2}"),
      _seedRandom(stream ? std::move(stream) : std::make_unique<SeedRandomStream>()) {}

std::optional<PushelLevelData> PushelLevelModel::Get(int index) {
    if (!_table || index < 0 || _table->list.empty())
        return std::nullopt;
    if (index < DataLength())
        return _table->list[static_cast<std::size_t>(index)];
    return GetOverLevel(index);
}

PushelLevelData PushelLevelModel::Require(int index) {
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
    ClearRandom();
    int prev = count - 1;
    int n = count - 1;
    for (;;) {
        int a = _seedRandom->Range(0, count);
        if (a != prev) {
            ++n;
            if (n >= index)
                return list.at(static_cast<std::size_t>(a));
        }
        prev = a;
    }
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

void ValidateLevelTables(const PushelLevelModel& levels, const PushelTargetDataModel& targets,
                         const PushelGameModeModel& modes, int placementCount) {
    const std::string levelTable = levels.LoadedPath().empty() ? levels.PathTemplate() : levels.LoadedPath();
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
        check(i, "targetDataIndex", level.targetDataIndex, targets.DataLength(), targets.LoadedPath());
        check(i, "gameModeDataIndex", level.gameModeDataIndex, modes.DataLength(), modes.LoadedPath());
        if (placementCount >= 0)
            check(i, "positionDataIndex", level.positionDataIndex, placementCount, "the placement source");
    }
}
