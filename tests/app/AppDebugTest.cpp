/*
 * Drives the debug menu and its page inside a running application scene around a fake game. The
 * fixture starts the level loop and then forgets the game's calls, so a test sees what its own
 * actions caused. Tests type into the page's inputs, call its methods or click its buttons, then
 * compare three places: the calls the game received, the models in memory and the record read back
 * from the store.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>

#include "AppTestScene.h"
#include "app/debug/AppDebugPages.h"
#include "data/user/UserDataModel.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/input/ScriptedInput.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLabel.h"

using DebugScripts::AppDebugPage1;
using platform::PublisherKitCall;

namespace {

class AppDebugTest : public testing_support::AppSceneTest {
protected:
    void SetUp() override {
        AppSceneTest::SetUp();
        StartGame();
        // Start-up itself clears the game, builds a level and plays it; those calls would
        // otherwise be mixed with the page's.
        game->calls.clear();
    }
    std::size_t LevelStarts() const {
        std::size_t n = 0;
        // The kit keeps its calls for the whole test, so callers compare with a count taken
        // beforehand.
        for (const auto& c : kit->LevelCalls())
            n += c.kind == PublisherKitCall::Kind::LevelStarted ? 1 : 0;
        return n;
    }
    std::vector<SlotData> Records() {
        auto s = controller->GetUserSlotModel().GetSlotDataList();
        // A copy, so a snapshot taken earlier stays as it was when the slots change.
        return {s.begin(), s.end()};
    }
    UserData SavedUser() {
        // A fresh model loads from the store, so the result is what was saved and not what the
        // running application holds in memory.
        UserDataModel m(saves);
        m.Load();
        return *m.Data();
    }
};

std::string TenSlots(const std::string& first) {
    std::string json = R"({"list":[)" + first;
    // Nine empty records follow the given one, which makes the ten a full slot list has.
    for (int i = 1; i < 10; ++i)
        json += R"(,{"MergeableTier":-1,"MovableId":""})";
    return json + "]}";
}

}  // namespace

TEST_F(AppDebugTest, InitLeavesTheMenuOffAndTheAtSignDoesNothing) {
    EXPECT_FALSE(menu->GetGameObject().ActiveSelf());
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_FALSE(menu->openButtonView->ActiveSelf());
    EXPECT_TRUE(page->GetGameObject().ActiveSelf());
    platform::ScriptedInput keys(*input);
    keys.TapKey(platform::KeyCode::At);
    engine->Step();
    EXPECT_FALSE(menu->IsOpen());

    // A developer's opt-in: the at-sign opens, Escape closes, both in one frame end closed.
    menu->SetActive(true);
    menu->SetVisibleOpenButton(true);
    keys.TapKey(platform::KeyCode::At);
    engine->Step();
    EXPECT_TRUE(menu->IsOpen());
    keys.TapKey(platform::KeyCode::Escape);
    engine->Step();
    EXPECT_FALSE(menu->IsOpen());
    keys.TapKey(platform::KeyCode::At);
    keys.TapKey(platform::KeyCode::Escape);
    engine->Step();
    EXPECT_FALSE(menu->IsOpen());
}

TEST_F(AppDebugTest, AMenuWithNoActivePageIsStillSwitchedOff) {
    page->GetGameObject().SetActive(false);
    // Building the scene has already switched the menu off. It is switched on again so that the
    // last check shows the work of this second Init.
    menu->SetActive(true);
    menu->Init(platform::MakePartRef(platform::MakeRef(app), app->UserDataModel()), controller);
    // The page was inactive when Init gathered the pages, so the list is empty and asking for page
    // 0 is logged, yet Init goes on to switch the menu off.
    EXPECT_EQ(menu->appDebugPages->PageCount(), 0);
    EXPECT_TRUE(log.Contains("no page 0"));
    EXPECT_FALSE(menu->GetGameObject().ActiveSelf());
}

TEST_F(AppDebugTest, APageDestroyedAfterInitKeepsItsIndexAsNoPage) {
    // Proves that the message found at the end comes from SetPageActive and not from set-up.
    ASSERT_FALSE(log.Contains("no page 0"));
    engine->Destroy(page->GetGameObject());
    engine->Step();  // its memory is freed
    menu->appDebugPages->SetPageActive(0);
    // The destroyed page still counts, so the indexes of pages after it would not shift.
    EXPECT_EQ(menu->appDebugPages->PageCount(), 1);
    EXPECT_TRUE(log.Contains("no page 0"));
}

TEST_F(AppDebugTest, TypedNumbersParseAsSignedThirtyTwoBitDecimalsAndLevelsAreOneBased) {
    struct Case {
        const char* text;
        std::optional<int> parsed;
        int levelIndex;
    };
    // The level index is the typed number less one, but at least 0: "12" gives 11, while "0" and
    // "-5" give 0. The smallest int also gives 0, so one must not be subtracted before the lower
    // bound is applied, as that would overflow. Blanks around the number are accepted, blanks
    // inside it are not. For text that does not parse, levelIndex is not looked at.
    const Case cases[] = {
        {"1", 1, 0},
        {"0", 0, 0},
        {"-5", -5, 0},
        {"12", 12, 11},
        {" 7 ", 7, 6},
        {"\t+3\r\n", 3, 2},
        {"-2147483648", INT_MIN, 0},
        {"2147483647", INT_MAX, 2147483646},
        {"", std::nullopt, 0},
        {"  ", std::nullopt, 0},
        {"3a", std::nullopt, 0},
        {"1.0", std::nullopt, 0},
        {"2147483648", std::nullopt, 0},
        {"-2147483649", std::nullopt, 0},
        {"+-3", std::nullopt, 0},
        {"++3", std::nullopt, 0},
        {"-", std::nullopt, 0},
        {"1 2", std::nullopt, 0},
        {"\xEF\xBC\x91", std::nullopt, 0},  // a full-width 1
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AppDebugPage1::ParseInt(c.text), c.parsed) << '"' << c.text << '"';
        // Emptied for each text, since the rejected ones are judged by the game having received no
        // call at all.
        game->calls.clear();
        page->debugPlayLevelInput->SetText(c.text);
        page->PlayLevel();
        if (c.parsed) {
            EXPECT_EQ(game->builtLevels.back(), c.levelIndex) << c.text;
            EXPECT_EQ(app->UserDataModel().GetLevelIndex(), c.levelIndex) << c.text;
        } else {
            EXPECT_TRUE(game->calls.empty()) << "nothing for " << c.text;
        }
    }
    // The last number that parsed left 2147483646 in memory, while the store still holds the first
    // level.
    EXPECT_EQ(SavedUser().LevelIndex, 0) << "playing a level does not save its index";
}

TEST_F(AppDebugTest, SetCoinStoresNoNegativeCountAndTheRunningLevelAgrees) {
    page->coinInput->SetText("-5");
    page->SetCoin();
    EXPECT_EQ(SavedUser().Coin, 0);
    // The game is handed the corrected count, not the typed one; otherwise the running level would
    // show -5 beside a saved 0.
    EXPECT_EQ(game->coin, 0);
    page->coinInput->SetText("1234");
    page->SetCoin();
    EXPECT_EQ(SavedUser().Coin, 1234);
    EXPECT_EQ(game->calls, (std::vector<std::string>{"OverrideCoin 0", "OverrideCoin 1234"}));
}

TEST_F(AppDebugTest, SettingUpARecordingRestartsOnceAndTouchesTheSlotsOnlyAsItsTogglesSay) {
    controller->GetUserSlotModel().Update(std::vector<SlotData>{{2, ""}});
    controller->GetUserSlotModel().Save();
    // Three tiers tell the sources apart: 2 is what the slots held, 5 comes from the clipboard and
    // -1 is an emptied slot.
    platform::Clipboard::SetText(TenSlots(R"({"MergeableTier":5,"MovableId":""})"));

    // Both inputs are read first: a coin count with no level changes nothing.
    page->adVideoCoinInput->SetText("300");
    page->adVideoLevelInput->SetText("");
    page->AdVideoLevelPlay();
    EXPECT_TRUE(game->calls.empty());

    struct Case {
        bool reset, import;
        int firstSlotTier;
    };
    // With both toggles on, the result is 5: the reset must come before the import, or it would
    // wipe what was just imported.
    for (const Case& c :
         {Case{false, false, 2}, Case{true, false, -1}, Case{false, true, 5}, Case{true, true, 5}}) {
        // The pass before may have left -1 or 5 in the first slot, so tier 2 is put back.
        controller->GetUserSlotModel().Update(std::vector<SlotData>{{2, ""}});
        const std::size_t starts = LevelStarts();
        game->calls.clear();
        page->adVideoLevelInput->SetText("4");
        page->adVideoSlotResetToggle->SetIsOn(c.reset);
        page->adVideoSlotImportToggle->SetIsOn(c.import);
        page->AdVideoLevelPlay();
        // Coins, level and slots all change, yet the level may start only once, not once per
        // change.
        EXPECT_EQ(LevelStarts(), starts + 1) << c.reset << c.import;
        EXPECT_EQ(game->builtLevels.back(), 3);
        // Typed level 4 is index 3. Unlike PlayLevel, this path saves the index along with the
        // coins.
        EXPECT_EQ(SavedUser(), (UserData{300, 3}));
        EXPECT_EQ(Records()[0].MergeableTier, c.firstSlotTier) << c.reset << c.import;
        // The banner goes before the level is rebuilt, so it has to be the first call.
        EXPECT_EQ(game->calls.front(), "Banner off");
        EXPECT_FALSE(menu->openButtonView->ActiveSelf());
    }
}

TEST_F(AppDebugTest, ClipboardTextIsCheckedBeforeTheSlotsChangeAndNeverQuoted) {
    UserSlotModel& slots = controller->GetUserSlotModel();
    slots.Update(std::vector<SlotData>{{1, ""}, {-1, "Chest"}});
    slots.Save();
    const std::vector<SlotData> saved = Records();

    // Copy and paste give the same records back.
    page->WriteSlotDataToClipBoard();
    page->ReadSlotDataFromClipBoard();
    EXPECT_EQ(Records(), saved);

    // Planted in two of the texts below; finding it in the log would mean that clipboard content
    // was quoted.
    const std::string secret = "hunter2-secret";
    struct Case {
        const char* name;
        std::string text;
        std::vector<SlotData> expectedFirstTwo;
        const char* logged;
    };
    // Text refused as a whole leaves the two saved records alone. The last text is a proper list,
    // so it replaces the slots, and only its unknown records, tier 8 and the unknown name, become
    // empty. The long text is 65537 blanks and an "x", 65538 bytes against a limit of 65536; the
    // "x" keeps it from counting as blank.
    const Case cases[] = {
        {"blank", " \n\t", {{1, ""}, {-1, "Chest"}}, "holds no slot text"},
        {"too long", std::string(64 * 1024 + 1, ' ') + "x", {{1, ""}, {-1, "Chest"}}, "longer than 64 KiB"},
        {"not JSON", "{\"list\":[" + secret, {{1, ""}, {-1, "Chest"}}, "not a slot list"},
        {"not a slot list", "[]", {{1, ""}, {-1, "Chest"}}, "not a slot list"},
        {"unknown tier and name",
         R"({"list":[{"MergeableTier":8,"MovableId":""},{"MergeableTier":-1,"MovableId":")" + secret +
             R"("},{"MergeableTier":3,"MovableId":""}]})",
         {{}, {}},
         "clipboard slot 1 names no coin tier or prize"},
    };
    for (const Case& c : cases) {
        slots.Update(saved);
        log.Clear();
        platform::Clipboard::SetText(c.text);
        page->ReadSlotDataFromClipBoard();
        const auto records = Records();
        // Stops the test here, as the indexing below needs the records to exist.
        ASSERT_EQ(records.size(), 10u);
        EXPECT_EQ(records[0], c.expectedFirstTwo[0]) << c.name;
        EXPECT_EQ(records[1], c.expectedFirstTwo[1]) << c.name;
        EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        EXPECT_FALSE(log.Contains(secret)) << c.name;
        // Catches quoted text that does not contain the planted word, such as the long run of
        // blanks.
        for (const auto& m : log.messages)
            EXPECT_LT(m.message.size(), 200u) << c.name;
    }
    // The slots and the log still hold the outcome of the last case, so that case has to stay last
    // in the table.
    EXPECT_EQ(Records()[2], (SlotData{3, ""})) << "the known record of the last paste stays";
    EXPECT_TRUE(log.Contains("clipboard slot 0 names no coin tier"));
}

TEST_F(AppDebugTest, SlotButtonsClearLoadAndExportTheRecord) {
    UserSlotModel& slots = controller->GetUserSlotModel();
    game->tray = std::vector<SlotData>(10);
    game->tray[4] = SlotData{6, ""};
    page->ExportSlotData();
    // Empties the slots in memory without saving, so the load below can find tier 6 only in the
    // record that the export wrote.
    slots.RemoveAll();
    page->LoadSlotData();
    EXPECT_EQ(Records()[4], (SlotData{6, ""}));

    game->calls.clear();
    page->ClearSlot();
    EXPECT_EQ(game->calls, (std::vector<std::string>{"Clear", "Clear", "CreateLevel 0", "PlayGame"}));
    page->LoadSlotData();
    // Loading again still gives an empty slot, so ClearSlot emptied the saved record as well.
    EXPECT_TRUE(Records()[4].IsEmpty());

    // The same through the scene's buttons, which answer only while the menu is switched on.
    platform::PointerEventData click;
    game->calls.clear();
    page->bannerEnableButton->OnPointerClick(click);
    EXPECT_TRUE(game->calls.empty());
    menu->SetActive(true);
    menu->Open();
    // Drops whatever opening the menu may have caused, leaving just the two clicks to compare.
    game->calls.clear();
    page->bannerEnableButton->OnPointerClick(click);
    page->bannerDisableButton->OnPointerClick(click);
    EXPECT_EQ(game->calls, (std::vector<std::string>{"Banner on", "Banner off"}));
}
