#pragma once
// Which kind of target prize a prize is, from its exact run-time class (a class derived from a
// listed one does not match it).

#include <typeindex>
#include <vector>

#include "data/level/LevelData.h"

namespace ResultCheckers {

class TargetBlockBridge {
public:
    struct TargetBlockTypeData {
        ResultCheckers::TargetBlockType TargetBlockType;
        std::type_index Type;
    };

    // The kind of the first entry for exactly this class, or None.
    static TargetBlockType GetTargetBlockType(const std::type_index& type);
    template <class T>
    static TargetBlockType GetTargetBlockType() {
        return GetTargetBlockType(std::type_index(typeid(T)));
    }
    // Chest for the class MovableChest.
    static const std::vector<TargetBlockTypeData>& MatchData();

private:
    static int IndexOf(const std::type_index& type);
};

}  // namespace ResultCheckers
