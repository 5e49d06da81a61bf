/*
 * Builds a pointer event at the current mouse position and has the engine's event system raycast
 * it into a list. The yes-or-no query only tests that list for emptiness, so it costs a full
 * raycast too.
 */
#include "kit/buttons/UIPointerUtil.h"

#include "platform/input/InputSystem.h"
#include "platform/ui/EventSystem.h"

namespace UI {

std::vector<platform::RaycastResult> UIPointerUtil::GetPointerOverUIObjects(const platform::Engine& engine) {
    std::vector<platform::RaycastResult> results;
    platform::EventSystem* eventSystem = platform::EventSystem::Current(engine);
    if (eventSystem == nullptr)
        return results;
    platform::PointerEventData eventData;
    const platform::Vector3 pointer = platform::Input::MousePosition(engine);
    eventData.position = {pointer.x, pointer.y};
    eventSystem->RaycastAll(eventData, results);
    return results;
}

bool UIPointerUtil::IsPointerOverUIObject(const platform::Engine& engine) {
    return !GetPointerOverUIObjects(engine).empty();
}

}  // namespace UI
