#pragma once
// Whether the pointer is over an interface object, for an engine's current event system.

#include <vector>

#include "platform/ui/PointerEvents.h"

namespace platform {
class Engine;
}

namespace UI {

class UIPointerUtil {
public:
    // False without an event system in `engine`, else whether anything is under its pointer.
    static bool IsPointerOverUIObject(const platform::Engine& engine);
    // The interface objects under the engine's pointer position, front to back; empty without an
    // event system in `engine`.
    static std::vector<platform::RaycastResult> GetPointerOverUIObjects(const platform::Engine& engine);
};

}  // namespace UI
