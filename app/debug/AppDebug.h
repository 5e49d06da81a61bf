#pragma once
// The developer menu laid over the game: an open button, a panel with pages, and the keys that open
// (at-sign) and close (Escape) it. Init sets it up and switches it off; nothing in the game switches
// it on again (a developer's explicit opt-in may call SetActive and SetVisibleOpenButton).

#include "app/debug/AppDebugEnv.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace DebugScripts {

class AppDebugPages;

class AppDebug : public platform::Component {
public:
    // The scene's parts of the menu.
    platform::Ref<platform::Button> openButton;
    platform::Ref<platform::GameObject> openButtonView;
    platform::Ref<platform::Button> closeButton;
    platform::Ref<platform::GameObject> debugPanel;
    platform::Ref<AppDebugPages> appDebugPages;

    // Fills the pages' record, builds the pages, shows page 0, then closes the panel, hides the
    // open button and deactivates the menu's object, whatever went before.
    void Init(platform::Ref<UserDataModel> user, CoinPushelGameController* pushelGameController);
    void Open();
    void Close();
    void SetVisibleOpenButton(bool visible);
    void SetActive(bool active);
    bool IsOpen() const;
    const AppDebugEnv& Env() const { return _env; }

protected:
    void Update() override;

private:
    AppDebugEnv _env;
    platform::ScopedConnection _onOpen, _onClose;
};

}  // namespace DebugScripts
