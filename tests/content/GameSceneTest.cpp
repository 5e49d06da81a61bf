#include <gtest/gtest.h>

#include <string>

#include "content/scene/GameScene.h"
#include "data/user/UserData.h"
#include "data/user/UserSlotModel.h"
#include "game/CoinPushelGame.h"
#include "gameui/GameUI.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "prizes/CoinShower.h"
#include "support/LogCapture.h"

namespace {

struct FreshRecords : IPresentPushelSlotData, IPresentCoin {
    std::vector<SlotData> slots = std::vector<SlotData>(UserSlotModel::MaxSlotCount);
    std::span<const SlotData> GetSlotDataList() override { return slots; }
    int GetCoin() override { return 200; }
};

}  // namespace

// The scene the program opens: it loads the authored levels, builds the first one and runs it
// headless without a warning, and its pusher keeps the board moving.
TEST(GameScene, BuildsTheFirstLevelAndRunsTenSecondsHeadlessWithoutComplaint) {
    testing_support::LogCapture log;
    platform::Engine engine;
    auto scene = content::BuildGameScene(engine);
    ASSERT_TRUE(scene->machine.pushelFloor.Alive());
    FreshRecords records;
    CoinPushelGame& game = *scene->game;
    game.LoadLevelData(0);
    game.Clear();
    game.CreateLevel(0, records, records);
    game.PlayGame();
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
    for (const char* name : {"tapCollider", "coinShower", "_pushelTarget"})
        EXPECT_NE(error.find(name), std::string::npos) << name << " in: " << error;
    EXPECT_EQ(error.find("gameUI"), std::string::npos) << error;
    EXPECT_EQ(parts.gameUI->OnAddCoin().Count(), addCoinListeners) << "nothing wired";
}
