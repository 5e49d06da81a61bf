#pragma once
// The developer overlay on Dear ImGui (SDL2 and OpenGL3 backends). The window sets it up (one
// overlay for the process, as there is one window); game code connects to its engine's OnDraw and
// draws with the widget calls below, which are valid only inside OnDraw. Headless there is no
// overlay and OnDraw is never raised.

#include <string>
#include <string_view>

#include "platform/core/Event.h"

namespace platform {

class Engine;

class DebugUi {
public:
    // Raised once per frame the window draws of this engine while the overlay is visible.
    static Sink<> OnDraw(Engine& engine);
    static bool Visible();
    static void SetVisible(bool visible);
    // Whether the overlay has taken the pointer or the keyboard this frame (the game should ignore them).
    static bool WantsPointer();
    static bool WantsKeyboard();

    // --- Widgets ---
    static bool Begin(const char* title);
    static void End();
    static void Text(std::string_view text);
    static bool Button(const char* label);
    static bool Checkbox(const char* label, bool& value);
    static bool InputText(const char* label, std::string& value);
    static bool InputInt(const char* label, int& value);
    static void SameLine();
    static void Separator();

    // --- For the window backend (SDL_Window*, SDL_GLContext, const SDL_Event*) ---
    static bool Init(void* sdlWindow, void* glContext);
    static void ProcessEvent(const void* sdlEvent);
    static void DrawFrame(Engine& engine);
    static void Shutdown();
    static bool Initialised();
};

}  // namespace platform
