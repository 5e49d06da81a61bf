#pragma once
// The records of the level, game-mode and target tables, as authored in their JSON resources.

#include <cstdint>
#include <vector>

enum class ModeType : std::int32_t { NoRefillTarget = 0, RefillTargetAlways = 1, RefillTargetOnGet = 2 };

struct PushelLevelData {
    std::int32_t positionDataIndex = 0;  // placement list in the placement source
    std::int32_t targetDataIndex = 0;
    std::int32_t gameModeDataIndex = 0;

    bool operator==(const PushelLevelData&) const = default;
};

struct PushelGameModeData {
    ModeType modeType = ModeType::NoRefillTarget;

    bool operator==(const PushelGameModeData&) const = default;
};

namespace ResultCheckers {

enum class TargetType : std::int32_t { Get = 0 };
enum class TargetBlockType : std::int32_t { None = 0, Chest = 1 };

struct TargetData {
    ResultCheckers::TargetType TargetType = TargetType::Get;
    std::int32_t Count = 0;  // counted prizes to collect to win
    // Also lost once as many counted prizes are lost as stood on the board at the start.
    bool TargetBlockOnlyFirstSet = false;
    TargetBlockType CountTargetBlockType = TargetBlockType::None;  // which prizes count

    bool operator==(const TargetData&) const = default;
};

}  // namespace ResultCheckers

struct PushelLevelList {
    using Record = PushelLevelData;
    std::vector<PushelLevelData> list;
};

struct PushelModeList {
    using Record = PushelGameModeData;
    std::vector<PushelGameModeData> list;
};

struct PushelTargetDataList {
    using Record = ResultCheckers::TargetData;
    std::vector<ResultCheckers::TargetData> list;
};
