#pragma once
// Drawing without a window or a display: an EGL context on Mesa's surfaceless platform rendering
// into a framebuffer of its own. Tests and benchmarks take screenshots of the scene this way.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gl/GlRenderer.h"

namespace platform {

class Engine;

class OffscreenView {
public:
    // A view of `width` x `height` pixels; null (with the reason in `error`) when no GL 3.3 context
    // can be made on this machine.
    static std::unique_ptr<OffscreenView> Create(int width, int height, std::string* error = nullptr);
    ~OffscreenView();
    OffscreenView(const OffscreenView&) = delete;
    OffscreenView& operator=(const OffscreenView&) = delete;

    int Width() const { return _width; }
    int Height() const { return _height; }
    // Sets the screen size to the view's, then draws the engine's cameras and interface.
    FrameStats Render(const Engine& engine);
    // The last frame's pixels, RGBA, rows from the bottom up.
    std::vector<std::uint8_t> ReadPixels();
    bool SaveScreenshot(const std::string& path);
    // Waits until the GPU (or the software rasteriser) has finished the frame.
    void Finish();

    struct Egl;

private:
    OffscreenView() = default;
    std::unique_ptr<Egl> _egl;
    GlRenderer _renderer;
    unsigned _fbo = 0, _color = 0, _depth = 0;
    int _width = 0, _height = 0;
};

}  // namespace platform
