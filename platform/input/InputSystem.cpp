/*
 * Turns queued input events into a per-frame snapshot of keys, text, mouse buttons and touches.
 * Sources fill the queue between frames; at the Input stage Update clears last frame's edges,
 * replays the queue in order, works out movement and rebuilds the pointer list before raising the
 * events. The getters read that snapshot, so their answers hold until the next Update. The input
 * systems of one engine share a registry, and the free functions in Input ask the last system in
 * it. There is no locking, so queueing and updating belong on one thread.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>

#include "platform/scene/Engine.h"

namespace platform {

// The engine's input systems, newest last, and the event raised after any of them updates.
struct InputSystemRegistry {
    // Plain pointers, not owned: the constructor adds a system and the destructor takes it out.
    std::vector<InputSystem*> systems;
    Event<const InputSystem&> anyUpdated;
};

namespace {
// The engine's share of its registry, made with its first input system or listener.
struct InputRegistryService {
    explicit InputRegistryService(Engine&) {}
    std::shared_ptr<InputSystemRegistry> registry = std::make_shared<InputSystemRegistry>();
};
}  // namespace

InputSystem::InputSystem(Engine& engine)
    : _engine(&engine), _registry(engine.GetOrAddService<InputRegistryService>().registry) {
    // Buttons 0, 1 and 2 get ids -1, -2 and -3; being negative, they cannot collide with touch
    // ids, which count up from 0.
    for (int i = 0; i < 3; ++i)
        _mouse[i].id = -1 - i;
    _stageConnection = engine.Stage(FrameStage::Input).Connect([this] { Update(); });
    _registry->systems.push_back(this);
}

InputSystem::~InputSystem() {
    // Erasing by value works at any position, so systems may be destroyed in any order. If the
    // newest goes, the one before it becomes current again.
    std::erase(_registry->systems, this);
}

InputSystem* InputSystem::Current(const Engine& engine) {
    // Asking before any input system or listener exists gives null; the lookup does not make a
    // registry.
    const auto* service = engine.FindService<InputRegistryService>();
    if (service == nullptr)
        return nullptr;
    const auto& systems = service->registry->systems;
    return systems.empty() ? nullptr : systems.back();
}

InputSystem* InputSystem::Current() {
    const Engine* engine = Engine::Current();
    return engine != nullptr ? Current(*engine) : nullptr;
}

Sink<const InputSystem&> InputSystem::AnyUpdated(Engine& engine) {
    // Makes the registry when needed, so a listener can connect before the first input system
    // exists.
    return engine.GetOrAddService<InputRegistryService>().registry->anyUpdated;
}

void InputSystem::QueueKey(KeyCode key, bool down) {
    Queued q;
    q.kind = Queued::Key;
    q.key = key;
    q.down = down;
    _queue.push_back(std::move(q));
}

void InputSystem::QueueText(const std::string& utf8) {
    Queued q;
    q.kind = Queued::Text;
    q.text = utf8;
    _queue.push_back(std::move(q));
}

void InputSystem::QueueMouseMove(const Vector2& position) {
    Queued q;
    q.kind = Queued::MouseMove;
    q.position = position;
    _queue.push_back(std::move(q));
}

void InputSystem::QueueMouseButton(int button, bool down, const Vector2& position) {
    // Update indexes `_mouse` with this number, so an event for any other button is dropped here,
    // its position included.
    if (button < 0 || button > 2)
        return;
    Queued q;
    q.kind = Queued::MouseButton;
    q.button = button;
    q.down = down;
    q.position = position;
    _queue.push_back(std::move(q));
}

void InputSystem::QueueTouch(std::int64_t finger, bool down, const Vector2& position) {
    Queued q;
    q.kind = down ? Queued::TouchDown : Queued::TouchUp;
    q.finger = finger;
    q.position = position;
    _queue.push_back(std::move(q));
}

void InputSystem::QueueTouchMove(std::int64_t finger, const Vector2& position) {
    Queued q;
    q.kind = Queued::TouchMove;
    q.finger = finger;
    q.position = position;
    _queue.push_back(std::move(q));
}

void InputSystem::Update() {
    // Edges, text and ended touches last one frame; held keys, held buttons and live touches carry
    // over.
    _down.clear();
    _up.clear();
    _text.clear();
    _endedTouches.clear();
    for (auto& m : _mouse) {
        m.pressedThisFrame = m.releasedThisFrame = false;
        m.delta = Vector2(0.0f);
    }
    for (auto& [finger, t] : _touches) {
        t.state.pressedThisFrame = false;
        t.state.delta = Vector2(0.0f);
    }
    // Positions before the queue is applied are the base for this frame's deltas. The three mouse
    // entries share one position, so the first speaks for all.
    const Vector2 mouseStart = _mouse[0].position;
    std::map<std::int64_t, Vector2> touchStart;
    for (auto& [finger, t] : _touches)
        touchStart[finger] = t.state.position;

    std::vector<Queued> queue;
    // Swapping empties the member before the events are raised below, so whatever a listener
    // queues waits for the next Update.
    queue.swap(_queue);
    for (const Queued& q : queue) {
        switch (q.kind) {
            case Queued::Key:
                if (q.down) {
                    // Only a change of state makes an edge: a repeated down for a held key inserts
                    // nothing, and an up for a key that is not held is ignored. Down then up in
                    // one queue leaves the key in both `_down` and `_up`, but not in `_held`.
                    if (_held.insert(q.key).second)
                        _down.insert(q.key);
                } else if (_held.erase(q.key) != 0) {
                    _up.insert(q.key);
                }
                break;
            case Queued::Text:
                _text += q.text;
                break;
            case Queued::MouseMove:
                _mousePresent = true;
                for (auto& m : _mouse)
                    m.position = q.position;
                break;
            case Queued::MouseButton: {
                _mousePresent = true;
                for (auto& m : _mouse)
                    m.position = q.position;
                PointerState& m = _mouse[q.button];
                // The flags are set but not cleared while the queue runs, so a click within one
                // frame ends with both edges set and `held` false.
                if (q.down && !m.held) {
                    m.held = true;
                    m.pressedThisFrame = true;
                } else if (!q.down && m.held) {
                    m.held = false;
                    m.releasedThisFrame = true;
                }
                break;
            }
            case Queued::TouchDown: {
                // A second down for a finger already tracked is ignored, so the touch keeps its id
                // and state.
                if (_touches.count(q.finger) != 0)
                    break;
                int id = 0;
                // Tries ids from 0 upwards until no live touch has the number: with 0 and 2 taken,
                // the new touch gets 1. The break leaves before `++id`, which would step past the
                // free id just found.
                for (bool taken = true; taken; ++id) {
                    taken = std::any_of(_touches.begin(), _touches.end(),
                                        [&](const auto& kv) { return kv.second.id == id; });
                    if (!taken)
                        break;
                }
                Touch t;
                t.id = id;
                t.state.id = id;
                t.state.isTouch = true;
                t.state.position = q.position;
                t.state.held = true;
                t.state.pressedThisFrame = true;
                _touches[q.finger] = t;
                // A new touch has no position from before the queue, so its delta counts from
                // where it landed. This also replaces the old start when a finger lifts and lands
                // again in one queue.
                touchStart[q.finger] = q.position;
                break;
            }
            case Queued::TouchMove: {
                auto it = _touches.find(q.finger);
                if (it != _touches.end())
                    it->second.state.position = q.position;
                break;
            }
            case Queued::TouchUp: {
                auto it = _touches.find(q.finger);
                if (it == _touches.end())
                    break;
                // The copy keeps `pressedThisFrame`, so a tap that begins and ends in one queue is
                // listed with both flags. Its delta is set here because the loop after the queue
                // visits live touches only.
                PointerState ended = it->second.state;
                ended.position = q.position;
                ended.delta = q.position - touchStart[q.finger];
                ended.held = false;
                ended.releasedThisFrame = true;
                _endedTouches.push_back(ended);
                _touches.erase(it);
                break;
            }
        }
    }
    // Deltas are net movement over the whole queue: from x = 10 to 30 and back to 15 gives 5.
    for (auto& m : _mouse)
        m.delta = m.position - mouseStart;
    for (auto& [finger, t] : _touches)
        t.state.delta = t.state.position - touchStart[finger];

    _pointers.clear();
    for (const auto& m : _mouse)
        if (m.held || m.pressedThisFrame || m.releasedThisFrame)
            _pointers.push_back(m);
    std::vector<PointerState> touches = _endedTouches;
    for (const auto& [finger, t] : _touches)
        touches.push_back(t.state);
    // An id freed in this queue can go to a new touch in the same queue. The ended touch then
    // sorts first, so a reader meets the release of id 0 before its new press.
    std::sort(touches.begin(), touches.end(), [](const PointerState& a, const PointerState& b) {
        return a.id != b.id ? a.id < b.id : a.releasedThisFrame > b.releasedThisFrame;
    });
    _pointers.insert(_pointers.end(), touches.begin(), touches.end());
    // Raised once the pointer list is complete; this system's own listeners run before the
    // engine-wide ones.
    _updated.Raise();
    _registry->anyUpdated.Raise(*this);
}

bool InputSystem::GetMouseButton(int button) const {
    if (button < 0 || button > 2)
        return false;
    if (button == 0 && !_touches.empty())
        return true;
    return _mouse[button].held;
}

bool InputSystem::GetMouseButtonDown(int button) const {
    if (button < 0 || button > 2)
        return false;
    if (_mouse[button].pressedThisFrame)
        return true;
    // Each landing finger counts as a press of button 0, even while others are already held.
    return button == 0 && std::any_of(_touches.begin(), _touches.end(),
                                      [](const auto& kv) { return kv.second.state.pressedThisFrame; });
}

bool InputSystem::GetMouseButtonUp(int button) const {
    if (button < 0 || button > 2)
        return false;
    if (_mouse[button].releasedThisFrame)
        return true;
    // The release belongs to the last finger: if one of two lifts, this is false and
    // GetMouseButton(0) stays true.
    return button == 0 && !_endedTouches.empty() && _touches.empty();
}

Vector2 InputSystem::PointerPosition() const {
    if (!_touches.empty()) {
        // The map is ordered by the source's finger number, not by id, so all touches have to be
        // compared.
        const Touch* lowest = nullptr;
        for (const auto& [finger, t] : _touches)
            if (lowest == nullptr || t.id < lowest->id)
                lowest = &t;
        return lowest->state.position;
    }
    // In the frame the last touch lifts, this gives the place where it ended, matching the
    // button-up reported then; a frame later the mouse position counts again. If several lifted
    // together, the first in queue order is used.
    if (!_endedTouches.empty() && !_mouse[0].held)
        return _endedTouches.front().position;
    return _mouse[0].position;
}

int InputSystem::TouchCount() const {
    return static_cast<int>(_touches.size());
}

namespace Input {
namespace {
// A null engine and an engine without an input system both give null, which the helpers below turn
// into false, zero or empty text.
const InputSystem* Of(const Engine* engine) {
    return engine != nullptr ? InputSystem::Current(*engine) : nullptr;
}
// The member pointer chooses which key query runs, so the null check is written once for all
// three.
bool Key(const Engine* engine, bool (InputSystem::*query)(KeyCode) const, KeyCode key) {
    const InputSystem* s = Of(engine);
    return s != nullptr && (s->*query)(key);
}
bool Button(const Engine* engine, bool (InputSystem::*query)(int) const, int button) {
    const InputSystem* s = Of(engine);
    return s != nullptr && (s->*query)(button);
}
Vector3 Position(const Engine* engine) {
    const InputSystem* s = Of(engine);
    if (s == nullptr)
        return Vector3(0.0f);
    Vector2 p = s->PointerPosition();
    return {p.x, p.y, 0.0f};
}
// Returns a copy, so the caller's text survives the next Update, which clears the system's own
// string.
std::string Typed(const Engine* engine) {
    const InputSystem* s = Of(engine);
    return s != nullptr ? s->InputString() : std::string();
}
int Touches(const Engine* engine) {
    const InputSystem* s = Of(engine);
    return s != nullptr ? s->TouchCount() : 0;
}
}  // namespace

bool GetKey(const Engine& engine, KeyCode key) {
    return Key(&engine, &InputSystem::GetKey, key);
}
bool GetKeyDown(const Engine& engine, KeyCode key) {
    return Key(&engine, &InputSystem::GetKeyDown, key);
}
bool GetKeyUp(const Engine& engine, KeyCode key) {
    return Key(&engine, &InputSystem::GetKeyUp, key);
}
bool GetMouseButton(const Engine& engine, int b) {
    return Button(&engine, &InputSystem::GetMouseButton, b);
}
bool GetMouseButtonDown(const Engine& engine, int b) {
    return Button(&engine, &InputSystem::GetMouseButtonDown, b);
}
bool GetMouseButtonUp(const Engine& engine, int b) {
    return Button(&engine, &InputSystem::GetMouseButtonUp, b);
}
Vector3 MousePosition(const Engine& engine) {
    return Position(&engine);
}
std::string InputString(const Engine& engine) {
    return Typed(&engine);
}
int TouchCount(const Engine& engine) {
    return Touches(&engine);
}

// These overloads look up the current engine at each call, so the answer follows whichever engine
// is current then.
bool GetKey(KeyCode key) {
    return Key(Engine::Current(), &InputSystem::GetKey, key);
}
bool GetKeyDown(KeyCode key) {
    return Key(Engine::Current(), &InputSystem::GetKeyDown, key);
}
bool GetKeyUp(KeyCode key) {
    return Key(Engine::Current(), &InputSystem::GetKeyUp, key);
}
bool GetMouseButton(int b) {
    return Button(Engine::Current(), &InputSystem::GetMouseButton, b);
}
bool GetMouseButtonDown(int b) {
    return Button(Engine::Current(), &InputSystem::GetMouseButtonDown, b);
}
bool GetMouseButtonUp(int b) {
    return Button(Engine::Current(), &InputSystem::GetMouseButtonUp, b);
}
Vector3 MousePosition() {
    return Position(Engine::Current());
}
std::string InputString() {
    return Typed(Engine::Current());
}
}  // namespace Input

}  // namespace platform
