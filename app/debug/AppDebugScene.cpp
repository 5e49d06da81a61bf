/*
 * Builds the debug menu's object tree in code and hands each control's reference to the component
 * that uses it. The root carries the menu and its view; below it sit the open button's view and
 * the panel, and below the panel the pages object with its single page. The order of the steps
 * matters for the page, which stays inactive while its fields are filled. What comes back is wired
 * but not initialised: AppSystem calls the menu's Init when it is created.
 */
#include "app/debug/AppDebugScene.h"

#include <string>

#include "app/debug/AppDebug.h"
#include "app/debug/AppDebugPage1.h"
#include "app/debug/AppDebugPages.h"
#include "app/debug/AppDebugView.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLabel.h"

namespace DebugScripts {

namespace {

// Each control gets an object of its own under `parent`, so deactivating the parent takes the
// control out of the active hierarchy too, which is what AppDebugView tests before it draws a
// button.
template <class T>
platform::Ref<T> Control(platform::Engine& engine, platform::GameObject& parent, const std::string& name) {
    return platform::MakeRef(&engine.CreateObject(name, &parent.GetTransform()).AddComponent<T>());
}

}  // namespace

AppDebug& BuildAppDebugMenu(platform::Engine& engine, platform::Transform* parent) {
    using platform::Button;
    using platform::InputField;
    using platform::Toggle;
    platform::GameObject& root = engine.CreateObject("AppDebug", parent);
    AppDebug& menu = root.AddComponent<AppDebug>();
    platform::GameObject& openView = engine.CreateObject("OpenButtonView", &root.GetTransform());
    menu.openButtonView = platform::MakeRef(&openView);
    menu.openButton = Control<Button>(engine, openView, "OpenButton");
    platform::GameObject& panel = engine.CreateObject("DebugPanel", &root.GetTransform());
    menu.debugPanel = platform::MakeRef(&panel);
    menu.closeButton = Control<Button>(engine, panel, "CloseButton");
    platform::GameObject& pages = engine.CreateObject("Pages", &panel.GetTransform());
    // AppDebugPages::Init searches below this object, so a further page has to be created under it
    // and be active by then. Page1 is the first child and so has index 0.
    menu.appDebugPages = platform::MakeRef(&pages.AddComponent<AppDebugPages>());

    // Authored inactive until its controls are set, so that it wires them when it comes alive.
    platform::GameObject& pageObject = engine.CreateObject("Page1", &pages.GetTransform());
    pageObject.SetActive(false);
    AppDebugPage1& page = pageObject.AddComponent<AppDebugPage1>();
    page.debugViewEnableButton = Control<Button>(engine, pageObject, "DebugViewEnable");
    page.debugViewDisableButton = Control<Button>(engine, pageObject, "DebugViewDisable");
    page.debugPlayLevelInput = Control<InputField>(engine, pageObject, "DebugPlayLevelInput");
    page.debugPlayLevelButton = Control<Button>(engine, pageObject, "DebugPlayLevel");
    page.coinInput = Control<InputField>(engine, pageObject, "CoinInput");
    page.coinButton = Control<Button>(engine, pageObject, "Coin");
    page.bannerEnableButton = Control<Button>(engine, pageObject, "BannerEnable");
    page.bannerDisableButton = Control<Button>(engine, pageObject, "BannerDisable");
    page.slotClearButton = Control<Button>(engine, pageObject, "SlotClear");
    page.adVideoLevelPlayButton = Control<Button>(engine, pageObject, "AdVideoLevelPlay");
    page.adVideoLevelInput = Control<InputField>(engine, pageObject, "AdVideoLevelInput");
    page.adVideoCoinInput = Control<InputField>(engine, pageObject, "AdVideoCoinInput");
    page.adVideoSlotResetToggle = Control<Toggle>(engine, pageObject, "AdVideoSlotReset");
    page.adVideoSlotImportToggle = Control<Toggle>(engine, pageObject, "AdVideoSlotImport");
    page.readSlotDataButton = Control<Button>(engine, pageObject, "ReadSlotData");
    page.writeSlotData = Control<Button>(engine, pageObject, "WriteSlotData");
    page.readSlotDataFromClipBoardButton = Control<Button>(engine, pageObject, "ReadSlotDataFromClipBoard");
    page.writeSlotDataToClipBoardButton = Control<Button>(engine, pageObject, "WriteSlotDataToClipBoard");

    // A new button has to be assigned above this line: the page's Awake wires the buttons it
    // finds, and one set later would miss that.
    pageObject.SetActive(true);
    // The view sits on the root and not on the panel, because it also draws the open button, which
    // is needed while the panel is hidden.
    AppDebugView& view = root.AddComponent<AppDebugView>();
    view.menu = platform::MakeRef(&menu);
    view.page = platform::MakeRef(&page);
    return menu;
}

}  // namespace DebugScripts
