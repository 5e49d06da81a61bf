#pragma once
// The screen: its size in pixels and the safe area, in pixels with the origin at the bottom left and
// y growing upwards. The window backend reports the drawable size; headless the size is 720 x 1280.

#include <optional>

#include "platform/screen/Rect.h"

namespace platform {

class Screen {
public:
    static int Width();
    static int Height();
    // Set by the window when its drawable size changes; tests set it to try other screens.
    static void SetSize(int width, int height);
    // The part of the screen where content is fully visible: the whole screen unless overridden.
    static Rect SafeArea();
    // Overrides the safe area (for notch layouts); nullopt goes back to the whole screen.
    static void SetSafeAreaOverride(std::optional<Rect> area);
    // Width / height as floats; 0 for a zero-height screen.
    static float Aspect();
};

}  // namespace platform
