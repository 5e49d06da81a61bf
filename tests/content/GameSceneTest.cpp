#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "content/scene/GameScene.h"
#include "data/user/UserData.h"
#include "data/user/UserSlotModel.h"
#include "game/CoinPushelGame.h"
#include "gameui/GameUI.h"
#include "gameui/TargetPrizeModel.h"
#include "platform/gl/OffscreenView.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/screen/Screen.h"
#include "prizes/CoinShower.h"
#include "support/AllocationCounter.h"
#include "support/LogCapture.h"

namespace {

struct FreshRecords : IPresentPushelSlotData, IPresentCoin {
    std::vector<SlotData> slots = std::vector<SlotData>(UserSlotModel::MaxSlotCount);
    std::span<const SlotData> GetSlotDataList() override { return slots; }
    int GetCoin() override { return 200; }
};

// Builds and plays the given level of the authored tables from fresh records.
void PlayLevel(CoinPushelGame& game, int level, FreshRecords& records) {
    game.Clear();
    game.CreateLevel(level, records, records);
    game.PlayGame();
}

}  // namespace

// The scene the program opens: it loads the authored levels, builds the first one and runs it
// headless without a warning, and its pusher keeps the board moving.
TEST(GameScene, BuildsTheFirstLevelAndRunsTenSecondsHeadlessWithoutComplaint) {
    testing_support::LogCapture log;
    platform::Engine engine;
    auto scene = content::BuildGameScene(engine);
    ASSERT_TRUE(scene->machine.pushelFloor.Alive());
    FreshRecords records;
    scene->game->LoadLevelData(0);
    PlayLevel(*scene->game, 0, records);
    const platform::Vector3 start = scene->machine.pushelFloor->GetTransform().Position();
    float travel = 0.0f;
    for (int frame = 0; frame < 600; ++frame) {
        engine.Step();
        travel = std::max(travel, glm::length(scene->machine.pushelFloor->GetTransform().Position() - start));
    }
    EXPECT_GT(travel, 0.1f) << "the pusher floor moves";
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 0u) << testing::PrintToString(log.Texts());
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0u) << testing::PrintToString(log.Texts());
    EXPECT_EQ(log.Count(platform::LogLevel::Exception), 0u) << testing::PrintToString(log.Texts());
    EXPECT_GT(platform::PhysicsWorld::Find(engine)->BodyCount(), 2u);
}

// Drawn offscreen (EGL surfaceless on Mesa; skipped where no GL 3.3 context can be made): once a
// frame has been drawn, drawing it again allocates nothing.
TEST(GameScene, DrawingAFrameAgainAllocatesNothing) {
    std::string why;
    auto view = platform::OffscreenView::Create(360, 640, &why);
    if (!view)
        GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << why;
    platform::Engine engine;
    auto scene = content::BuildGameScene(engine);
    FreshRecords records;
    scene->game->LoadLevelData(0);
    PlayLevel(*scene->game, 0, records);
    engine.RunFrames(60);
    const platform::FrameStats first = view->Render(engine);
    view->Render(engine);
    const long before = testing_support::HeapAllocations();
    platform::FrameStats again;
    for (int i = 0; i < 10; ++i)
        again = view->Render(engine);
    view->Finish();
    EXPECT_EQ(testing_support::HeapAllocations() - before, 0);
    EXPECT_EQ(again.drawCalls, first.drawCalls);
    EXPECT_EQ(again.meshInstances, first.meshInstances);
    EXPECT_GT(again.meshInstances, 100) << "the machine and its coins";
    view.reset();
    platform::Screen::SetSize(720, 1280);
}

// The target display shows the prize the level counts: the chest on a level that counts chests,
// from the moment the level is built (the game tells it) and after the frames that follow.
TEST(GameScene, TheTargetDisplayShowsTheKindOfPrizeTheLevelCounts) {
    platform::Engine engine;
    auto scene = content::BuildGameScene(engine);
    FreshRecords records;
    CoinPushelGame& game = *scene->game;
    game.LoadLevelData(0);
    const TargetPrizeModel& shown = *scene->ui.targetModel;
    for (int level : {5, 0, 5}) {
        SCOPED_TRACE(level);
        PlayLevel(game, level, records);
        ASSERT_TRUE(game.TargetData());
        const bool chests = game.TargetData()->CountTargetBlockType == ResultCheckers::TargetBlockType::Chest;
        EXPECT_EQ(chests, level == 5);
        for (const char* when : {"built", "a frame later", "two frames later"}) {
            SCOPED_TRACE(when);
            EXPECT_EQ(shown.ModelOf(ResultCheckers::TargetBlockType::Chest)->ActiveSelf(), chests);
            EXPECT_EQ(shown.ModelOf(ResultCheckers::TargetBlockType::None)->ActiveSelf(), !chests);
            engine.Step();
        }
    }
}

// The game is handed its authored parts as one record and checks it once, at its first
// activation: a record with parts missing (never set, or destroyed since) gives one error naming
// each of them, and nothing of the game is wired to the scene's parts that are there.
TEST(GameScene, AGameWithPartsMissingNamesThemAllInOneErrorAndWiresNothing) {
    testing_support::LogCapture log;
    platform::Engine engine;
    auto scene = content::BuildGameScene(engine);
    CoinPushelGameParts parts = scene->game->Parts();
    EXPECT_TRUE(parts.Missing().empty()) << "the authored scene gives every part";
    parts.tapCollider = {};
    parts._pushelTarget = {};
    parts.prizeKinds = {};
    platform::GameObject& holder = engine.CreateObject("ScrapGame");
    holder.SetActive(false);
    platform::GameObject& gone = engine.CreateObject("Gone");
    parts.coinShower = platform::MakeRef(&gone.AddComponent<CoinShower>());
    engine.Destroy(gone);
    CoinPushelGame& game = holder.AddComponent<CoinPushelGame>();
    game.SetParts(parts);
    const std::size_t addCoinListeners = parts.gameUI->OnAddCoin().Count();
    log.Clear();
    holder.SetActive(true);
    ASSERT_EQ(log.Count(platform::LogLevel::Exception), 1u) << testing::PrintToString(log.Texts());
    const std::string error = log.Texts().back();
    for (const char* name : {"tapCollider", "coinShower", "_pushelTarget", "prizeKinds"})
        EXPECT_NE(error.find(name), std::string::npos) << name << " in: " << error;
    EXPECT_EQ(error.find("gameUI"), std::string::npos) << error;
    EXPECT_EQ(parts.gameUI->OnAddCoin().Count(), addCoinListeners) << "nothing wired";
}

// The check reads the record's own list of its reference parts: each one cleared alone is the one
// and only part named, by the check and by the error of the first activation, which wires nothing.
TEST(GameScene, EachPartOfTheRecordClearedAloneIsTheOneNamed) {
    testing_support::LogCapture log;
    platform::Engine engine;
    auto scene = content::BuildGameScene(engine);
    const CoinPushelGameParts full = scene->game->Parts();
    ASSERT_TRUE(full.Missing().empty());
    std::vector<std::string> names;
    full.ForEachRef([&names](const char* name, const auto&) { names.emplace_back(name); });
    ASSERT_EQ(names.size(), std::tuple_size_v<decltype(CoinPushelGameParts::RefParts())>);
    const std::size_t addCoinListeners = full.gameUI->OnAddCoin().Count();
    for (std::size_t cleared = 0; cleared < names.size(); ++cleared) {
        SCOPED_TRACE(names[cleared]);
        CoinPushelGameParts parts = full;
        std::size_t index = 0;
        parts.ForEachRef([&](const char*, auto& part) {
            if (index++ == cleared)
                part = {};
        });
        EXPECT_EQ(parts.Missing(), std::vector<std::string>{names[cleared]});
        platform::GameObject& holder = engine.CreateObject("ScrapGame");
        holder.SetActive(false);
        holder.AddComponent<CoinPushelGame>().SetParts(parts);
        log.Clear();
        holder.SetActive(true);
        ASSERT_EQ(log.Count(platform::LogLevel::Exception), 1u) << testing::PrintToString(log.Texts());
        EXPECT_NE(log.Texts().back().find("gives no " + names[cleared] + ";"), std::string::npos)
            << log.Texts().back();
        EXPECT_EQ(full.gameUI->OnAddCoin().Count(), addCoinListeners) << "nothing wired";
        engine.Destroy(holder);
    }
}
