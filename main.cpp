// Starts the game: the scene from content/, in a window or headless.
//   pushel                          opens the window
//   pushel --headless [--frames N]  runs N headless frames (600 unless given)
//   --frames N and --screenshot FILE also work with the window, for looking at it from scripts.
// Exit codes: 0 for a requested stop (the window closed, the frames run, a cancelled run), 1 for
// every failure (a bad command line included).

#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/core/AppErrorLogger.h"
#include "app/core/TaskErrorHelper.h"
#include "content/scene/GameScene.h"
#include "kit/backkey/BackButtonAccess.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/window/Window.h"

namespace {
int Usage() {
    std::fputs("usage: pushel [--headless] [--frames N] [--screenshot FILE]\n", stderr);
    return 1;
}

// What the program sets up before its first scene.
void InstallStartup() {
    // Failures of fire-and-forget work anywhere reach the application error handler.
    TaskErrorHelper::InstallSchedulerFailureHandler();
    platform::Engine::RegisterBeforeFirstScene(
        "AppErrorLogger", [](platform::Engine&) { AppErrorLogger::OnBeforeSceneLoadRuntimeMethod(); });
    platform::Engine::RegisterBeforeFirstScene(
        "BackButtonAccess", [](platform::Engine&) { BackButtonAccess::AutoCreateInstance(); });
}

int Run(bool headless, int frames, const std::string& screenshot) {
    InstallStartup();
    platform::Engine engine;
    engine.RunBeforeFirstScene();
    auto scene = content::BuildGameScene(engine);
    if (headless)
        return engine.RunUntilQuit(frames < 0 ? 600 : frames);
    platform::WindowOptions options;
    options.maxFrames = frames;
    options.screenshotPath = screenshot;
    return platform::RunWindowed(engine, options);
}
}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    int frames = -1;
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--headless") {
            headless = true;
        } else if (arg == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            long n = std::strtol(argv[++i], &end, 10);
            if (end == argv[i] || *end != '\0' || n < 0 || n > 100000000)
                return Usage();
            frames = static_cast<int>(n);
        } else if (arg == "--screenshot" && i + 1 < argc) {
            screenshot = argv[++i];
        } else {
            return Usage();
        }
    }

    try {
        return Run(headless, frames, screenshot);
    } catch (...) {
        platform::Log::Exception(std::current_exception());
        return 1;
    }
}
