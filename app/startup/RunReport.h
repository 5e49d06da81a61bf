#pragma once
// What a headless run prints for the one who started it: each analytics notification as it is
// sent, and at the end the saved coin count and level.

#include <cstdio>

#include "platform/core/Event.h"

namespace platform {
class Engine;
}

class AppSystem;

class RunReport {
public:
    RunReport(platform::Engine& engine, std::FILE* out);
    // "coins 185, level 2" (1-based) from the user record, or a line saying it was never loaded.
    void PrintFinal(AppSystem* appSystem);

private:
    std::FILE* _out;
    platform::ScopedConnection _onLevel;
};
