#pragma once
// The clipboard's text: the system's (SDL's) while the window's video system runs, which every
// engine of the process shares; else (headless, tests) kept in memory, one text per engine.

#include <string>

namespace platform {

class Engine;

class Clipboard {
public:
    // The engine's clipboard text. Without an engine: the current engine's (std::logic_error when none).
    static std::string GetText(Engine& engine);
    static std::string GetText();
    static void SetText(Engine& engine, const std::string& utf8);
    static void SetText(const std::string& utf8);
};

}  // namespace platform
