// Starts the game: the scene from content/, in a window or headless.
//   pushel                          opens the window
//   pushel --headless [--frames N]  runs N headless frames (600 unless given)
//   Both print each analytics notification as it is sent and, at the end, the saved coins and level
//   (or what was not saved, or that the game did not start).
//   --seconds S                     as --frames, in seconds of game time (60 frames a second)
//   --help                          lists the options
//   --frames N and --screenshot FILE also work with the window, for looking at it from scripts;
//   headless, the screenshot is drawn offscreen after the last frame.
// Exit codes: 0 for a requested stop (the window closed, the frames run, a cancelled run; coins paid
// on a result panel are saved then), 1 for every failure: a wrong argument (named in the usage
// message), a save store that cannot be used or that another game is using (every save file left as
// it is), level tables that do not hold together (the table and record named, no level built), a save
// that failed during play, no window (no display, and no driver chosen in SDL_VIDEODRIVER), a
// screenshot not written whole (or aimed at a link, a FIFO or a device, which are left as they are).

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "app/core/AppErrorLogger.h"
#include "app/core/TaskErrorHelper.h"
#include "app/startup/ApplicationScene.h"
#include "app/startup/RunReport.h"
#include "data/storage/LocalSaveData.h"
#include "data/storage/SaveErrors.h"
#include "kit/backkey/BackButtonAccess.h"
#include "platform/audio/Audio.h"
#include "platform/core/Log.h"
#include "platform/gl/OffscreenView.h"
#include "platform/scene/Engine.h"
#include "platform/window/Window.h"

namespace {

struct Arguments {
    bool help = false;
    bool headless = false;
    int frames = -1;
    std::string screenshot;
};

constexpr const char* kUsage = "usage: pushel [--headless] [--frames N | --seconds S] [--screenshot FILE]\n";
constexpr const char* kHelp =
    "  --headless         play without a window: the same start-up and levels, a fixed frame time;\n"
    "                     prints each analytics notification and, at the end, the saved coins and level\n"
    "  --frames N         stop after N frames (headless: 600 unless given)\n"
    "  --seconds S        stop after S seconds of game time (60 frames a second)\n"
    "  --screenshot FILE  write the last frame drawn as a PNG (headless: drawn offscreen)\n"
    "  --help             this list\n";
constexpr int kFramesPerSecond = 60;
constexpr long kMostFrames = 100000000;

int Usage(const std::string& problem) {
    std::fprintf(stderr, "pushel: %s\n%s", problem.c_str(), kUsage);
    return 1;
}

// The arguments, or none after the usage message naming the wrong one.
std::optional<Arguments> Parse(int argc, char** argv) {
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--headless") {
            args.headless = true;
            continue;
        }
        if (arg == "--help") {
            std::printf("%s%s", kUsage, kHelp);
            args.help = true;
            return args;
        }
        if (arg != "--frames" && arg != "--seconds" && arg != "--screenshot") {
            Usage("unknown argument '" + arg + "'");
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            Usage(arg + " needs a value");
            return std::nullopt;
        }
        const std::string value = argv[++i];
        if (arg == "--screenshot") {
            args.screenshot = value;
            continue;
        }
        const long most = arg == "--seconds" ? kMostFrames / kFramesPerSecond : kMostFrames;
        char* end = nullptr;
        const long n = std::strtol(value.c_str(), &end, 10);
        if (value.empty() || *end != '\0' || n < 0 || n > most) {
            Usage(arg + " takes a whole number from 0 to " + std::to_string(most) + ", not '" + value + "'");
            return std::nullopt;
        }
        args.frames = static_cast<int>(arg == "--seconds" ? n * kFramesPerSecond : n);
    }
    return args;
}

// What the program sets up before its first scene.
void InstallStartup(platform::Engine& engine) {
    // Failures of fire-and-forget work anywhere reach the application error handler.
    TaskErrorHelper::InstallSchedulerFailureHandler(engine);
    engine.RegisterBeforeFirstScene(
        "AppErrorLogger", [](platform::Engine&) { AppErrorLogger::OnBeforeSceneLoadRuntimeMethod(); });
    engine.RegisterBeforeFirstScene(
        "BackButtonAccess", [](platform::Engine& started) { BackButtonAccess::AutoCreateInstance(started); });
}

// Opens the save store of this run, which checks itself, and holds its folder for the run: one that
// cannot be used or that another game holds (SaveStorageError) stops the program before anything is
// built, played or written. The records are not read here: each is read once, where the start-up
// reads it (BuildProgramScene).
void OpenSaves(platform::Engine& engine) {
    engine.GetOrAddService<LocalSaveData>().HoldFolder();
}

// Draws the engine's scene offscreen and writes it; false with an error line when it cannot.
bool HeadlessScreenshot(const platform::Engine& engine, const std::string& path) {
    std::string why;
    auto view = platform::OffscreenView::Create(720, 1280, &why);
    if (!view) {
        platform::Log::Error("cannot draw the screenshot without a window: " + why);
        return false;
    }
    view->Render(engine);
    return view->SaveScreenshot(path);
}

int Run(const Arguments& args) {
    // The sound device opens first, so that a machine without one says that the game goes on muted at
    // the start, not after the run's last line.
    platform::Audio::Device();
    platform::Engine engine;
    InstallStartup(engine);
    engine.RunBeforeFirstScene();
    try {
        OpenSaves(engine);
    } catch (const SaveStorageError& e) {
        platform::Log::Error(e.what());
        return SaveStorageError::ExitCode;
    }
    const ProgramScene scene = BuildProgramScene(engine);
    const ApplicationScene& app = scene.app;
    RunReport report(engine, stdout);
    if (args.headless) {
        int exitCode = engine.RunUntilQuit(args.frames < 0 ? 600 : args.frames);
        StopProgram(scene, exitCode);
        exitCode = report.PrintFinal(app.appSystem.Get(), exitCode);
        if (!args.screenshot.empty() && !HeadlessScreenshot(engine, args.screenshot))
            return 1;
        return exitCode;
    }
    platform::WindowOptions options;
    options.maxFrames = args.frames;
    options.screenshotPath = args.screenshot;
    // A start that has already failed (a save store found unusable as it was built) opens no window.
    const int exitCode = engine.QuitRequested() ? engine.ExitCode() : platform::RunWindowed(engine, options);
    StopProgram(scene, exitCode);
    return report.PrintFinal(app.appSystem.Get(), exitCode);
}

}  // namespace

int main(int argc, char** argv) {
    // A file-size limit makes a write fail with its error (a failed save, reported) instead of ending
    // the program by this signal, which is sent as the sound server starts already.
    std::signal(SIGXFSZ, SIG_IGN);
    const std::optional<Arguments> args = Parse(argc, argv);
    if (!args)
        return 1;
    if (args->help)
        return 0;
    try {
        return Run(*args);
    } catch (...) {
        platform::Log::Exception(std::current_exception());
        return 1;
    }
}
