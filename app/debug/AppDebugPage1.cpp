/*
 * Carries out the actions of a debug page: changing level and coins, switching the banner, and
 * clearing, importing and exporting slots. Awake ties the buttons to the methods, which reach the
 * user record, the slots and the running game through the record stored by Init. An action whose
 * target or input is missing does nothing. Actions that need a fresh level clear the controller
 * and start its loop again after changing the data.
 */
#include "app/debug/AppDebugPage1.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "app/debug/AppDebug.h"
#include "data/user/UserDataModel.h"
#include "data/user/UserSlotModel.h"
#include "game/CoinPushelGameController.h"
#include "game/ICoinPushelGame.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLabel.h"

namespace DebugScripts {

namespace {

// A missing field and unreadable text give callers the same answer: no value.
std::optional<int> ParseInput(const platform::Ref<platform::InputField>& input) {
    return input ? AppDebugPage1::ParseInt(input->Text()) : std::nullopt;
}

bool IsOn(const platform::Ref<platform::Toggle>& toggle) {
    return toggle && toggle->IsOn();
}

// "line 1, column 3" from a JSON reader's message, which may go on to quote the text it read.
std::string ErrorPosition(const std::string& message) {
    const auto at = message.find("at line ");
    if (at == std::string::npos)
        return "";
    auto end = message.find_first_not_of("0123456789, column", at + 8);
    return " (" + message.substr(at + 3, (end == std::string::npos ? message.size() : end) - at - 3) + ")";
}

}  // namespace

std::optional<int> AppDebugPage1::ParseInt(std::string_view text) {
    constexpr std::string_view blanks = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return std::nullopt;
    // For " 12 " first is 1 and the last non-blank is 2, so the length is 2. A non-blank exists
    // here, so the second search cannot fail.
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    // from_chars takes a '-' but not a '+'; a sign must be followed by a digit.
    if (text.front() == '+') {
        // "+5" becomes "5", while "+" alone and "+-5" are refused.
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-')
            return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both tests are needed: "12a" parses as 12 but stops before the "a", and 99999999999 reports
    // an overflow.
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

void AppDebugPage1::SetActive(bool active) {
    GetGameObject().SetActive(active);
}

void AppDebugPage1::Init(AppDebugEnv& env) {
    _env = env;
}

void AppDebugPage1::Awake() {
    // Pairs each button reference with its method. A new button needs a row here, and a button
    // absent from the scene is skipped below.
    const std::pair<platform::Ref<platform::Button>*, void (AppDebugPage1::*)()> wiring[] = {
        {&debugViewEnableButton, &AppDebugPage1::EnableDebugView},
        {&debugViewDisableButton, &AppDebugPage1::DisableDebugView},
        {&debugPlayLevelButton, &AppDebugPage1::PlayLevel},
        {&coinButton, &AppDebugPage1::SetCoin},
        {&bannerEnableButton, &AppDebugPage1::EnableBanner},
        {&bannerDisableButton, &AppDebugPage1::DisableBanner},
        {&slotClearButton, &AppDebugPage1::ClearSlot},
        {&adVideoLevelPlayButton, &AppDebugPage1::AdVideoLevelPlay},
        {&readSlotDataButton, &AppDebugPage1::LoadSlotData},
        {&writeSlotData, &AppDebugPage1::ExportSlotData},
        {&readSlotDataFromClipBoardButton, &AppDebugPage1::ReadSlotDataFromClipBoard},
        {&writeSlotDataToClipBoardButton, &AppDebugPage1::WriteSlotDataToClipBoard},
    };
    // The handler is copied into the lambda because the table is gone once Awake returns; the
    // connections are kept in _clicks.
    for (const auto& [button, handler] : wiring)
        if (*button)
            _clicks.emplace_back(
                (*button)->OnClick().AddListener([this, handler = handler] { (this->*handler)(); }));
}

UserDataModel* AppDebugPage1::User() const {
    return _env.User.Get();
}

// Null only when the controller is gone, since the controller hands its slots out by reference.
UserSlotModel* AppDebugPage1::Slots() const {
    CoinPushelGameController* c = _env.PushelGameController.Get();
    return c != nullptr ? &c->GetUserSlotModel() : nullptr;
}

ICoinPushelGame* AppDebugPage1::Game() const {
    CoinPushelGameController* c = _env.PushelGameController.Get();
    return c != nullptr ? c->CoinPushelGame() : nullptr;
}

void AppDebugPage1::RestartLoop() {
    if (CoinPushelGameController* c = _env.PushelGameController.Get()) {
        c->Clear();
        c->StartGameLoop();
    }
}

void AppDebugPage1::EnableDebugView() {
    if (AppDebug* menu = _env.AppDebug.Get()) {
        menu->SetVisibleOpenButton(true);
        menu->Close();
    }
}

void AppDebugPage1::DisableDebugView() {
    if (AppDebug* menu = _env.AppDebug.Get()) {
        menu->SetVisibleOpenButton(false);
        menu->Close();
    }
}

void AppDebugPage1::PlayLevel() {
    const std::optional<int> level = ParseInput(debugPlayLevelInput);
    CoinPushelGameController* c = _env.PushelGameController.Get();
    UserDataModel* user = User();
    // Everything is checked before the first change, so a mistyped level leaves the running one
    // untouched.
    if (!level || c == nullptr || user == nullptr)
        return;
    c->Clear();
    // Set between Clear and StartGameLoop, so that the new loop starts with the chosen level.
    user->SetLevelIndex(LevelIndexOf(*level));
    c->StartGameLoop();
    if (AppDebug* menu = _env.AppDebug.Get())
        menu->Close();
}

void AppDebugPage1::SetCoin() {
    const std::optional<int> coin = ParseInput(coinInput);
    UserDataModel* user = User();
    if (!coin || user == nullptr)
        return;
    user->UpdateCoin(*coin);
    user->Save();
    // The record keeps no negative count; the running level shows what the record holds.
    if (ICoinPushelGame* game = Game())
        game->OverrideCoin(std::max(*coin, 0));
}

void AppDebugPage1::EnableBanner() {
    if (ICoinPushelGame* game = Game())
        game->SetActiveBannerArea(true);
}

void AppDebugPage1::DisableBanner() {
    if (ICoinPushelGame* game = Game())
        game->SetActiveBannerArea(false);
}

void AppDebugPage1::ClearSlot() {
    if (UserSlotModel* slots = Slots()) {
        slots->RemoveAll();
        slots->Save();
    }
    // Without a controller there are no slots either, and this call does nothing.
    RestartLoop();
}

void AppDebugPage1::AdVideoLevelPlay() {
    const std::optional<int> coin = ParseInput(adVideoCoinInput);
    const std::optional<int> level = ParseInput(adVideoLevelInput);
    UserDataModel* user = User();
    // Coin and level must both be readable; otherwise neither is changed and the toggles are not
    // looked at.
    if (!coin || !level || user == nullptr)
        return;
    user->UpdateCoin(*coin);
    user->SetLevelIndex(LevelIndexOf(*level));
    user->Save();
    DisableBanner();
    // The reset empties and saves the slots; the restart below is the only one.
    if (IsOn(adVideoSlotResetToggle))
        if (UserSlotModel* slots = Slots()) {
            // Emptied before the import, so that an import that gives up on a blank or overlong
            // text leaves the slots empty, not as they were.
            slots->RemoveAll();
            slots->Save();
        }
    if (IsOn(adVideoSlotImportToggle))
        ReadSlotDataFromClipBoard();
    // Comes after the reset and the import, so that the level starts from the final slots.
    RestartLoop();
    DisableDebugView();
}

void AppDebugPage1::LoadSlotData() {
    if (UserSlotModel* slots = Slots())
        slots->LoadOrDefault();
}

void AppDebugPage1::ExportSlotData() {
    UserSlotModel* slots = Slots();
    ICoinPushelGame* game = Game();
    if (slots == nullptr || game == nullptr)
        return;
    // The game writes its state into the slot model first; Save then stores that model.
    game->ExportSlotData(*slots);
    slots->Save();
}

void AppDebugPage1::ReadSlotDataFromClipBoard() {
    UserSlotModel* slots = Slots();
    ICoinPushelGame* game = Game();
    if (slots == nullptr || game == nullptr)
        return;
    const std::string text = platform::Clipboard::GetText(GetEngine());
    if (platform::IsBlank(text)) {
        platform::Log::Warning("debug menu: the clipboard holds no slot text; nothing imported");
        return;
    }
    // Checked before parsing, so an oversized text costs no parse; one of exactly the limit still
    // passes.
    if (text.size() > UserSlotModel::MaxJsonTextSize) {
        platform::Log::Warning("debug menu: the clipboard text is longer than 64 KiB; nothing imported");
        return;
    }
    SlotDataList records;
    try {
        // CreateData reports a bad text by throwing, so `records` is used below only after a
        // complete parse.
        records = UserSlotModel::CreateData(text);
    } catch (const std::exception& e) {
        platform::Log::Exception("debug menu: the clipboard text is not a slot list" +
                                 ErrorPosition(e.what()) + "; the slot file is read again");
        slots->LoadOrDefault();
        return;
    }
    for (std::size_t i = 0; i < records.list.size(); ++i) {
        SlotData& r = records.list[i];
        // The tier decides first: a record with tier 2 is checked as a coin even if it also has a
        // MovableId. With a negative tier a non-blank id is checked as a prize, and a record with
        // neither is an empty slot and passes.
        const bool known = r.MergeableTier >= 0              ? game->IsKnownCoinTier(r.MergeableTier)
                           : !platform::IsBlank(r.MovableId) ? game->IsKnownPrize(r.MovableId)
                                                             : true;
        if (!known) {
            platform::Log::Warning("debug menu: clipboard slot " + std::to_string(i) +
                                   " names no coin tier or prize the game has; it is emptied");
            // Cleared in place, not erased, so the other records keep their positions: if slot 1
            // of three is unknown, slots 0 and 2 stay where they were.
            r.Clear();
        }
    }
    // Reached only when every record has been checked, so the model gets the whole list in one
    // step.
    slots->Update(std::span<const SlotData>(records.list));
}

void AppDebugPage1::WriteSlotDataToClipBoard() {
    // The text comes from the slot model, not from the running game; ExportSlotData is the action
    // that copies the game's state into the model.
    if (UserSlotModel* slots = Slots())
        platform::Clipboard::SetText(GetEngine(), slots->ToJson());
}

}  // namespace DebugScripts
