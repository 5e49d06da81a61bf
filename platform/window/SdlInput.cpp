/*
 * Translates one SDL event at a time into calls that queue input. Keys go through ToKeyCode, while
 * mouse and finger positions go through two separate conversions, because SDL reports the first in
 * window units and the second as fractions of the window. Nothing is remembered between calls, so
 * the caller must pass the current drawable size and scale with each event.
 */
#include "platform/window/SdlInput.h"

#include <SDL.h>

#include "platform/input/InputSystem.h"

namespace platform {

namespace {

KeyCode ToKeyCode(SDL_Keycode k) {
    if (k == SDLK_AC_BACK)
        return KeyCode::Escape;
    // The cast relies on KeyCode giving letters and digits the same values as SDL.
    if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9))
        return static_cast<KeyCode>(k);
    switch (k) {
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_RETURN:
        // Both Enter keys report as Return, so releasing either one queues a release of Return.
        case SDLK_KP_ENTER:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_AT:
            return KeyCode::At;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        default:
            break;
    }
    // Relies on the function keys being consecutive in both enumerations: SDLK_F3 is 2 past
    // SDLK_F1 and becomes KeyCode::F1 + 2.
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    // The caller queues nothing for a key that maps to None.
    return KeyCode::None;
}

}  // namespace

void FeedSdlEvent(const SDL_Event& e, InputSystem& input, float pixelsPerPoint, int drawableWidth,
                  int drawableHeight) {
    // With 2 pixels per point and a drawable height of 1200, a window y of 100 becomes 1200 - 200
    // = 1000.
    auto mouse = [&](int x, int y) {
        return Vector2(static_cast<float>(x) * pixelsPerPoint,
                       static_cast<float>(drawableHeight) - static_cast<float>(y) * pixelsPerPoint);
    };
    // Finger coordinates run from 0 to 1 with y downwards, so y = 0.25 on a height of 1200 becomes
    // 900.
    auto finger = [&](float x, float y) {
        return Vector2(x * static_cast<float>(drawableWidth),
                       (1.0f - y) * static_cast<float>(drawableHeight));
    };
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // A held key sends repeated key-down events; only the first is queued.
            if (e.key.repeat != 0)
                break;
            // The symbol follows the user's keyboard layout, unlike a scancode, which names the
            // physical key.
            KeyCode k = ToKeyCode(e.key.keysym.sym);
            if (k != KeyCode::None)
                input.QueueKey(k, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_TEXTINPUT: {
            std::string text(e.text.text);
            input.QueueText(text);
            // '@' is typed with a modifier on most layouts; count it as its key going down and up.
            if (text.find('@') != std::string::npos) {
                // Text input has no release event of its own, so the release is queued at once.
                input.QueueKey(KeyCode::At, true);
                input.QueueKey(KeyCode::At, false);
            }
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID)
                break;
            input.QueueMouseMove(mouse(e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID)
                break;
            // Buttons are numbered 0 left, 1 right and 2 middle, whereas SDL counts the middle one
            // before the right. Further buttons give -1 and are dropped.
            int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                         : e.button.button == SDL_BUTTON_RIGHT  ? 1
                         : e.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                : -1;
            if (button >= 0)
                input.QueueMouseButton(button, e.type == SDL_MOUSEBUTTONDOWN, mouse(e.button.x, e.button.y));
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
            // Finger ids are passed on as SDL gives them.
            input.QueueTouch(e.tfinger.fingerId, e.type == SDL_FINGERDOWN, finger(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION:
            input.QueueTouchMove(e.tfinger.fingerId, finger(e.tfinger.x, e.tfinger.y));
            break;
        default:
            break;
    }
}

}  // namespace platform
