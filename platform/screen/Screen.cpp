/*
 * Keeps one screen size and an optional safe-area override for the whole process, with no locking
 * around them.
 */
#include "platform/screen/Screen.h"

namespace platform {

namespace {
int g_width = 720;
int g_height = 1280;
std::optional<Rect> g_safeArea;
}  // namespace

int Screen::Width() {
    return g_width;
}
int Screen::Height() {
    return g_height;
}

void Screen::SetSize(int width, int height) {
    g_width = width < 0 ? 0 : width;
    g_height = height < 0 ? 0 : height;
}

Rect Screen::SafeArea() {
    if (g_safeArea)
        return *g_safeArea;
    return Rect{0.0f, 0.0f, static_cast<float>(g_width), static_cast<float>(g_height)};
}

// An override is stored as given: it is neither clipped to the screen nor rescaled when SetSize
// changes the size.
void Screen::SetSafeAreaOverride(std::optional<Rect> area) {
    g_safeArea = area;
}

float Screen::Aspect() {
    return g_height == 0 ? 0.0f : static_cast<float>(g_width) / static_cast<float>(g_height);
}

}  // namespace platform
