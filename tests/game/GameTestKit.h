#pragma once
// The authored game scene on real physics, with levels of the test's own, a scripted pointer and the
// records a level is built from.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "PointerKit.h"
#include "content/scene/GameScene.h"
#include "data/level/LevelModels.h"
#include "data/level/PrizeBluePrints.h"
#include "data/user/UserData.h"
#include "data/user/UserSlotModel.h"
#include "game/CoinPushelGame.h"
#include "game/CoinSlotPositions.h"
#include "game/pushel/Pushel.h"
#include "kit/buttons/AppButton.h"
#include "platform/input/InputSystem.h"
#include "platform/scene/Engine.h"
#include "platform/screen/Screen.h"
#include "platform/services/Resources.h"
#include "prizes/PrizePools.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace game_test {

// Levels of data mode 0 in the authored resources.
inline int AuthoredLevelCount() {
    PushelLevelModel levels;
    levels.LoadData(0);
    return levels.DataLength();
}

// One placement of a test level, in the game object's space.
struct Placement {
    std::string id;
    platform::Vector3 position;
    bool onPushel = false;  // rides on the pusher floor (position with the pusher at its stroke's start)
};

// One test level: its opening prizes and its target.
struct TestLevel {
    std::vector<Placement> placements;
    int count = 1;
    bool onlyFirstSet = false;
    int kind = 0;  // 0 any prize of no listed kind, 1 chests, others as the game's table of kinds lists
    int modeType = 0;
};

// Writes test levels as the resources of data mode 0 into a folder of their own and points the
// resource root at it while alive.
class TestLevelResources {
public:
    explicit TestLevelResources(const std::vector<TestLevel>& levels) : _folder("pushel-levels") {
        PrizeBluePrintsList placements;
        std::string levelList, targetList, modeList;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            const TestLevel& level = levels[i];
            PrizeDataBluePrintList list;
            for (const Placement& p : level.placements) {
                PrizeDataBluePrint placement;
                placement.MergeableTier = -1;
                placement.MovableId = p.id;
                placement.localPosition = p.position;
                placement.localRotation = platform::QuaternionXYZW(0, 0, 0, 1);
                placement.localScale = platform::Vector3(1.0f);
                placement.OnPushel = p.onPushel;
                list.bluePrints.push_back(placement);
            }
            placements.list.push_back(list);
            const std::string n = std::to_string(i);
            const char* sep = i == 0 ? "" : ",";
            levelList += sep + std::string("{\"positionDataIndex\":") + n + ",\"targetDataIndex\":" + n +
                         ",\"gameModeDataIndex\":" + n + "}";
            targetList += sep + std::string("{\"TargetType\":0,\"Count\":") + std::to_string(level.count) +
                          ",\"TargetBlockOnlyFirstSet\":" + (level.onlyFirstSet ? "true" : "false") +
                          ",\"CountTargetBlockType\":" + std::to_string(level.kind) + "}";
            modeList += sep + std::string("{\"modeType\":") + std::to_string(level.modeType) + "}";
        }
        std::filesystem::create_directories(_folder.Path() / "PushelLevelData");
        Write("BluePrints_00", PrizeBluePrintsModel::CreateJson(placements));
        Write("Level_00", "{\"list\":[" + levelList + "]}");
        Write("Target_00", "{\"list\":[" + targetList + "]}");
        Write("Mode_00", "{\"list\":[" + modeList + "]}");
        platform::Resources::SetRoot(_folder.Path().string());
    }
    ~TestLevelResources() { platform::Resources::ResetRoot(); }

private:
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(_folder.Path() / "PushelLevelData" / (name + ".json")) << text;
    }
    testing_support::TempFolder _folder;
};

// The saved tray and coins a level is built from, and what it hands back.
struct Records : IPresentPushelSlotData, IReceivePushelSlotData, IPresentCoin, IReceiveCoin {
    std::vector<SlotData> slots = std::vector<SlotData>(UserSlotModel::MaxSlotCount);
    int coin = 200;

    std::span<const SlotData> GetSlotDataList() override { return slots; }
    void Update(std::optional<std::span<const SlotData>> list) override {
        if (list)
            slots.assign(list->begin(), list->end());
    }
    int GetCoin() override { return coin; }
    void UpdateCoin(int value) override { coin = value; }
};

// What a player's hands reach in a running game scene: its engine, a pointer on it and the
// authored parts. The scene may be a test's own or one inside the whole application.
struct GameHands {
    platform::Engine& engine;
    Pointer& pointer;
    content::GameScene& scene;

    void Run(float seconds) const {
        engine.RunFrames(static_cast<int>(seconds / engine.HeadlessFrameDelta() + 0.5f));
    }
    // Steps until `done` or `seconds` of game time; whether `done` came.
    template <class F>
    bool RunUntil(float seconds, F done) const {
        const int frames = static_cast<int>(seconds / engine.HeadlessFrameDelta());
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            engine.Step();
        }
        return done();
    }
    platform::Vector3 Anchor(int slot) const { return scene.area.slotPositions->GetWorldPosition(slot); }
    // A point at the drop line over the machine (machine space x and z).
    platform::Vector3 OverMachine(float x, float z) const {
        return scene.machine.root->GetTransform().TransformPoint({x, content::machine::kDropLineY, z});
    }
    // Clicks the add-coin button.
    void Buy() const { pointer.Click(*scene.ui.addCoinButton); }
    MovableObject* Slot(int slot) const { return Game().GetSlotModel().Get(slot); }
    CoinPushelGame& Game() const { return *scene.game; }
};

// Radians of the pusher's stroke (a full stroke is 2 pi), and where in it the pusher stands now.
inline constexpr float kFullStroke = 6.2831853f;
inline float StrokePhase(const content::GameScene& scene) {
    const Pushel& pushel = *scene.prizes.pushel;
    return std::fmod(pushel.ElapsedTime() * pushel.speed, kFullStroke);
}
// The phase of the `point`th of `points` evenly spaced points of the stroke, each in the middle of
// its stretch (none at the stroke's start).
inline float StrokePoint(int point, int points) {
    return (static_cast<float>(point) + 0.5f) * kFullStroke / static_cast<float>(points);
}

// Counts the prizes of the running level paid out and lost from its making on: those on the board
// and those spawned later. Kept in place while the level runs (its handlers point at it).
class DecisionCount {
public:
    explicit DecisionCount(CoinPushelGame& game) {
        PrizePools& pools = game.GetPrizePools();
        for (const auto& prize : pools.MovablePrizePool()->Workings())
            Watch(*prize);
        for (const auto& coin : pools.MergeablePrizePool()->Workings())
            Watch(*coin);
        _spawns = pools.OnSpawnPrize().Connect([this](MovableObject& prize) { Watch(prize); });
    }
    DecisionCount(const DecisionCount&) = delete;
    DecisionCount& operator=(const DecisionCount&) = delete;

    int paid = 0;
    int lost = 0;

private:
    void Watch(MovableObject& prize) {
        _decisions.emplace_back(prize.OnDecisionResult().Connect([this](MovableObject::eGetStatus status) {
            if (status == MovableObject::eGetStatus::Get)
                ++paid;
            else if (status == MovableObject::eGetStatus::Failed)
                ++lost;
        }));
    }
    platform::ScopedConnection _spawns;
    // Dropped with the count, so that no prize outliving it calls into it.
    std::vector<platform::ScopedConnection> _decisions;
};

// The whole scene; the test's levels are loaded before the game is built.
struct GameWorld {
    testing_support::LogCapture log;
    std::unique_ptr<TestLevelResources> resources;
    platform::Engine engine;
    platform::InputSystem input{engine};
    Pointer pointer{engine, input};
    std::unique_ptr<content::GameScene> scene;
    Records records;

    // `kinds`: the kinds of prize the game counts and shows.
    explicit GameWorld(const std::vector<TestLevel>& levels = {},
                       PrizeKindTable kinds = content::AuthoredPrizeKinds())
        : resources(levels.empty() ? nullptr : std::make_unique<TestLevelResources>(levels)),
          scene(BuildScene(engine, std::move(kinds))) {
        Game().LoadLevelData(0);
        engine.Step();
    }
    // The authored scene on the portrait screen the tests' pointer works in.
    static std::unique_ptr<content::GameScene> BuildScene(
        platform::Engine& engine, PrizeKindTable kinds = content::AuthoredPrizeKinds()) {
        platform::Screen::SetSize(720, 1280);
        return content::BuildGameScene(engine, std::move(kinds));
    }
    // Clears the game and builds and plays `level` from the records.
    void Start(int level) {
        Game().Clear();
        Game().CreateLevel(level, records, records);
        Game().PlayGame();
        engine.Step();
    }
    void Run(float seconds) { hands.Run(seconds); }
    template <class F>
    bool RunUntil(float seconds, F done) {
        return hands.RunUntil(seconds, done);
    }
    platform::Vector3 Anchor(int slot) const { return hands.Anchor(slot); }
    platform::Vector3 OverMachine(float x, float z) const { return hands.OverMachine(x, z); }
    void Buy() { hands.Buy(); }
    MovableObject* Slot(int slot) const { return hands.Slot(slot); }
    CoinPushelGame& Game() const { return hands.Game(); }

    GameHands hands{engine, pointer, *scene};
};

}  // namespace game_test
