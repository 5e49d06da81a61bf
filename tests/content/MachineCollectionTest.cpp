// The authored machine pays out what it is fed: of 300 coins dropped over it in a minute, the pusher
// shoves a good share over the front edge while they come and in the minute after.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "MachineScenario.h"

using namespace machine_test;

TEST(MachineCollection, MostOfAMinuteOfDroppedCoinsIsPaidOutWithinTheNextMinute) {
    MachineScene s;
    s.StartPusher();
    std::mt19937 random(20240613);
    const content::DropArea area = content::MachineDropArea();
    std::uniform_real_distribution<float> x(area.minX, area.maxX), z(area.minZ, area.maxZ);
    std::uniform_real_distribution<float> tilt(-15.0f, 15.0f), yaw(0.0f, 360.0f);
    std::uniform_int_distribution<int> tier(0, 3);
    // Five coins a second over the whole machine, as a player drops them, for a minute; then a minute
    // of the pusher alone.
    constexpr int kCoins = 300;
    const int every = static_cast<int>(0.2f / kStep + 0.5f);
    for (int step = 0; step < static_cast<int>(120.0f / kStep); ++step) {
        if (step % every == 0 && static_cast<int>(s.coins.size()) < kCoins) {
            const DrawnCoin coin = DrawCoin(random, x, z, tier, tilt, yaw);
            s.AddCoin(coin.at, coin.tier, coin.turn);
        }
        s.engine.Step();
    }
    int perMinute[2] = {};
    for (double t : s.log->times)
        ++perMinute[std::min(1, static_cast<int>(t / 60.0))];
    std::printf("collections per minute: %d %d\n", perMinute[0], perMinute[1]);
    // A machine that holds on to what it is given pays a sixth of it and stops (a shelf too deep to
    // push over the edge until it is full): here at least two fifths come out, and the pile keeps
    // moving after the feeding stops.
    EXPECT_GE(perMinute[0] + perMinute[1], 2 * kCoins / 5);
    EXPECT_GE(perMinute[1], kCoins / 5);
}
