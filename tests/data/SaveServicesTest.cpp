// The save store as an engine service: each run of the game holds its own, so one process can
// start, save, stop and start again, or run two games side by side, with nothing to reset between.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "DataTestSupport.h"
#include "data/storage/LocalSaveData.h"
#include "data/user/UserDataModel.h"
#include "data/user/UserSlotModel.h"
#include "platform/scene/Engine.h"

namespace {

// One run: an engine, its save store over `dataFolder`, the two records loaded as start-up does.
struct GameRun {
    explicit GameRun(const std::string& dataFolder) : saves(StoreOf(engine, dataFolder)) {
        user.LoadOrDefault();
        slots.LoadOrDefault();
    }
    // The engine's store; the application's folders come from the environment when it is made.
    static LocalSaveData& StoreOf(platform::Engine& engine, const std::string& dataFolder) {
        ::setenv("PUSHEL_DATA_DIR", dataFolder.c_str(), 1);
        LocalSaveData& saves = engine.GetOrAddService<LocalSaveData>(
            [] { return std::make_shared<LocalSaveData>(testing_support::TestParts()); });
        ::unsetenv("PUSHEL_DATA_DIR");
        return saves;
    }
    platform::Engine engine;
    LocalSaveData& saves;
    UserDataModel user{saves};
    UserSlotModel slots{saves};
};

}  // namespace

TEST(SaveServices, AGameStartsSavesStopsAndStartsAgainInOneProcess) {
    testing_support::TempFolder folder("pushel-services");
    {
        GameRun first(folder / "a");
        EXPECT_EQ(first.user.GetCoin(), UserDataModel::DefaultCoin);
        first.user.UpdateCoin(900);
        first.user.SetLevelIndex(30);
        first.user.Save();
        first.slots.Update(std::vector<SlotData>{{2, ""}});
        first.slots.Save();
    }
    {
        GameRun again(folder / "a");
        EXPECT_EQ(again.saves.DataPath(), (folder / "a") + "/Data");
        EXPECT_EQ(again.user.GetCoin(), 900);
        EXPECT_EQ(again.user.GetLevelIndex(), 30);
        EXPECT_EQ(again.slots.GetSlotDataList()[0].MergeableTier, 2);
        // A second game in the same process, with folders of its own, sees none of it.
        GameRun other(folder / "b");
        EXPECT_EQ(other.saves.DataPath(), (folder / "b") + "/Data");
        EXPECT_EQ(other.user.GetCoin(), UserDataModel::DefaultCoin);
        EXPECT_EQ(&again.engine.GetOrAddService<LocalSaveData>(), &again.saves);
    }
}
