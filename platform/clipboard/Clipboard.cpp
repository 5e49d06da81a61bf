/*
 * Reads and writes text through SDL's clipboard when video is initialised, and otherwise through a
 * string kept per engine.
 */
#include "platform/clipboard/Clipboard.h"

#include <SDL.h>

#include "platform/scene/Engine.h"

namespace platform {

namespace {
// The engine's text while there is no system clipboard.
struct ClipboardMemory {
    explicit ClipboardMemory(Engine&) {}
    std::string text;
};
bool SystemClipboard() {
    return SDL_WasInit(SDL_INIT_VIDEO) != 0;
}
}  // namespace

std::string Clipboard::GetText(Engine& engine) {
    if (!SystemClipboard())
        return engine.GetOrAddService<ClipboardMemory>().text;
    // SDL allocates the returned text, so it is copied out and then freed.
    char* text = SDL_GetClipboardText();
    std::string out = text != nullptr ? text : "";
    SDL_free(text);
    return out;
}

std::string Clipboard::GetText() {
    return GetText(Engine::Get());
}

void Clipboard::SetText(Engine& engine, const std::string& utf8) {
    // The engine's copy is written in both cases, so it holds the last text set here if video is
    // later shut down.
    engine.GetOrAddService<ClipboardMemory>().text = utf8;
    if (SystemClipboard())
        SDL_SetClipboardText(utf8.c_str());
}

void Clipboard::SetText(const std::string& utf8) {
    SetText(Engine::Get(), utf8);
}

}  // namespace platform
