#pragma once
// What a run prints for the one who started it: each analytics notification as it is sent, and a
// last line that says where the saves stand.

#include <cstdio>

#include "platform/core/Event.h"

namespace platform {
class Engine;
}

class AppSystem;

class RunReport {
public:
    RunReport(platform::Engine& engine, std::FILE* out);

    // Prints the last line and gives the run's exit code: `exitCode`, but 1 when a save of the run
    // failed. The line is the saved coin count and level ("coins 185, level 2", 1-based) only when a
    // level was played and the latest save of every file was written; what was not saved when one
    // was not ("not saved: coins 620, level 2, the tray; ..."); "the game did not start" when no
    // level was played (a start that failed, or a run too short to reach the first level).
    int PrintFinal(AppSystem* appSystem, int exitCode);

private:
    platform::Engine& _engine;
    std::FILE* _out;
    bool _levelStarted = false;
    platform::ScopedConnection _onLevel;
};
