#include "platform/window/Window.h"

#include <SDL.h>

#include <memory>

#include "platform/core/Log.h"
#include "platform/debugui/DebugUi.h"
#include "platform/gl/GlDriver.h"
#include "platform/gl/GlRenderer.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/screen/Screen.h"
#include "platform/window/SdlInput.h"

namespace platform {

namespace {

struct SdlVideo {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    ~SdlVideo() {
        DebugUi::Shutdown();
        if (context != nullptr)
            SDL_GL_DeleteContext(context);
        if (window != nullptr)
            SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
};

}  // namespace

int RunWindowed(Engine& engine, const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("no window can be opened (") + SDL_GetError() + "); try --headless");
        return 1;
    }
    SdlVideo video;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    video.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags);
    if (video.window == nullptr) {
        Log::Error(std::string("no window can be opened (") + SDL_GetError() + "); try --headless");
        return 1;
    }
    video.context = SDL_GL_CreateContext(video.window);
    if (video.context == nullptr) {
        Log::Error(std::string("no OpenGL 3.3 context (") + SDL_GetError() + ")");
        return 1;
    }
    KeepGlDriverLoaded();
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    GlRenderer renderer;
    std::string why;
    if (!renderer.Init(&why)) {
        Log::Error("cannot draw: " + why);
        return 1;
    }
    if (!DebugUi::Init(video.window, video.context))
        Log::Warning("the developer overlay is not available");

    std::unique_ptr<InputSystem> ownInput;
    InputSystem* input = InputSystem::Current();
    if (input == nullptr) {
        ownInput = std::make_unique<InputSystem>(engine);
        input = ownInput.get();
    }
    SDL_StartTextInput();

    auto drawable = [&](int& w, int& h, float& pixelsPerPoint) {
        int ww = 0, wh = 0;
        SDL_GL_GetDrawableSize(video.window, &w, &h);
        SDL_GetWindowSize(video.window, &ww, &wh);
        pixelsPerPoint = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f;
    };
    int width = 0, height = 0;
    float pixelsPerPoint = 1.0f;
    drawable(width, height, pixelsPerPoint);
    Screen::SetSize(width, height);

    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    bool closed = false;
    bool screenshotFailed = false;
    for (int frame = 0; !closed && !engine.QuitRequested(); ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            DebugUi::ProcessEvent(&e);
            if (e.type == SDL_QUIT)
                closed = true;
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                drawable(width, height, pixelsPerPoint);
                Screen::SetSize(width, height);
            }
            bool pointer =
                e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP;
            bool keys = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT;
            if ((pointer && DebugUi::WantsPointer()) || (keys && DebugUi::WantsKeyboard()))
                continue;
            FeedSdlEvent(e, *input, pixelsPerPoint, width, height);
        }
        if (closed)
            break;
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        engine.Frame(dt);
        renderer.DrawFrame(engine, width, height, 0);
        DebugUi::DrawFrame();
        bool lastFrame = options.maxFrames >= 0 && frame + 1 >= options.maxFrames;
        if (!options.screenshotPath.empty() && (lastFrame || engine.QuitRequested())) {
            screenshotFailed =
                !SavePng(options.screenshotPath, width, height, GlRenderer::ReadPixels(width, height));
        }
        SDL_GL_SwapWindow(video.window);
        if (lastFrame)
            break;
    }
    SDL_StopTextInput();
    if (screenshotFailed)
        return 1;
    return engine.QuitRequested() ? engine.ExitCode() : 0;
}

}  // namespace platform
