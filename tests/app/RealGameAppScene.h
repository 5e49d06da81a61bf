#pragma once
// The application around the real game, built in the program's order (the save store, then the
// authored scene, then the application) over a private data folder, with a scripted player on the
// running level; and the coins, level index and tray that the save files and the running game hold.

#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <ostream>
#include <vector>

#include "../game/ScriptedPlayer.h"
#include "AppTestScene.h"
#include "data/user/UserDataModel.h"
#include "data/user/UserSlotModel.h"
#include "platform/screen/Screen.h"
#include "platform/services/Random.h"

namespace testing_support {

// What a save holds, or what the running game would save.
struct Progress {
    int coins = 0;
    int level = 0;
    std::vector<SlotData> tray = std::vector<SlotData>(UserSlotModel::MaxSlotCount);

    bool operator==(const Progress&) const = default;
};

inline void PrintTo(const Progress& p, std::ostream* os) {
    *os << "{coins " << p.coins << ", level " << p.level << ", tray";
    for (const SlotData& slot : p.tray)
        *os << " " << slot.MergeableTier << (slot.MovableId.empty() ? "" : ":" + slot.MovableId);
    *os << "}";
}

class RealGameAppTest : public AppFixture {
protected:
    // The shared generator (where the bonus coins fall) is seeded once a test from PUSHEL_TEST_SEED
    // when it is set, from the clock otherwise; a failing test prints the seed.
    void SetUp() override {
        AppFixture::SetUp();
        const char* forced = std::getenv("PUSHEL_TEST_SEED");
        seed = forced ? static_cast<std::int32_t>(std::strtol(forced, nullptr, 10))
                      : static_cast<std::int32_t>(platform::Random::Shared().NextUInt());
        platform::Random::Shared().InitState(seed);
    }
    void TearDown() override {
        if (HasFailure())
            std::cerr << "The shared random generator was seeded with " << seed
                      << "; PUSHEL_TEST_SEED=" << seed << " replays the run.\n";
        Stop();
        AppFixture::TearDown();
    }
    // A fresh engine over the files there are, built as the program builds it and stepped until the
    // level loop has built its level.
    void Start() {
        Stop();
        NewEngine({});
        platform::Screen::SetSize(720, 1280);  // the portrait screen the tests' pointer works in
        program = BuildProgramScene(*engine);
        Adopt(program.app);
        pointer = std::make_unique<game_test::Pointer>(*engine, *input);
        player = std::make_unique<game_test::ScriptedPlayer>(
            game_test::GameHands{*engine, *pointer, *program.game});
        for (int frame = 0;
             frame < kMostStartFrames && app->StartupStatus() != AppSystem::eStartupStatus::Ready; ++frame)
            engine->Step();
        ASSERT_EQ(app->StartupStatus(), AppSystem::eStartupStatus::Ready);
    }
    // The run ends as a killed one does: the engine goes, with no shutdown step.
    void Stop() {
        player.reset();
        pointer.reset();
        engine.reset();
        program = {};
    }
    // The run ends as a requested stop does (the window closed, the frames run out).
    void RequestedStop() {
        StopProgram(program, 0);
        Stop();
    }

    CoinPushelGame& Game() const { return *program.game->game; }
    // The level being played, with the coins and tray the game has now.
    Progress Playing() const {
        game_test::Records now;
        Game().ExportSlotData(now);
        Game().ExportCoinData(now);
        return {now.coin, controller->LevelIndex(), now.slots};
    }
    // What the save files hold, read through the save models.
    Progress Saved() {
        UserDataModel user(saves);
        user.Load();
        UserSlotModel slots(saves);
        slots.Load();
        const auto tray = slots.GetSlotDataList();
        return {user.GetCoin(), user.GetLevelIndex(), {tray.begin(), tray.end()}};
    }
    // Writes `progress` as the save files, through the save models.
    void WriteSave(const Progress& progress) {
        UserDataModel user(saves);
        user.Load();
        user.UpdateCoin(progress.coins);
        user.SetLevelIndex(progress.level);
        user.Save();
        UserSlotModel slots(saves);
        slots.Update(std::span<const SlotData>(progress.tray));
        slots.Save();
    }
    std::size_t Failures() const {
        return log.Count(platform::LogLevel::Error) + log.Count(platform::LogLevel::Exception);
    }

    ProgramScene program;
    std::unique_ptr<game_test::Pointer> pointer;
    std::unique_ptr<game_test::ScriptedPlayer> player;
    // The shared generator's seed for this run.
    std::int32_t seed = 0;

private:
    // Frames the start-up takes at most: its own three, the kit's ready report and the first level.
    static constexpr int kMostStartFrames = 30;
};

}  // namespace testing_support
