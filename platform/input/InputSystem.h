#pragma once
// Keys, pointers and typed text, sampled once per frame at the engine's input stage.
//
// Sources (the SDL window, or tests through ScriptedInput) queue events; at the input stage the
// queue is applied, so "went down this frame" means: since the previous frame's input stage. A
// press and release within one frame counts as both down and up in that frame.
//
// Pointers: the mouse has id -1 for its left (primary) button, -2 right, -3 middle; touches take the
// lowest free id from 0 while they are held. Positions are screen pixels, origin bottom left, y up.
// "Mouse button 0 held" is also true while any touch is held.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/input/KeyCode.h"

namespace platform {

class Engine;
struct InputSystemRegistry;

struct PointerState {
    int id = -1;
    bool isTouch = false;
    Vector2 position{0.0f};
    Vector2 delta{0.0f};  // moved since the previous frame
    bool held = false;
    bool pressedThisFrame = false;
    bool releasedThisFrame = false;
};

class InputSystem {
public:
    // Installs itself at the engine's input stage and becomes the engine's current input system.
    explicit InputSystem(Engine& engine);
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The engine's most recently created input system still alive; null when none. Without an
    // engine: the current engine's.
    static InputSystem* Current(const Engine& engine);
    static InputSystem* Current();

    // --- Sources queue events ---
    void QueueKey(KeyCode key, bool down);
    void QueueText(const std::string& utf8);
    void QueueMouseMove(const Vector2& position);
    // button 0 left, 1 right, 2 middle.
    void QueueMouseButton(int button, bool down, const Vector2& position);
    // `finger` is the source's own id for the touch; ids need not be small.
    void QueueTouch(std::int64_t finger, bool down, const Vector2& position);
    void QueueTouchMove(std::int64_t finger, const Vector2& position);

    // --- State of this frame ---
    bool GetKey(KeyCode key) const { return _held.count(key) != 0; }
    bool GetKeyDown(KeyCode key) const { return _down.count(key) != 0; }
    bool GetKeyUp(KeyCode key) const { return _up.count(key) != 0; }
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    // The mouse position, or the lowest touch's while a touch is held.
    Vector2 PointerPosition() const;
    // Text typed this frame, UTF-8.
    const std::string& InputString() const { return _text; }
    // Every pointer of this frame: the mouse buttons that are held or changed, then the touches.
    // A pointer released this frame is listed once more with `releasedThisFrame`.
    const std::vector<PointerState>& Pointers() const { return _pointers; }
    // The mouse's primary pointer, listed even when no button is held (for hovering).
    const PointerState& MousePointer() const { return _mouse[0]; }
    bool MousePresent() const { return _mousePresent; }
    int TouchCount() const;

    // Raised at the input stage after the state was updated.
    Sink<> Updated() { return _updated; }
    // Raised after the update of any of the engine's input systems (the interface's event systems
    // listen here, so that they need not outlive the input system or be made after it).
    static Sink<const InputSystem&> AnyUpdated(Engine& engine);
    Engine& GetEngine() const { return *_engine; }

    // Applies the queued events; the engine calls it at its input stage.
    void Update();

private:
    struct Queued {
        enum Kind { Key, Text, MouseMove, MouseButton, TouchDown, TouchUp, TouchMove };
        Kind kind = Key;
        KeyCode key = KeyCode::None;
        bool down = false;
        int button = 0;
        std::int64_t finger = 0;
        Vector2 position{0.0f};
        std::string text;
    };
    struct Touch {
        int id = 0;
        PointerState state;
    };

    Engine* _engine;
    // Shared with the engine, so that an input system that outlives its engine leaves it safely.
    std::shared_ptr<InputSystemRegistry> _registry;
    ScopedConnection _stageConnection;
    std::vector<Queued> _queue;
    std::set<KeyCode> _held, _down, _up;
    std::string _text;
    PointerState _mouse[3];
    bool _mousePresent = false;
    std::map<std::int64_t, Touch> _touches;
    std::vector<PointerState> _endedTouches;
    std::vector<PointerState> _pointers;
    Vector2 _lastMousePosition{0.0f};
    Event<> _updated;
};

// Short-hands for the engine's current input system (the current engine's without an engine);
// without one, nothing is held and positions are zero.
namespace Input {
bool GetKey(const Engine& engine, KeyCode key);
bool GetKeyDown(const Engine& engine, KeyCode key);
bool GetKeyUp(const Engine& engine, KeyCode key);
bool GetMouseButton(const Engine& engine, int button);
bool GetMouseButtonDown(const Engine& engine, int button);
bool GetMouseButtonUp(const Engine& engine, int button);
Vector3 MousePosition(const Engine& engine);
std::string InputString(const Engine& engine);
int TouchCount(const Engine& engine);

bool GetKey(KeyCode key);
bool GetKeyDown(KeyCode key);
bool GetKeyUp(KeyCode key);
bool GetMouseButton(int button);
bool GetMouseButtonDown(int button);
bool GetMouseButtonUp(int button);
Vector3 MousePosition();
std::string InputString();
}  // namespace Input

}  // namespace platform
