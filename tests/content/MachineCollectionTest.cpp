// The authored machine pays out while it is fed: coins dropped steadily over it keep being pushed
// over the front edge into the collection area, half-minute after half-minute.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "MachineScenario.h"

using namespace machine_test;

TEST(MachineCollection, ASteadilyFedBoardKeepsPayingOut) {
    MachineScene s;
    s.StartPusher();
    std::mt19937 random(20240613);
    const content::DropArea area = content::MachineDropArea();
    std::uniform_real_distribution<float> x(area.minX, area.maxX), z(area.minZ, area.maxZ);
    std::uniform_real_distribution<float> tilt(-15.0f, 15.0f), yaw(0.0f, 360.0f);
    std::uniform_int_distribution<int> tier(0, 3);
    // One coin every half second over the whole machine, as a player drops them, for two and a half
    // minutes.
    constexpr int kWindows = 5;
    constexpr float kWindow = 30.0f;
    const int every = static_cast<int>(0.5f / kStep + 0.5f);
    for (int step = 0; step < static_cast<int>(kWindows * kWindow / kStep); ++step) {
        if (step % every == 0)
            s.AddCoin(Vector3(x(random), kDropLineY, z(random)), tier(random),
                      Euler(tilt(random), yaw(random), tilt(random)));
        s.engine.Step();
    }
    int collected[kWindows] = {};
    for (double t : s.log->times)
        ++collected[std::min(kWindows - 1, static_cast<int>(t / kWindow))];
    std::printf("collections per 30 s:");
    for (int c : collected)
        std::printf(" %d", c);
    std::printf("\n");
    // The first minute and a half fills the pusher's top and the shelf; from then on at least a third
    // of what goes in comes out (60 coins go in per half-minute).
    for (int w = 3; w < kWindows; ++w)
        EXPECT_GE(collected[w], 20) << "half-minute " << w + 1;
}
