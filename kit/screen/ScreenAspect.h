#pragma once
// The screen's shape as the fitting components read it.

#include <optional>

#include "platform/screen/Screen.h"

namespace ScreenFit {

// The aspect of the 9:16 portrait layout the game is made for (width / height).
inline constexpr float kReferenceAspect = 0.5625f;

// Screen width / height, or nothing while either is 0 (a minimised window): the fitting components
// then keep their last values for that frame.
inline std::optional<float> CurrentAspect() {
    const int w = platform::Screen::Width();
    const int h = platform::Screen::Height();
    if (w == 0 || h == 0)
        return std::nullopt;
    return static_cast<float>(w) / static_cast<float>(h);
}

}  // namespace ScreenFit
