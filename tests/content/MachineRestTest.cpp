// Piles on the authored machine come to rest: dropped over the stopped pusher and the board in front
// of it they fall asleep and stay on the machine; with the pusher moving, what it does not reach
// sleeps.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "MachineScenario.h"
#include "MachineSweeps.h"

using namespace machine_test;

// 300 coins dropped over the stopped machine, one every 5 steps, for each of eight seeds (the first is
// the pile the machine was tuned on): 10 s after the last coin at least 95 % of those on the machine
// sleep, and in the 120 s after no coin moves more than 1 cm from where it lay then (one that slides
// off counts as moved).
class MachineRestSeeds : public ::testing::TestWithParam<unsigned> {};

TEST_P(MachineRestSeeds, APileDroppedOnTheStoppedMachineFallsAsleepWithinTenSecondsAndStaysPut) {
    MachineScene s;
    std::mt19937 random(GetParam());
    DropPile(s, random, 300, 5);
    s.Run(10.0f);
    std::vector<const MachineScene::Coin*> onBoard;
    std::vector<Vector3> restedAt;
    int asleep = 0;
    for (const auto& c : s.coins) {
        const Vector3 p = c.object->GetTransform().Position();
        if (!MachineScene::OnTheMachine(p))
            continue;
        onBoard.push_back(&c);
        restedAt.push_back(p);
        asleep += c.body->IsSleeping() ? 1 : 0;
    }
    std::printf("on board %zu asleep %d (%.1f %%)\n", onBoard.size(), asleep,
                100.0 * asleep / double(onBoard.size()));
    EXPECT_GE(asleep, 0.95 * double(onBoard.size())) << asleep << " of " << onBoard.size() << " asleep";
    constexpr float kMostMoved = 0.01f;
    std::vector<float> moved(onBoard.size(), 0.0f);
    for (int second = 0; second < 120; ++second) {
        s.Run(1.0f);
        for (std::size_t i = 0; i < onBoard.size(); ++i) {
            const Vector3 p = onBoard[i]->object->GetTransform().Position();
            const float m = MachineScene::OnTheMachine(p) ? glm::distance(p, restedAt[i]) : 1e3f;
            moved[i] = std::max(moved[i], m);
        }
    }
    const auto most = std::max_element(moved.begin(), moved.end());
    const int movers =
        static_cast<int>(std::count_if(moved.begin(), moved.end(), [](float m) { return m > kMostMoved; }));
    std::printf("moved most %.4f, over 1 cm: %d\n", *most, movers);
    EXPECT_EQ(movers, 0) << "coins moved with nothing pushing them, the most by " << *most;
}

INSTANTIATE_TEST_SUITE_P(EightSeeds, MachineRestSeeds,
                         ::testing::Values(20240611u, 1u, 2u, 3u, 4u, 5u, 6u, 7u));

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
        const DrawnCoin coin = DrawCoin(random, x, z, tier, tilt, yaw);
        s.AddCoin(coin.at, coin.tier, coin.turn);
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

// Coins standing on their rims on the board, and coins let go on their rims just in front of the
// stopped pusher, tipped a little toward it so that they fall against its front and lean there, fall
// asleep within 10 s and stay within 1 cm of where they fell asleep for a minute.
TEST(MachineRest, CoinsOnTheirRimsOrLeaningOnThePusherFallAsleepAndStayPut) {
    struct Case {
        const char* what;
        int tier;
        float gap;  // from the coin's face to the pusher's front, world units
        float tip;  // degrees toward the pusher
    };
    const Case cases[] = {
        {"on its rim", 0, 0.5f, 0.0f},
        {"on its rim", 3, 0.5f, 0.0f},
        {"leaning on the pusher", 0, 0.002f, 20.0f},
        {"leaning on the pusher", 3, 0.002f, 20.0f},
        {"leaning on the pusher", 0, 0.005f, 30.0f},
        {"leaning on the pusher", 3, 0.005f, 30.0f},
        {"leaning on the pusher", 1, 0.01f, 20.0f},
        {"leaning on the pusher", 2, 0.005f, 20.0f},
    };
    MachineScene s;
    const float front = kPusherFrontZ + kPusherDepth * 0.5f;
    const float spacing = kBoardWidth / float(std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const content::CoinTier& look = content::CoinTiers().at(static_cast<std::size_t>(c.tier));
        // Upright with its faces toward the pusher, then its top tipped toward the pusher (-z).
        const Vector3 xAxis(1.0f, 0.0f, 0.0f);
        Quaternion upright = glm::angleAxis(90.0f * kDeg2Rad, xAxis);
        if (std::abs((upright * Vector3(0.0f, 1.0f, 0.0f)).z) < 0.9f)
            upright = glm::angleAxis(-90.0f * kDeg2Rad, xAxis);
        Quaternion tip = glm::angleAxis(c.tip * kDeg2Rad, xAxis);
        if ((tip * Vector3(0.0f, 1.0f, 0.0f)).z > 0.0f)
            tip = glm::inverse(tip);
        // Its lowest rim on the board, its nearest point `gap` from the pusher.
        const float a = c.tip * kDeg2Rad;
        const float y = look.radius * std::cos(a) + 0.5f * look.height * std::sin(a) + 0.001f;
        const float z = front + c.gap + look.radius * std::sin(a) + 0.5f * look.height * std::cos(a);
        s.AddCoin(Vector3(-kBoardWidth * 0.5f + spacing * float(i + 1), y, z), c.tier, tip * upright);
    }
    s.Run(10.0f);
    std::vector<Vector3> restedAt;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Transform& t = s.coins[i].object->GetTransform();
        restedAt.push_back(t.Position());
        std::printf("%s tier %d gap %.3f: at (%.3f %.3f %.3f), axis %.2f from upright, asleep %d\n",
                    cases[i].what, cases[i].tier, cases[i].gap, t.Position().x, t.Position().y,
                    t.Position().z, (t.Rotation() * Vector3(0.0f, 1.0f, 0.0f)).y,
                    int(s.coins[i].body->IsSleeping()));
        EXPECT_TRUE(s.coins[i].body->IsSleeping())
            << cases[i].what << ", tier " << cases[i].tier << ", gap " << cases[i].gap;
    }
    s.Run(60.0f);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_LE(glm::distance(s.coins[i].object->GetTransform().Position(), restedAt[i]), 0.01f)
            << cases[i].what << ", tier " << cases[i].tier << ", gap " << cases[i].gap;
}

// A few seeds of the machine's sweeps (scripts/soak-sweeps.sh runs them over many): a pile dropped fast
// anywhere over the machine, stopped at some point of the pusher's stroke, rests within 10 s and stays.
class MachinePileSweep : public ::testing::TestWithParam<unsigned> {};

TEST_P(MachinePileSweep, AFastPileAnywhereOverTheStoppedMachineRestsAndStays) {
    const RestRecord r = RestOfAPile(GetParam());
    std::printf("%s\n", Describe(r).c_str());
    EXPECT_GE(r.asleep, 0.95 * r.onTheMachine) << Describe(r);
    EXPECT_EQ(r.movedOver1cm, 0) << Describe(r);
}

INSTANTIATE_TEST_SUITE_P(FirstSeeds, MachinePileSweep, ::testing::ValuesIn(SweepSeeds(2)));

// Coins let go on their rims alone on the stopped machine topple as on straight ODE (at most twice as many
// stand), over three seeds of 120 coins, leaning within their balance and past it.
TEST(MachineRest, CoinsOnTheirRimsToppleAsOnStraightOde) {
    constexpr int kCoins = 120;
    for (const RimDrop& drop : kRimDrops) {
        int standing = 0;
        for (unsigned seed : SweepSeeds(3))
            standing += StandingAfterARimDrop(seed, drop, kCoins);
        std::printf("leaning %.0f-%.0f: %d of %d standing\n", drop.leastLean, drop.mostLean, standing,
                    3 * kCoins);
        EXPECT_LE(standing, MostStanding(drop, 3 * kCoins))
            << "leaning " << drop.leastLean << "-" << drop.mostLean;
    }
}
