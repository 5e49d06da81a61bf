// Time from launching the program to its first playable frame: the frame in which the first level
// is built and started, which the program reports on its standard output ("analytics: level
// started 1"). Headless, and through the window on SDL's offscreen video driver. The run is ended
// there; its tear-down is not timed.

#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Seconds until the program prints the level start, or a negative value when it ends first.
double SecondsToFirstLevel(const std::vector<std::string>& args, const std::string& dataDir) {
    int out[2];
    if (pipe(out) != 0)
        return -1.0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<std::string> env = {"PUSHEL_DATA_DIR=" + dataDir, "PUSHEL_CACHE_DIR=" + dataDir + "/cache",
                                    "SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e != nullptr; ++e)
        env.emplace_back(*e);
    std::vector<char*> argv{const_cast<char*>(PUSHEL_PROGRAM)}, envp;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int spawned = posix_spawn(&child, PUSHEL_PROGRAM, &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    double seconds = -1.0;
    if (spawned == 0) {
        std::string seen;
        char buffer[4096];
        for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
            seen.append(buffer, static_cast<std::size_t>(n));
            if (seen.find("analytics: level started") != std::string::npos) {
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                break;
            }
        }
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    close(out[0]);
    return seconds;
}

void Launch(benchmark::State& state, const std::vector<std::string>& args) {
    const std::string dataDir = (std::filesystem::temp_directory_path() / "pushel-launch-bench").string();
    std::filesystem::remove_all(dataDir);
    for (auto _ : state) {
        const double seconds = SecondsToFirstLevel(args, dataDir);
        if (seconds < 0.0) {
            state.SkipWithError("the program ended before its first level");
            break;
        }
        state.SetIterationTime(seconds);
    }
    std::filesystem::remove_all(dataDir);
}

void BM_LaunchToFirstLevel_Headless(benchmark::State& state) {
    Launch(state, {"--headless", "--frames", "600"});
}

void BM_LaunchToFirstLevel_Window(benchmark::State& state) {
    Launch(state, {"--frames", "600"});
}

BENCHMARK(BM_LaunchToFirstLevel_Headless)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_LaunchToFirstLevel_Window)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
