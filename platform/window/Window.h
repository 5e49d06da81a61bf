#pragma once
// The game window: SDL2 with an OpenGL 3.3 core context, portrait 720 x 1280 by default and
// resizable. It feeds the input system from SDL's events, runs the engine's frame loop on the real
// clock and draws every frame. Works on a desktop and under Xvfb; SDL's offscreen driver only when it is
// chosen with SDL_VIDEODRIVER (without a display, and without that choice, no window opens).

#include <memory>
#include <string>

namespace platform {

class Engine;

struct WindowOptions {
    std::string title = "Coin Pushel";
    int width = 720;
    int height = 1280;
    bool resizable = true;
    bool vsync = true;
    // Stops after this many frames when not negative (for looking at the game from scripts).
    int maxFrames = -1;
    // Written from the last frame drawn, when not empty; a screenshot not written whole makes the run
    // end with exit code 1.
    std::string screenshotPath;
};

// The window on its own, for a loop of the caller's (the frame benchmark): open, then per frame
// pump its events into the input system, draw the engine and present.
class GameWindow {
public:
    GameWindow();
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // False, with an error line, when no window or no OpenGL 3.3 context can be made, or when SDL could
    // start only a driver that shows nothing and nobody chose it.
    bool Open(Engine& engine, const WindowOptions& options);
    // Feeds SDL's events to the input system and the overlay; false once the window was closed.
    bool PumpEvents();
    // Draws the engine's cameras, interface and the overlay into the window's back buffer.
    void Draw();
    // Shows the back buffer.
    void Present();
    // Waits until the frame has been drawn (for timing it).
    void Finish();
    bool SaveScreenshot(const std::string& path);
    int Width() const;
    int Height() const;

    struct Impl;

private:
    std::unique_ptr<Impl> _impl;
};

// Opens the window and runs the engine until the window is closed (exit code 0) or the engine is
// asked to quit (its exit code). Returns 1 with an error line when no window can be opened or the
// screenshot cannot be written.
int RunWindowed(Engine& engine, const WindowOptions& options = {});

}  // namespace platform
