/*
 * Connects the developer menu's buttons, keys and pages. Init fills the shared record, wires the
 * buttons to Open and Close, builds the pages and switches the menu off; Update then offers the
 * same two actions by key. The scene references may be empty, so each is tested before use.
 */
#include "app/debug/AppDebug.h"

#include <utility>

#include "app/debug/AppDebugPages.h"
#include "game/CoinPushelGameController.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLabel.h"

namespace DebugScripts {

namespace {
bool ActiveInHierarchy(const platform::Ref<platform::Button>& button) {
    return button && button->GetGameObject().ActiveInHierarchy();
}
}  // namespace

void AppDebug::Init(platform::Ref<UserDataModel> user, CoinPushelGameController* pushelGameController) {
    _env.User = std::move(user);
    // The record carries the menu itself, so that a page can close it or show its open button. It
    // is filled before pages->Init, which receives it.
    _env.AppDebug = platform::Ref<AppDebug>(this);
    _env.PushelGameController = platform::Ref<CoinPushelGameController>(pushelGameController);
    _env.AppDebugPages = appDebugPages;
    // Whatever fails while the menu is built, it ends switched off.
    platform::Engine::Guarded([&] {
        if (openButton)
            _onOpen = openButton->OnClick().AddListener([this] { Open(); });
        if (closeButton)
            _onClose = closeButton->OnClick().AddListener([this] { Close(); });
        if (AppDebugPages* pages = appDebugPages.Get()) {
            pages->Init(_env);
            pages->SetPageActive(0);
        } else {
            platform::Log::Warning("debug menu: no page container");
        }
    });
    Close();
    SetVisibleOpenButton(false);
    SetActive(false);
}

void AppDebug::Open() {
    if (debugPanel)
        debugPanel->SetActive(true);
}

void AppDebug::Close() {
    if (debugPanel)
        debugPanel->SetActive(false);
}

bool AppDebug::IsOpen() const {
    // Reads the panel's own switch, so the answer can be true while the menu's object is inactive.
    return debugPanel && debugPanel->ActiveSelf();
}

void AppDebug::SetVisibleOpenButton(bool visible) {
    if (openButtonView)
        openButtonView->SetActive(visible);
}

void AppDebug::SetActive(bool active) {
    GetGameObject().SetActive(active);
}

void AppDebug::Update() {
    const bool menuActive = GetGameObject().ActiveInHierarchy();
    const platform::Engine& engine = GetEngine();
    // A key works only while its button is active in the hierarchy, so an inactive button turns
    // its key off too. Close is tested last and wins if both keys go down in one frame with both
    // buttons active.
    if (menuActive && ActiveInHierarchy(openButton) &&
        platform::Input::GetKeyDown(engine, platform::KeyCode::At))
        Open();
    if (menuActive && ActiveInHierarchy(closeButton) &&
        platform::Input::GetKeyDown(engine, platform::KeyCode::Escape))
        Close();
}

}  // namespace DebugScripts
