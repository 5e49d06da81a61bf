#pragma once
// Whether the pointer is over an interface object, for the current event system.

#include <vector>

#include "platform/ui/PointerEvents.h"

namespace UI {

class UIPointerUtil {
public:
    // False without a current event system, else whether anything is under the pointer.
    static bool IsPointerOverUIObject();
    // The interface objects under the current pointer position, front to back; empty without a
    // current event system.
    static std::vector<platform::RaycastResult> GetPointerOverUIObjects();
};

}  // namespace UI
