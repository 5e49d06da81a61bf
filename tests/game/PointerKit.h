#pragma once
// A scripted player's pointer: it presses, moves and releases over world points as the main camera
// sees them, one engine frame per action, so that every action goes through the tap collider's ray.

#include <stdexcept>

#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace game_test {

class Pointer {
public:
    Pointer(platform::Engine& engine, platform::InputSystem& input) : _engine(engine), _script(input) {}

    // The screen point of a world point, as the main camera sees it.
    static platform::Vector2 ScreenOf(const platform::Vector3& world) {
        const platform::Camera* camera = platform::Camera::Main();
        if (camera == nullptr)
            throw std::logic_error("no main camera");
        const platform::Vector3 screen = camera->WorldToScreenPoint(world);
        return {screen.x, screen.y};
    }
    void Press(const platform::Vector3& world) {
        _script.MouseMove(ScreenOf(world));
        _script.MouseDown(ScreenOf(world));
        _engine.Step();
    }
    void Move(const platform::Vector3& world) {
        _script.MouseMove(ScreenOf(world));
        _engine.Step();
    }
    void Release(const platform::Vector3& world) {
        _script.MouseMove(ScreenOf(world));
        _script.MouseUp(ScreenOf(world));
        _engine.Step();
    }
    // Press at `from`, move to `to` in `steps` frames, release there.
    void Drag(const platform::Vector3& from, const platform::Vector3& to, int steps = 4) {
        Press(from);
        for (int i = 1; i <= steps; ++i)
            Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        Release(to);
    }
    // The screen point at the middle of an overlay interface element.
    static platform::Vector2 ScreenOf(const platform::Component& element) {
        const auto corners = static_cast<platform::RectTransform&>(element.GetTransform()).GetWorldCorners();
        return {(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    }
    // Presses an interface element and lets go of it a frame later: a click.
    void Click(const platform::Component& element) {
        const platform::Vector2 at = ScreenOf(element);
        _script.MouseMove(at);
        _script.MouseDown(at);
        _engine.Step();
        _script.MouseUp(at);
        _engine.Step();
    }
    // Holds the primary button down on an interface element until Release.
    void Hold(const platform::Component& element) {
        const platform::Vector2 at = ScreenOf(element);
        _script.MouseMove(at);
        _script.MouseDown(at);
        _engine.Step();
    }
    void ReleaseScreen(const platform::Vector2& at) {
        _script.MouseUp(at);
        _engine.Step();
    }
    // Press and release on a screen point within one frame.
    void ClickScreen(const platform::Vector2& screen) {
        _script.MouseMove(screen);
        _script.Click(screen);
        _engine.Step();
    }

private:
    platform::Engine& _engine;
    platform::ScriptedInput _script;
};

}  // namespace game_test
