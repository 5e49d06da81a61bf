#pragma once
// The scene the frame benchmarks run: the program's scene with its game's first level topped up to a
// number of coins and one of each prize, settled for two seconds.

#include <memory>
#include <string>

#include "content/scene/GameScene.h"
#include "data/user/UserData.h"
#include "data/user/UserSlotModel.h"
#include "game/CoinPushelGame.h"
#include "platform/scene/Engine.h"
#include "prizes/MergeablePrizePool.h"
#include "prizes/MovablePrizePool.h"
#include "prizes/MovableResultController.h"
#include "prizes/PrizePools.h"
#include "prizes/PrizeSpawnerPipline.h"

namespace busy_scene {

using namespace platform;

// Ten empty slots and the default coins, as from a fresh save.
struct FreshRecords : IPresentPushelSlotData, IPresentCoin {
    std::vector<SlotData> slots = std::vector<SlotData>(UserSlotModel::MaxSlotCount);
    std::span<const SlotData> GetSlotDataList() override { return slots; }
    int GetCoin() override { return 200; }
};

// The program's scene with its first level topped up to `coins` and one of each prize, settled.
inline std::unique_ptr<content::GameScene> BuildBusyScene(Engine& engine, int coins) {
    auto scene = content::BuildGameScene(engine);
    CoinPushelGame& game = *scene->game;
    FreshRecords records;
    game.LoadLevelData(0);
    game.Clear();
    game.CreateLevel(0, records, records);
    game.PlayGame();
    PrizePools& pools = game.GetPrizePools();
    const platform::Ref<IMovableResult> payout = game.GetMovableResult();
    MergeablePrizePool& coinPool = *pools.MergeablePrizePool();
    for (int i = static_cast<int>(coinPool.Workings().size()); i < coins; ++i) {
        const float x = -0.85f + 0.17f * static_cast<float>(i % 11);
        const float z = -0.9f + 0.2f * static_cast<float>((i / 11) % 12);
        const float y = 0.1f + 0.05f * static_cast<float>(i / 132);
        PrizeSpawnerPipline::SpawnForGameMergeable(i % 4, {x, y, z}, payout, coinPool);
    }
    for (int p = 0; p < 3; ++p)
        PrizeSpawnerPipline::SpawnForGameMovable(p, {-0.5f + 0.5f * static_cast<float>(p), 0.4f, 0.2f},
                                                 payout, *pools.MovablePrizePool());
    engine.RunFrames(120);
    return scene;
}

}  // namespace busy_scene
