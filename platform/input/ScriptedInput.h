#pragma once
// A headless input source: tests queue what the player does, then step the engine. Everything
// queued before a frame is seen by that frame's input stage.

#include <string>

#include "platform/input/InputSystem.h"

namespace platform {

class ScriptedInput {
public:
    explicit ScriptedInput(InputSystem& input) : _input(input) {}

    void KeyDown(KeyCode key) { _input.QueueKey(key, true); }
    void KeyUp(KeyCode key) { _input.QueueKey(key, false); }
    // Down and up within the next frame.
    void TapKey(KeyCode key) {
        KeyDown(key);
        KeyUp(key);
    }
    void Type(const std::string& utf8) { _input.QueueText(utf8); }

    // The primary mouse button (pointer id -1).
    void MouseDown(const Vector2& p) { _input.QueueMouseButton(0, true, p); }
    void MouseMove(const Vector2& p) { _input.QueueMouseMove(p); }
    void MouseUp(const Vector2& p) { _input.QueueMouseButton(0, false, p); }
    void Click(const Vector2& p) {
        MouseDown(p);
        MouseUp(p);
    }

    // A finger; `finger` names it across calls.
    void TouchDown(int finger, const Vector2& p) { _input.QueueTouch(finger, true, p); }
    void TouchMove(int finger, const Vector2& p) { _input.QueueTouchMove(finger, p); }
    void TouchUp(int finger, const Vector2& p) { _input.QueueTouch(finger, false, p); }

private:
    InputSystem& _input;
};

}  // namespace platform
