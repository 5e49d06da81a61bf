#pragma once
// Draws the debug menu with Dear ImGui while its objects are active: the open button while its view
// is shown, the panel's controls while it is open. A press of a drawn button clicks the scene's
// button; typed text and ticks go into the scene's inputs and toggles. Headless it draws nothing.

#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace DebugScripts {

class AppDebug;
class AppDebugPage1;

class AppDebugView : public platform::Component {
public:
    platform::Ref<AppDebug> menu;
    platform::Ref<AppDebugPage1> page;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Draw();
    platform::ScopedConnection _onDraw;
};

}  // namespace DebugScripts
