/*
 * Runs one Dear ImGui overlay for the process, with its set-up and visibility flags held in
 * globals, while each engine has its own draw event. Init must succeed before events or frames
 * have any effect; after that DrawFrame opens an ImGui frame, raises the engine's event so that
 * handlers can call the widget wrappers, and renders the result.
 */
#include "platform/debugui/DebugUi.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>
#include <imgui_stdlib.h>

#include "platform/scene/Engine.h"

namespace platform {

namespace {
bool g_initialised = false;
bool g_visible = true;

// The engine's draw event.
struct DebugUiDraw {
    explicit DebugUiDraw(Engine&) {}
    Event<> event;
};
}  // namespace

Sink<> DebugUi::OnDraw(Engine& engine) {
    // Creates the event on first use; DrawFrame only looks it up, so an engine nobody connected to
    // gets none.
    return engine.GetOrAddService<DebugUiDraw>().event;
}

bool DebugUi::Visible() {
    return g_visible;
}
void DebugUi::SetVisible(bool visible) {
    g_visible = visible;
}
bool DebugUi::Initialised() {
    return g_initialised;
}

bool DebugUi::WantsPointer() {
    // GetIO needs a context, hence the first test. While hidden no new ImGui frame starts and its
    // flag would keep an old value, hence the second.
    return g_initialised && g_visible && ImGui::GetIO().WantCaptureMouse;
}
bool DebugUi::WantsKeyboard() {
    return g_initialised && g_visible && ImGui::GetIO().WantCaptureKeyboard;
}

bool DebugUi::Begin(const char* title) {
    return ImGui::Begin(title);
}
void DebugUi::End() {
    ImGui::End();
}
void DebugUi::Text(std::string_view text) {
    // The end is passed explicitly because a string_view need not end in NUL.
    ImGui::TextUnformatted(text.data(), text.data() + text.size());
}
bool DebugUi::Button(const char* label) {
    return ImGui::Button(label);
}
bool DebugUi::Checkbox(const char* label, bool& value) {
    return ImGui::Checkbox(label, &value);
}
bool DebugUi::InputText(const char* label, std::string& value) {
    return ImGui::InputText(label, &value);
}
bool DebugUi::InputInt(const char* label, int& value) {
    return ImGui::InputInt(label, &value);
}
void DebugUi::SameLine() {
    ImGui::SameLine();
}
void DebugUi::Separator() {
    ImGui::Separator();
}

bool DebugUi::Init(void* sdlWindow, void* glContext) {
    if (g_initialised)
        return true;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    // Without a file name ImGui neither loads nor saves window layout.
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::StyleColorsDark();
    if (!ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(sdlWindow), glContext)) {
        ImGui::DestroyContext();
        return false;
    }
    if (!ImGui_ImplOpenGL3_Init("#version 330 core")) {
        // Undoes the earlier steps in reverse, so that Init can be tried again.
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        return false;
    }
    g_initialised = true;
    return true;
}

void DebugUi::ProcessEvent(const void* sdlEvent) {
    if (g_initialised)
        ImGui_ImplSDL2_ProcessEvent(static_cast<const SDL_Event*>(sdlEvent));
}

void DebugUi::DrawFrame(Engine& engine) {
    DebugUiDraw* draw = engine.FindService<DebugUiDraw>();
    // Checked before NewFrame, so that a frame once begun goes on to Render.
    if (!g_initialised || !g_visible || draw == nullptr || draw->event.Empty())
        return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    Engine::Guarded([draw] { draw->event.Raise(); });
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DebugUi::Shutdown() {
    if (!g_initialised)
        return;
    // The backends go first, as they need the context that is destroyed last.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    g_initialised = false;
}

}  // namespace platform
