// A long run of the authored machine, fed without a pause: no coin sinks into a part or leaves other
// than over the front edge or off an open side into a gutter, and the board keeps paying out, minute
// after minute. Too long for the test command: it runs for PUSHEL_SOAK_SECONDS of game time, which
// scripts/soak-physics.sh sets (600 unless told otherwise), and skips itself without it.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

#include "MachineScenario.h"

using namespace machine_test;

TEST(MachineSoak, AFedMachineStaysWholeAndKeepsPayingOut) {
    const char* length = std::getenv("PUSHEL_SOAK_SECONDS");
    if (length == nullptr)
        GTEST_SKIP() << "a soak: PUSHEL_SOAK_SECONDS gives its length (scripts/soak-physics.sh)";
    const int seconds = std::atoi(length);
    MachineScene s;
    s.StartPusher();
    std::mt19937 random(20240615);
    const content::DropArea area = content::MachineDropArea();
    std::uniform_real_distribution<float> x(area.minX, area.maxX), z(area.minZ, area.maxZ);
    std::uniform_real_distribution<float> tilt(-20.0f, 20.0f), yaw(0.0f, 360.0f);
    // Mostly the low tiers, as a player drops them, now and then a large coin.
    std::discrete_distribution<int> tier({30, 30, 20, 10, 4, 3, 2, 1});
    const int every = static_cast<int>(0.5f / kStep + 0.5f);
    const int perMinute = static_cast<int>(60.0f / kStep + 0.5f);
    float deepest = 0.0f;
    int escapes = 0, offTheSides = 0, offTheSidesBefore = 0;
    // Whether each coin has gone over the front edge or off an open side, from where it may fall freely.
    std::vector<bool> gone;
    std::size_t collectedBefore = 0;
    auto started = std::chrono::steady_clock::now();
    for (int step = 1; step <= static_cast<int>(seconds / kStep); ++step) {
        if (step % every == 0) {
            const DrawnCoin coin = DrawCoin(random, x, z, tier, tilt, yaw);
            s.AddCoin(coin.at, coin.tier, coin.turn);
        }
        s.engine.Step();
        deepest = std::max(deepest, s.DeepestPenetration());
        for (std::size_t i = 0; i < s.coins.size(); ++i) {
            auto& c = s.coins[i];
            if (!c.object->ActiveSelf())
                continue;
            const Vector3 p = c.object->GetTransform().Position();
            // Past the front edge (a coin tipping over it turns about the edge, its centre a little
            // short of it) or off an open side it may fall anywhere, and is gone below the board, as
            // the game takes a lost coin back to its pool.
            if (i >= gone.size())
                gone.resize(s.coins.size(), false);
            if (!gone[i] && p.y > -0.05f) {
                if (p.z > kBoardFrontZ - c.radius) {
                    gone[i] = true;
                } else if (OffAnOpenSide(p)) {
                    gone[i] = true;
                    ++offTheSides;
                }
            }
            if (gone[i]) {
                if (p.y < -1.0f)
                    c.object->SetActive(false);
                continue;
            }
            if (!MachineScene::OnTheMachine(p)) {
                ++escapes;
                ADD_FAILURE() << "a coin left the machine at (" << p.x << ", " << p.y << ", " << p.z << ")";
                c.object->SetActive(false);
            }
        }
        if (step % perMinute == 0) {
            const std::size_t collected = s.log->times.size() - collectedBefore;
            collectedBefore = s.log->times.size();
            const auto now = std::chrono::steady_clock::now();
            const double ms = std::chrono::duration<double, std::milli>(now - started).count() / perMinute;
            started = now;
            int onBoard = 0;
            for (const auto& c : s.coins)
                onBoard += c.object->ActiveSelf() ? 1 : 0;
            std::printf(
                "minute %d: %zu collected, %d off the sides, %d coins in the machine, %d awake, "
                "deepest %.1f mm, %.2f ms a step\n",
                step / perMinute, collected, offTheSides - offTheSidesBefore, onBoard,
                s.World().AwakeBodyCount(), deepest * 1000.0f, ms);
            offTheSidesBefore = offTheSides;
            std::fflush(stdout);
            // 120 coins go in a minute; after the first two, at least a third comes out.
            if (step / perMinute > 2) {
                EXPECT_GE(collected, 40u) << "minute " << step / perMinute;
            }
        }
    }
    EXPECT_EQ(escapes, 0);
    EXPECT_LE(deepest, 0.003f);
    std::printf("%zu coins dropped, %zu collected, %d off the sides, deepest %.1f mm\n", s.coins.size(),
                s.log->times.size(), offTheSides, deepest * 1000.0f);
}
