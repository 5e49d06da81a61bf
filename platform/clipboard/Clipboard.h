#pragma once
// The system clipboard's text: SDL's while the window's video system runs, else kept in memory
// (headless, tests).

#include <string>

namespace platform {

class Clipboard {
public:
    static std::string GetText();
    static void SetText(const std::string& utf8);
};

}  // namespace platform
