#include "platform/clipboard/Clipboard.h"

#include <SDL.h>

namespace platform {

namespace {
std::string& Memory() {
    static std::string text;
    return text;
}
bool SystemClipboard() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}
}  // namespace

std::string Clipboard::GetText() {
    if (!SystemClipboard())
        return Memory();
    char* text = SDL_GetClipboardText();
    std::string out = text != nullptr ? text : "";
    SDL_free(text);
    return out;
}

void Clipboard::SetText(const std::string& utf8) {
    Memory() = utf8;
    if (SystemClipboard())
        SDL_SetClipboardText(utf8.c_str());
}

}  // namespace platform
