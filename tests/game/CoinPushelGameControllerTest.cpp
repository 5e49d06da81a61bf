/*
 * Runs the level loop against a fake game and checks what is saved, what is reported and which
 * level is built next. StartFrom saves a user record, initialises the controller and starts the
 * loop; Decide ends the level with a result and PressNext asks for what follows. The fake game
 * lists the calls it receives and the publisher kit lists the level events, so the tests compare
 * whole sequences. The controller only borrows the user record, through a reference that ends with
 * the component owning it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>
#include <vector>

#include "../data/DataTestSupport.h"
#include "FakePushelGame.h"
#include "data/user/UserDataModel.h"
#include "game/CoinPushelGameController.h"
#include "platform/publisher/PublisherKit.h"
#include "platform/scene/Engine.h"

using platform::PublisherKitCall;
using Kind = PublisherKitCall::Kind;
using Result = ICoinPushelGame::GameResultType;

namespace {

// What the level loop borrows the user record from: an object that owns it.
class UserRecordOwner : public platform::Component {
public:
    explicit UserRecordOwner(LocalSaveData& saves) : record(saves) {}
    UserDataModel record;
};

class LevelLoopTest : public testing_support::SaveStoreTest {
protected:
    void SetUp() override {
        SaveStoreTest::SetUp();
        // The first test runs SetUp again for each case. Assigning a new engine directly would
        // build it while the old one still lived, so the old one goes first.
        engine.reset();
        engine = std::make_unique<platform::Engine>();
        // The controller gets this store, while the user record and the helpers that read back use
        // the fixture's saves. Slots written by the controller are checked through saves, so both
        // must lead to the same files.
        LocalSaveData& store = engine->GetOrAddService<LocalSaveData>([this] {
            return std::make_shared<LocalSaveData>(LocalSaveData::Parts{
                folder / "persistent", folder / "temp", files, testing_support::TestCipherPair()});
        });
        platform::GameObject& go = engine->CreateObject("Game");
        game = &go.AddComponent<FakePushelGame>();
        controller = &go.AddComponent<CoinPushelGameController>(store);
        controller->SetCoinPushelGame(game);
        owner = platform::MakeRef(&engine->CreateObject("App").AddComponent<UserRecordOwner>(saves));
        kit = &platform::PublisherKit::Install(*engine);
    }
    // The reference points at the record but follows the life of its owner: once the component is
    // destroyed, the record counts as gone.
    platform::Ref<UserDataModel> User() const { return platform::MakePartRef(owner, owner->record); }
    // Starts the loop from a user record saved with `coin` and `levelIndex`.
    void StartFrom(int coin, int levelIndex) {
        UserDataModel& user = owner->record;
        user.Load();
        user.UpdateCoin(coin);
        user.SetLevelIndex(levelIndex);
        user.Save();
        // Init has to come before the loop starts; without a level set up, StartGameLoop throws.
        controller->Init(0, User());
        controller->StartGameLoop();
    }
    UserData SavedUser() {
        // A new model loads what was stored, so a change that exists only in the running record
        // does not pass for a saved one.
        UserDataModel m(saves);
        m.Load();
        return *m.Data();
    }
    SlotData SavedSlot(int i) {
        UserSlotModel m(saves);
        m.Load();
        return m.GetSlotDataList()[static_cast<std::size_t>(i)];
    }

    std::unique_ptr<platform::Engine> engine;
    // Game and controller belong to the engine. These pointers are valid only until their object
    // is destroyed or the engine is reset, and SetUp sets them again.
    FakePushelGame* game = nullptr;
    CoinPushelGameController* controller = nullptr;
    platform::PublisherKit* kit = nullptr;
    platform::Ref<UserRecordOwner> owner;
};

}  // namespace

TEST_F(LevelLoopTest, ADecisionIsSavedAtOnceAndNextBuildsTheLevelTheSavedIndexGives) {
    struct Case {
        Result result;
        int levelIndex;
        int savedIndex;  // at the decision, and the level built after Next
        PublisherKitCall reported;
    };
    // Levels are reported counted from one, so index 4 is level 5 whether it is won or lost. Only
    // a win moves the saved index on, from 4 to 5.
    const Case cases[] = {
        {Result::Success, 4, 5, {Kind::LevelCompleted, 5, {std::nullopt, std::nullopt}}},
        {Result::Fail, 4, 4, {Kind::LevelFailed, 5, {std::nullopt, std::nullopt}}},
        // The last index there is: the level number reported does not wrap, the saved index stays.
        {Result::Success,
         INT_MAX,
         INT_MAX,
         {Kind::LevelCompleted, 2147483648LL, {std::nullopt, std::nullopt}}},
    };
    for (const Case& c : cases) {
        // The test framework has already run SetUp once and runs TearDown once more after the
        // loop, so both must bear being repeated. Each case starts with a new engine and empty
        // call lists.
        SetUp();
        StartFrom(120, c.levelIndex);
        EXPECT_EQ(game->calls,
                  (std::vector<std::string>{"LoadLevelData 0", "Clear",
                                            "CreateLevel " + std::to_string(c.levelIndex), "PlayGame"}));
        EXPECT_EQ(game->coin, 120);
        // Tray and coins change during play, and the decision itself must save both: 95 coins, not
        // the 120 the level started with.
        game->tray[2] = SlotData{3, ""};
        game->coin = 95;
        game->Decide(c.result);
        EXPECT_EQ(SavedUser(), (UserData{95, c.savedIndex}));
        EXPECT_EQ(SavedSlot(2), (SlotData{3, ""}));
        ASSERT_EQ(kit->LevelCalls().size(), 2u);
        // Widened to 64 bits before 1 is added, because INT_MAX + 1 would overflow an int.
        EXPECT_EQ(kit->LevelCalls()[0],
                  (PublisherKitCall{Kind::LevelStarted, std::int64_t{c.levelIndex} + 1, {std::nullopt}}));
        EXPECT_EQ(kit->LevelCalls()[1], c.reported);

        // Coins paid after the decision are saved by Next; the tray is not exported again.
        game->coin = 140;
        game->tray[2] = SlotData{};
        game->calls.clear();
        game->PressNext();
        EXPECT_EQ(SavedUser(), (UserData{140, c.savedIndex}));
        EXPECT_EQ(SavedSlot(2), (SlotData{3, ""}));
        EXPECT_EQ(game->calls,
                  (std::vector<std::string>{"ExportCoinData", "Clear",
                                            "CreateLevel " + std::to_string(c.savedIndex), "PlayGame"}));
        EXPECT_EQ(game->coin, 140) << "the next level starts from the saved coins";
        // The third event is the start of the next level; pressing Next reports nothing else.
        EXPECT_EQ(kit->LevelCalls().size(), 3u);
        TearDown();
    }
}

TEST_F(LevelLoopTest, ALevelPlayedOnceSavesItsResultButNotTheIndexAndNextStartsNothing) {
    StartFrom(50, 2);
    std::vector<int> finished;
    controller->SetOnFinishGame([&](int i) { finished.push_back(i); });
    // Starting a single level ends the loop that StartFrom began. The decision then saves the 77
    // coins but leaves the saved index at 2, even after a win.
    controller->StartGame(7);
    EXPECT_FALSE(controller->IsActiveLoop());
    game->coin = 77;
    game->Decide(Result::Success);
    EXPECT_EQ(SavedUser(), (UserData{77, 2}));
    game->calls.clear();
    game->PressNext();
    // Next still exports the coins, but no Clear or CreateLevel follows.
    EXPECT_EQ(game->calls, (std::vector<std::string>{"ExportCoinData"}));
    // The callback gets the index passed to StartGame, not the saved one.
    EXPECT_EQ(finished, (std::vector<int>{7}));
    // Only the loop's first level was reported.
    ASSERT_EQ(kit->LevelCalls().size(), 1u);
    EXPECT_EQ(kit->LevelCalls()[0].level, 3);
}

TEST_F(LevelLoopTest, ASceneWithoutTheGameIsAnAuthoringFaultFoundAtInit) {
    EXPECT_THROW(controller->StartGameLoop(), std::logic_error) << "no level before Init";
    controller->SetCoinPushelGame(nullptr);
    // With the record loaded, the missing game is the only reason left for Init to throw.
    owner->record.Load();
    EXPECT_THROW(controller->Init(0, User()), std::logic_error);
    controller->SetCoinPushelGame(game);
    // The failed Init leaves nothing behind that blocks a second one once the game is set.
    controller->Init(0, User());
    // Only the game component goes; the controller on the same object lives on and notices the
    // loss when the loop is started, although Init succeeded.
    engine->Destroy(game);  // a destroyed game counts as missing
    EXPECT_THROW(controller->StartGameLoop(), std::logic_error);
}

TEST_F(LevelLoopTest, TheBorrowedUserRecordIsNeverReachedOnceItsOwnerIsGone) {
    StartFrom(60, 1);
    // Destroys the owner together with the record inside it, while the game and the controller
    // carry on.
    engine->Destroy(owner->GetGameObject());
    game->coin = 75;
    // The decision throws before anything is stored, so the 75 coins never reach the save and the
    // 60 from the start remain.
    EXPECT_THROW(game->Decide(Result::Success), std::logic_error);
    EXPECT_THROW(controller->StartGameLoop(), std::logic_error);
    EXPECT_EQ(SavedUser(), (UserData{60, 1})) << "nothing written through the dead record";
}
