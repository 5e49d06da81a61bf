/*
 * Opens an SDL window with an OpenGL 3.3 context and runs the engine in it. Open must succeed
 * before events are pumped or anything is drawn, since those methods use _impl unchecked. Each
 * turn of RunWindowed pumps events, advances the engine by the measured time, draws, optionally
 * saves a screenshot and presents. The drawable size read at opening and on each resize is shared
 * by drawing, input conversion, screenshots and Screen.
 */
#include "platform/window/Window.h"

#include <SDL.h>

#include <memory>

#include "platform/core/Log.h"
#include "platform/debugui/DebugUi.h"
#include "platform/gl/GlDriver.h"
#include "platform/gl/GlRenderer.h"
#include "platform/input/InputSystem.h"
#include "platform/render/PngFile.h"
#include "platform/scene/Engine.h"
#include "platform/screen/Screen.h"
#include "platform/window/SdlInput.h"

namespace platform {

struct GameWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;
    bool textInput = false;
    Engine* engine = nullptr;
    // Freed before the context it draws with.
    std::unique_ptr<GlRenderer> renderer = std::make_unique<GlRenderer>();
    std::unique_ptr<InputSystem> ownInput;
    InputSystem* input = nullptr;
    int width = 0, height = 0;
    float pixelsPerPoint = 1.0f;

    // Also cleans up after an Open that stopped halfway, so each step checks whether its part was
    // made. The order is the reverse of creation: whatever uses the context goes before it, then
    // the window, then the video subsystem.
    ~Impl() {
        renderer.reset();
        if (textInput)
            SDL_StopTextInput();
        DebugUi::Shutdown();
        if (context != nullptr)
            SDL_GL_DeleteContext(context);
        if (window != nullptr)
            SDL_DestroyWindow(window);
        if (videoStarted)
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    void ReadDrawableSize() {
        int ww = 0, wh = 0;
        SDL_GL_GetDrawableSize(window, &width, &height);
        SDL_GetWindowSize(window, &ww, &wh);
        // On a high-density display the drawable can be larger than the window: 2400 pixels over
        // 1200 units gives 2. A width of zero falls back to 1 to avoid dividing by zero.
        pixelsPerPoint = ww > 0 ? static_cast<float>(width) / static_cast<float>(ww) : 1.0f;
        Screen::SetSize(width, height);
    }
};

namespace {

// The drivers that open no window anyone sees, which SDL picks by itself when no display answers.
constexpr const char* kUnseenDrivers[] = {"offscreen", "dummy"};

// The driver SDL started on when it is one that shows nothing and nobody chose it (with
// SDL_VIDEODRIVER): a windowed run must not go on unseen. Null otherwise.
const char* FallbackDriver() {
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    // An empty variable counts as no choice.
    if (chosen != nullptr && chosen[0] != '\0')
        return nullptr;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr)
        return nullptr;
    for (const char* unseen : kUnseenDrivers)
        if (SDL_strcasecmp(driver, unseen) == 0)
            return unseen;
    return nullptr;
}

}  // namespace

GameWindow::GameWindow() = default;
// Defined here, where Impl is complete, because unique_ptr needs the full type to delete it.
GameWindow::~GameWindow() = default;

bool GameWindow::Open(Engine& engine, const WindowOptions& options) {
    // Everything is built in a local Impl and handed to _impl only at the end. An early return
    // destroys the local one, which releases whatever had been set up.
    auto impl = std::make_unique<Impl>();
    impl->engine = &engine;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("no window can be opened (") + SDL_GetError() + "); try --headless");
        return false;
    }
    // Set only after SDL has started, so that the destructor does not quit a subsystem that failed
    // to start.
    impl->videoStarted = true;
    if (const char* fallback = FallbackDriver()) {
        Log::Error(
            std::string("no window can be opened (no display answers; SDL fell back to its ") + fallback +
            " driver, which shows nothing); try --headless, or choose that driver with SDL_VIDEODRIVER");
        return false;
    }
    // SDL reads these attributes when it creates the window and the context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags =
        SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | (options.resizable ? SDL_WINDOW_RESIZABLE : 0);
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.width, options.height, flags);
    if (impl->window == nullptr) {
        Log::Error(std::string("no window can be opened (") + SDL_GetError() + "); try --headless");
        return false;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (impl->context == nullptr) {
        Log::Error(std::string("no OpenGL 3.3 context (") + SDL_GetError() + ")");
        return false;
    }
    KeepGlDriverLoaded();
    // Applies to the current context, which SDL_GL_CreateContext has just made current.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    std::string why;
    if (!impl->renderer->Init(&why)) {
        Log::Error("cannot draw: " + why);
        return false;
    }
    // The game can run without the overlay, so this failure is only logged.
    if (!DebugUi::Init(impl->window, impl->context))
        Log::Warning("the developer overlay is not available");
    // An input system the engine already has is used as it is; only without one does the window
    // make and own its own.
    impl->input = InputSystem::Current(engine);
    if (impl->input == nullptr) {
        impl->ownInput = std::make_unique<InputSystem>(engine);
        impl->input = impl->ownInput.get();
    }
    SDL_StartTextInput();
    impl->textInput = true;
    // Sets the size before the first frame, without waiting for a resize event.
    impl->ReadDrawableSize();
    _impl = std::move(impl);
    return true;
}

bool GameWindow::PumpEvents() {
    Impl& d = *_impl;
    bool open = true;
    SDL_Event e;
    // The queue is emptied even after a quit event, so the events behind it are still handled.
    while (SDL_PollEvent(&e)) {
        // The overlay sees every event first; its answers below then decide whether the game gets
        // mouse and key events.
        DebugUi::ProcessEvent(&e);
        if (e.type == SDL_QUIT)
            open = false;
        // Done before the event is passed on, so later pointer events in the same pump are
        // converted with the new size.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            d.ReadDrawableSize();
        bool pointer =
            e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP;
        bool keys = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT;
        // Finger events are in neither group and reach the game whatever the overlay wants.
        if ((pointer && DebugUi::WantsPointer()) || (keys && DebugUi::WantsKeyboard()))
            continue;
        FeedSdlEvent(e, *d.input, d.pixelsPerPoint, d.width, d.height);
    }
    return open;
}

void GameWindow::Draw() {
    _impl->renderer->DrawFrame(*_impl->engine, _impl->width, _impl->height, 0);
    // Drawn after the game so that it lies on top.
    DebugUi::DrawFrame(*_impl->engine);
}

void GameWindow::Present() {
    SDL_GL_SwapWindow(_impl->window);
}

void GameWindow::Finish() {
    GlRenderer::Finish();
}

bool GameWindow::SaveScreenshot(const std::string& path) {
    return SavePng(path, _impl->width, _impl->height, GlRenderer::ReadPixels(_impl->width, _impl->height));
}

int GameWindow::Width() const {
    // Before a successful Open there is no Impl, and the size is 0.
    return _impl ? _impl->width : 0;
}

int GameWindow::Height() const {
    return _impl ? _impl->height : 0;
}

int RunWindowed(Engine& engine, const WindowOptions& options) {
    GameWindow window;
    if (!window.Open(engine, options))
        return 1;
    bool screenshotFailed = false;
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    for (int frame = 0; !engine.QuitRequested(); ++frame) {
        if (!window.PumpEvents())
            break;
        Uint64 now = SDL_GetPerformanceCounter();
        // The counter is converted to seconds: 160000 ticks at 10000000 per second are 0.016. The
        // first frame measures from just before the loop.
        float dt = static_cast<float>(static_cast<double>(now - last) / frequency);
        last = now;
        engine.Frame(dt);
        window.Draw();
        // A negative maxFrames means no limit. With 3, the frame numbered 2 is the last; 0 still
        // runs one frame, because the test comes after drawing.
        bool lastFrame = options.maxFrames >= 0 && frame + 1 >= options.maxFrames;
        // QuitRequested is asked again because the engine may have set it during this frame, which
        // then is the last. Closing the window leaves the loop earlier and saves no screenshot.
        if (!options.screenshotPath.empty() && (lastFrame || engine.QuitRequested()))
            screenshotFailed = !window.SaveScreenshot(options.screenshotPath);
        // Swapping comes after the screenshot, since the back buffer's contents are undefined once
        // swapped.
        window.Present();
        if (lastFrame)
            break;
    }
    // A failed screenshot overrides the engine's own exit code.
    if (screenshotFailed)
        return 1;
    // Closing the window or reaching the frame limit returns 0 unless the engine has asked to
    // quit.
    return engine.QuitRequested() ? engine.ExitCode() : 0;
}

}  // namespace platform
