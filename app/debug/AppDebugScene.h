#pragma once
// The debug menu's objects as authored: the menu root with AppDebug and its Dear ImGui view, the
// open button's view, and the panel with its close button and page 1 with its controls.

namespace platform {
class Engine;
class Transform;
}  // namespace platform

namespace DebugScripts {

class AppDebug;

AppDebug& BuildAppDebugMenu(platform::Engine& engine, platform::Transform* parent = nullptr);

}  // namespace DebugScripts
