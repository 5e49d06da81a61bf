#pragma once
// The event system: each frame, after input, it finds the interface objects under every pointer
// and delivers pointer events to the components that handle them.
//
// - Hits: graphics that are raycast targets, on active objects, enabled, not under a group that
//   lets pointers through. Front to back: overlay canvases before camera and world canvases, higher
//   sorting order first, then later in drawing order (depth-first) first.
// - A handler is the first object, from the hit up through its parents, with an enabled component
//   implementing the handler interface; the event goes to every such component on that object.
// - Down goes to the down handler; up goes to that same object wherever the pointer is released;
//   then click goes to the click handler found at the press, only if the release resolves to the
//   same click handler. Up is delivered before click.
// - Enter and exit follow the object under the pointer (the mouse hovers; a touch enters at its
//   down and exits after its up).
// - Pointer ids: primary mouse -1, touches from 0. The right and middle mouse buttons send no
//   interface events. An exception escaping a handler is logged and the frame goes on.

#include <vector>

#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

class Engine;
class InputSystem;
struct PointerState;

class EventSystem : public Component {
public:
    EventSystem() = default;

    // The engine's most recently enabled event system that is still enabled, or null. Without an
    // engine: the current engine's.
    static EventSystem* Current(const Engine& engine);
    static EventSystem* Current();

    // Every interface object under the data's position, front to back.
    void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) const;
    // Whether a pointer is over any interface object.
    bool IsPointerOverGameObject(int pointerId = -1) const;

    GameObject* CurrentSelectedGameObject() const { return _selected.Get(); }
    void SetSelectedGameObject(GameObject* object);

    // Drag starts once a held pointer has moved this many pixels.
    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels) { _dragThreshold = pixels; }

    // Delivers one frame of pointer events from the input system (the input stage does it).
    void Process(const InputSystem& input);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Pointer {
        PointerEventData data;
        bool pressed = false;
    };
    Pointer& PointerFor(int id);
    void ProcessPointer(const PointerState& state, bool hovers);
    void HandleEnterExit(PointerEventData& data, GameObject* newEnter);

    std::vector<Pointer> _pointers;
    Ref<GameObject> _selected;
    float _dragThreshold = 10.0f;
    ScopedConnection _inputConnection;
};

// Delivery helpers, for components that forward events.
namespace ExecuteEvents {
// The first object from `object` up whose enabled components implement T, or null.
template <class T>
GameObject* GetEventHandler(GameObject* object);
// Calls `fn` on every enabled component of `object` implementing T; false when there is none.
template <class T, class F>
bool Execute(GameObject* object, F&& fn);
}  // namespace ExecuteEvents

}  // namespace platform

#include "platform/ui/EventSystem.inl"
