/*
 * Mirrors the scene's debug controls into Dear ImGui windows, once for each draw event of the
 * engine. Nothing is cached here: labels are fixed, while texts, ticks and visibility are read
 * from the scene's objects on each pass, and changes go straight back into them. The draw event is
 * connected only between OnEnable and OnDisable. The menu and page references must be set from
 * outside; while either is empty, what depends on it is not drawn.
 */
#include "app/debug/AppDebugView.h"

#include <string>

#include "app/debug/AppDebug.h"
#include "app/debug/AppDebugPage1.h"
#include "platform/debugui/DebugUi.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/TextLabel.h"

namespace DebugScripts {

namespace {

using platform::DebugUi;

// A missing or hidden button is left out. A press is passed on as a pointer click on the scene's
// button, so the handlers wired there run and no action is repeated here.
void DrawButton(const char* label, const platform::Ref<platform::Button>& button) {
    if (!button || !button->GetGameObject().ActiveInHierarchy())
        return;
    if (DebugUi::Button(label)) {
        // A handler's failure (a save that cannot be written) is logged and the menu goes on.
        platform::Engine::Guarded([&] {
            platform::PointerEventData click;
            button->OnPointerClick(click);
        });
    }
}

// The text is copied out on each pass and written back only when the user edited it, so a value
// set by other code shows up on the next pass. Unlike DrawButton, this and DrawToggle check only
// that the control exists, not that it is active.
void DrawInput(const char* label, const platform::Ref<platform::InputField>& input) {
    if (!input)
        return;
    std::string text = input->Text();
    if (DebugUi::InputText(label, text))
        input->SetText(text);
}

void DrawToggle(const char* label, const platform::Ref<platform::Toggle>& toggle) {
    if (!toggle)
        return;
    bool on = toggle->IsOn();
    if (DebugUi::Checkbox(label, on))
        toggle->SetIsOn(on);
}

}  // namespace

void AppDebugView::OnEnable() {
    // The callback holds a plain `this`, so the connection must not outlive the component; it is a
    // member, and OnDisable drops it earlier.
    _onDraw = DebugUi::OnDraw(GetEngine()).Connect([this] { Draw(); });
}

void AppDebugView::OnDisable() {
    _onDraw = {};
}

void AppDebugView::Draw() {
    AppDebug* m = menu.Get();
    if (m == nullptr || !m->GetGameObject().ActiveInHierarchy())
        return;
    if (m->openButtonView && m->openButtonView->ActiveInHierarchy()) {
        DebugUi::Begin("Debug");
        DrawButton("Open", m->openButton);
        DebugUi::End();
    }
    AppDebugPage1* p = page.Get();
    // IsOpen() is read after the Open button was handled, so a press can bring up the panel in the
    // same pass. The return comes before Begin, because each Begin needs its End.
    if (!m->IsOpen() || p == nullptr || !p->GetGameObject().ActiveInHierarchy())
        return;
    DebugUi::Begin("Debug menu");
    // Close can hide the panel in the middle of this pass. The buttons below then drop out by
    // their own check, the inputs and toggles are drawn once more, and End is still reached.
    DrawButton("Close", m->closeButton);
    DebugUi::Separator();
    DrawButton("Show debug button", p->debugViewEnableButton);
    DebugUi::SameLine();
    DrawButton("Hide debug button", p->debugViewDisableButton);
    DrawInput("Level", p->debugPlayLevelInput);
    DrawButton("Play level", p->debugPlayLevelButton);
    DrawInput("Coins", p->coinInput);
    DrawButton("Set coins", p->coinButton);
    DrawButton("Banner on", p->bannerEnableButton);
    DebugUi::SameLine();
    DrawButton("Banner off", p->bannerDisableButton);
    DrawButton("Clear slots", p->slotClearButton);
    DebugUi::Separator();
    DrawInput("Recording level", p->adVideoLevelInput);
    DrawInput("Recording coins", p->adVideoCoinInput);
    DrawToggle("Reset slots", p->adVideoSlotResetToggle);
    DrawToggle("Import slots from clipboard", p->adVideoSlotImportToggle);
    DrawButton("Set up recording", p->adVideoLevelPlayButton);
    DebugUi::Separator();
    DrawButton("Read slot file", p->readSlotDataButton);
    DebugUi::SameLine();
    DrawButton("Write slot file", p->writeSlotData);
    DrawButton("Slots from clipboard", p->readSlotDataFromClipBoardButton);
    DebugUi::SameLine();
    DrawButton("Slots to clipboard", p->writeSlotDataToClipBoardButton);
    DebugUi::End();
}

}  // namespace DebugScripts
