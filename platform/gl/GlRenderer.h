#pragma once
// The OpenGL 3.3 core backend: draws the cameras' render lists and the interface draw list into the
// current framebuffer. It decides nothing; it only uploads and draws. Needs a current GL context.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderList.h"

namespace platform {

class Engine;
struct UiDrawList;

struct FrameStats {
    int drawCalls = 0;
    int meshInstances = 0;
};

class GlRenderer {
public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders; false (with the reason) when the context cannot run them.
    bool Init(std::string* error = nullptr);

    // Draws every active camera of the engine in ascending depth, then the interface, into the
    // framebuffer `targetFramebuffer` of `width` x `height` pixels. Without a camera the frame is
    // cleared to black and only the interface is drawn.
    FrameStats DrawFrame(const Engine& engine, int width, int height, unsigned targetFramebuffer = 0);
    void DrawRenderList(const RenderList& list, bool clear, FrameStats& stats);
    void DrawUi(const UiDrawList& ui, FrameStats& stats);

    // Waits until every command given so far has been carried out.
    static void Finish();
    // The pixels of the bound read framebuffer, RGBA, rows from the bottom up.
    static std::vector<std::uint8_t> ReadPixels(int width, int height);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace platform
