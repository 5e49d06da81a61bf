// Piles on the authored machine come to rest: dropped over the stopped pusher and the board in front
// of it they fall asleep and stay on the machine; with the pusher moving, what it does not reach
// sleeps.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "MachineScenario.h"

using namespace machine_test;

namespace {

// Drops `count` coins of tiers 0..3 over the machine, one every `every` steps, from the drop line with
// a small tilt, as a player drops them.
void DropPile(MachineScene& s, std::mt19937& random, int count, int every) {
    const content::DropArea area = content::MachineDropArea();
    std::uniform_real_distribution<float> x(area.minX, area.maxX), z(area.minZ, area.maxZ);
    std::uniform_real_distribution<float> tilt(-10.0f, 10.0f), yaw(0.0f, 360.0f);
    std::uniform_int_distribution<int> tier(0, 3);
    for (int i = 0; i < count; ++i) {
        s.AddCoin(Vector3(x(random), kDropLineY, z(random)), tier(random),
                  Euler(tilt(random), yaw(random), tilt(random)));
        s.engine.RunFrames(every);
    }
}

}  // namespace

TEST(MachineRest, APileDroppedOnTheStoppedMachineFallsAsleepWithinTenSecondsAndStaysOnIt) {
    MachineScene s;
    std::mt19937 random(20240611);
    DropPile(s, random, 300, 5);
    s.Run(10.0f);
    std::vector<const MachineScene::Coin*> onBoard;
    int asleep = 0;
    for (const auto& c : s.coins)
        if (MachineScene::OnTheMachine(c.object->GetTransform().Position())) {
            onBoard.push_back(&c);
            asleep += c.body->IsSleeping() ? 1 : 0;
        }
    std::printf("on board %zu asleep %d (%.1f %%)\n", onBoard.size(), asleep,
                100.0 * asleep / onBoard.size());
    EXPECT_GE(asleep, 0.95 * double(onBoard.size())) << asleep << " of " << onBoard.size() << " asleep";
    std::vector<bool> gone(onBoard.size(), false);
    for (int second = 0; second < 120; ++second) {
        s.Run(1.0f);
        for (std::size_t i = 0; i < onBoard.size(); ++i)
            if (!MachineScene::OnTheMachine(onBoard[i]->object->GetTransform().Position()))
                gone[i] = true;
        if (second % 10 == 9) {
            int a = 0;
            for (const auto* c : onBoard)
                a += c->body->IsSleeping() ? 1 : 0;
            std::printf("t+%d asleep %d gone %d\n", second + 11, a,
                        int(std::count(gone.begin(), gone.end(), true)));
        }
    }
    const int left = static_cast<int>(std::count(gone.begin(), gone.end(), true));
    EXPECT_EQ(left, 0) << "coins left the board with nothing pushing them";
}

TEST(MachineRest, WithThePusherMovingTheCoinsItDoesNotReachFallAsleep) {
    MachineScene s;
    s.StartPusher();
    // A pile on the shelf in front of the pusher: the pusher shoves the back of it at every stroke.
    std::mt19937 random(20240614);
    const content::DropArea area = content::MachineDropArea();
    std::uniform_real_distribution<float> x(area.minX, area.maxX),
        z(kPusherFrontZ + kPusherDepth * 0.5f + 0.1f, area.maxZ);
    std::uniform_real_distribution<float> tilt(-10.0f, 10.0f), yaw(0.0f, 360.0f);
    std::uniform_int_distribution<int> tier(0, 3);
    for (int i = 0; i < 120; ++i) {
        s.AddCoin(Vector3(x(random), kDropLineY, z(random)), tier(random),
                  Euler(tilt(random), yaw(random), tilt(random)));
        s.engine.RunFrames(5);
    }
    s.Run(10.0f);
    // The coins that the pusher did not move (by more than 2 mm) over one full stroke are out of its
    // reach: they must be asleep at its end.
    std::vector<Vector3> before;
    for (const auto& c : s.coins)
        before.push_back(c.object->GetTransform().Position());
    s.Run(6.3f);
    int still = 0, asleep = 0;
    for (std::size_t i = 0; i < s.coins.size(); ++i) {
        const Vector3 p = s.coins[i].object->GetTransform().Position();
        if (!MachineScene::OnTheMachine(p) || glm::distance(p, before[i]) > 0.002f)
            continue;
        ++still;
        asleep += s.coins[i].body->IsSleeping() ? 1 : 0;
    }
    std::printf("out of reach and still: %d, asleep %d\n", still, asleep);
    EXPECT_GT(still, 20);
    EXPECT_GE(asleep, 0.9 * still);
}
