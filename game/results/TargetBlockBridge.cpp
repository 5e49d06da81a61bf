/*
 * Looks a prize class up in a small table of exact types. MovableChest is found at index 0 and
 * gives Chest; an unlisted class gives -1 and so None.
 */
#include "game/results/TargetBlockBridge.h"

#include "prizes/MovableChest.h"

namespace ResultCheckers {

const std::vector<TargetBlockBridge::TargetBlockTypeData>& TargetBlockBridge::MatchData() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<TargetBlockTypeData> matchData{
        {TargetBlockType::Chest, std::type_index(typeid(MovableChest))}};
    return matchData;
}

int TargetBlockBridge::IndexOf(const std::type_index& type) {
    const auto& data = MatchData();
    for (std::size_t i = 0; i < data.size(); ++i)
        if (data[i].Type == type)
            return static_cast<int>(i);
    return -1;
}

TargetBlockType TargetBlockBridge::GetTargetBlockType(const std::type_index& type) {
    const int index = IndexOf(type);
    return index < 0 ? TargetBlockType::None : MatchData()[static_cast<std::size_t>(index)].TargetBlockType;
}

}  // namespace ResultCheckers
