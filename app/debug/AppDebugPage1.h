#pragma once
// The debug menu's page: show or hide the open button, play a level, set the coins, switch the
// banner area, clear, load, export and copy the saved slots, and set up a level for recording.
//
// Typed numbers are signed 32-bit decimals with blanks allowed around them; anything else does
// nothing. Typed levels are 1-based: 1 (or 0, or less) is level index 0. Clipboard text is outside
// input: blank text is ignored with a warning, at most 64 KiB is read, every record is checked
// against the game's pools before the slot record changes, and no log line quotes the text.

#include <optional>
#include <string_view>

#include "app/debug/AppDebugEnv.h"
#include "app/debug/IAppDebugPage.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
class Button;
class InputField;
class Toggle;
}  // namespace platform

class UserDataModel;
class UserSlotModel;
class ICoinPushelGame;

namespace DebugScripts {

class AppDebugPage1 : public platform::Component, public IAppDebugPage {
public:
    // The scene's controls, in the menu's order.
    platform::Ref<platform::Button> debugViewEnableButton;
    platform::Ref<platform::Button> debugViewDisableButton;
    platform::Ref<platform::InputField> debugPlayLevelInput;
    platform::Ref<platform::Button> debugPlayLevelButton;
    platform::Ref<platform::InputField> coinInput;
    platform::Ref<platform::Button> coinButton;
    platform::Ref<platform::Button> bannerEnableButton;
    platform::Ref<platform::Button> bannerDisableButton;
    platform::Ref<platform::Button> slotClearButton;
    platform::Ref<platform::Button> adVideoLevelPlayButton;
    platform::Ref<platform::InputField> adVideoLevelInput;
    platform::Ref<platform::InputField> adVideoCoinInput;
    platform::Ref<platform::Toggle> adVideoSlotResetToggle;
    platform::Ref<platform::Toggle> adVideoSlotImportToggle;
    platform::Ref<platform::Button> readSlotDataButton;
    platform::Ref<platform::Button> writeSlotData;
    platform::Ref<platform::Button> readSlotDataFromClipBoardButton;
    platform::Ref<platform::Button> writeSlotDataToClipBoardButton;

    void SetActive(bool active) override;
    void Init(AppDebugEnv& env) override;

    // A signed 32-bit decimal, blanks (space, tab, LF, VT, FF, CR) allowed around it.
    static std::optional<int> ParseInt(std::string_view text);
    // The level index of a typed 1-based level.
    static int LevelIndexOf(int typedLevel) { return typedLevel <= 1 ? 0 : typedLevel - 1; }

    void EnableDebugView();
    void DisableDebugView();
    void PlayLevel();
    void SetCoin();
    void EnableBanner();
    void DisableBanner();
    void ClearSlot();
    void AdVideoLevelPlay();
    void LoadSlotData();
    void ExportSlotData();
    void ReadSlotDataFromClipBoard();
    void WriteSlotDataToClipBoard();

protected:
    // Wires the buttons.
    void Awake() override;

private:
    UserDataModel* User() const;
    UserSlotModel* Slots() const;
    ICoinPushelGame* Game() const;
    void RestartLoop();

    AppDebugEnv _env;
    std::vector<platform::ScopedConnection> _clicks;
};

}  // namespace DebugScripts
