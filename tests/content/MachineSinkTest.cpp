// Coins falling into the authored machine in numbers stay out of its parts: at the end of every step,
// no coin's surface is more than 3 mm inside the board, a wall or the pusher.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <random>

#include "MachineScenario.h"

using namespace machine_test;

namespace {

constexpr float kAllowedDepth = 0.003f;

}  // namespace

TEST(MachineSink, ABurstOf600CoinsOfEveryTierSinksNoCoinMoreThan3mmIntoTheMachine) {
    MachineScene s;
    s.StartPusher();
    std::mt19937 random(20240612);
    const content::DropArea area = content::MachineDropArea();
    // Each step lets go of 12 coins at the drop line, one in each cell of a 3 × 4 grid over the drop
    // area so that no two are let go inside each other: 600 within a second.
    constexpr int kColumns = 3, kRows = 4;
    std::uniform_real_distribution<float> cell(0.15f, 0.85f), tilt(-30.0f, 30.0f), yaw(0.0f, 360.0f);
    std::uniform_int_distribution<int> tier(0, content::kCoinTierCount - 1);
    float deepest = 0.0f;
    int deepSteps = 0;
    const int steps = static_cast<int>(8.0f / kStep);
    for (int step = 0; step < steps; ++step) {
        for (int i = 0; i < kColumns * kRows && s.coins.size() < 600; ++i) {
            const float x =
                area.minX + (area.maxX - area.minX) * (float(i % kColumns) + cell(random)) / kColumns;
            const float z =
                area.minZ + (area.maxZ - area.minZ) * (float(i / kColumns) + cell(random)) / kRows;
            const Quaternion turn = DrawTurn(random, tilt, yaw);
            const int drawnTier = tier(random);
            s.AddCoin(Vector3(x, kDropLineY, z), drawnTier, turn, Vector3(0.0f, -1.0f, 0.0f));
        }
        s.engine.Step();
        const float d = s.DeepestPenetration();
        deepest = std::max(deepest, d);
        deepSteps += d > kAllowedDepth ? 1 : 0;
    }
    std::printf("burst: deepest %.1f mm, steps over 3 mm %d\n", deepest * 1000.0f, deepSteps);
    EXPECT_LE(deepest, kAllowedDepth);
}
