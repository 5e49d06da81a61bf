#pragma once
// Seeded runs of the authored machine that a behaviour must survive on every seed: piles dropped with
// the pusher moving and bursts of every tier (nothing sinks into a part), piles dropped anywhere over
// the machine stopped at some point of the pusher's stroke (they come to rest and stay), coins let go on
// their rims (they topple as on straight ODE). The scenario tests run a few seeds of each; the sweep soak
// (scripts/soak-sweeps.sh) runs as many as it is told.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "MachineScenario.h"

namespace machine_test {

// The seeds of a sweep: the first `count` of one fixed sequence, so that a sweep of 8 is the start of a
// sweep of 32.
inline std::vector<unsigned> SweepSeeds(int count) {
    std::vector<unsigned> seeds;
    for (int i = 0; i < count; ++i)
        seeds.push_back(20270104u + 7919u * static_cast<unsigned>(i));
    return seeds;
}

// The deepest a coin's surface ended a step inside a part, where and when.
struct SinkRecord {
    float deepest = 0.0f;
    int deepSteps = 0;  // steps that ended with a coin deeper than kAllowedSink
    Vector3 where{0.0f};
    int tier = -1;
    double time = 0.0;
    std::string part;
};

// How deep a coin may end a step in the board, a wall or the pusher, world units.
inline constexpr float kAllowedSink = 0.003f;

inline void NoteSink(const MachineScene& s, SinkRecord& record) {
    const MachineScene::Coin* worst = nullptr;
    const BoxCollider* in = nullptr;
    const float d = s.DeepestPenetration(&worst, &in);
    record.deepSteps += d > kAllowedSink ? 1 : 0;
    if (d > record.deepest && worst != nullptr) {
        record.deepest = d;
        record.where = worst->object->GetTransform().Position();
        record.tier = worst->tier;
        record.time = s.engine.Time().time;
        record.part = in->GetGameObject().Name();
    }
}

inline std::string Describe(const SinkRecord& r) {
    char text[200];
    std::snprintf(
        text, sizeof text, "deepest %.2f mm in %s (tier %d at %.3f %.3f %.3f, %.2f s), steps over 3 mm %d",
        r.deepest * 1000.0f, r.part.c_str(), r.tier, r.where.x, r.where.y, r.where.z, r.time, r.deepSteps);
    return text;
}

// 300 coins of every tier dropped over the moving pusher, one every 0.14 s at random points of the drop
// area, tilted up to 30° and turned any way, then 18 s more: every step measured.
inline SinkRecord SinkOfADrop(unsigned seed) {
    MachineScene s;
    s.StartPusher();
    std::mt19937 random(seed);
    const content::DropArea area = content::MachineDropArea();
    std::uniform_real_distribution<float> x(area.minX, area.maxX), z(area.minZ, area.maxZ);
    std::uniform_real_distribution<float> tilt(-30.0f, 30.0f), yaw(0.0f, 360.0f);
    std::uniform_int_distribution<int> tier(0, content::kCoinTierCount - 1);
    SinkRecord record;
    constexpr int kEvery = 7;
    const int steps = static_cast<int>(60.0f / kStep);
    for (int step = 0; step < steps; ++step) {
        if (step % kEvery == 0 && s.coins.size() < 300)
            s.AddCoin(Vector3(x(random), kDropLineY, z(random)), tier(random),
                      Euler(tilt(random), yaw(random), tilt(random)));
        s.engine.Step();
        NoteSink(s, record);
    }
    return record;
}

// 600 coins of every tier let go within a second, 12 a step, one in each cell of a 3 × 4 grid over the
// drop area (so that no two start inside each other), falling at 1 unit per second, tilted up to 30°,
// over the moving pusher; 8 s measured.
inline SinkRecord SinkOfABurst(unsigned seed) {
    MachineScene s;
    s.StartPusher();
    std::mt19937 random(seed);
    const content::DropArea area = content::MachineDropArea();
    constexpr int kColumns = 3, kRows = 4;
    std::uniform_real_distribution<float> cell(0.15f, 0.85f), tilt(-30.0f, 30.0f), yaw(0.0f, 360.0f);
    std::uniform_int_distribution<int> tier(0, content::kCoinTierCount - 1);
    // A start at a random point of the pusher's stroke, and on every other seed at the stroke's start
    // (the pusher leaving its back end as the burst lands, which wedges coins between it and a wall).
    const float start = std::uniform_real_distribution<float>(0.0f, 6.28f)(random);
    if (seed % 2 != 0)
        s.Run(start);
    SinkRecord record;
    const int steps = static_cast<int>(8.0f / kStep);
    for (int step = 0; step < steps; ++step) {
        for (int i = 0; i < kColumns * kRows && s.coins.size() < 600; ++i) {
            const float px =
                area.minX + (area.maxX - area.minX) * (float(i % kColumns) + cell(random)) / kColumns;
            const float pz =
                area.minZ + (area.maxZ - area.minZ) * (float(i / kColumns) + cell(random)) / kRows;
            s.AddCoin(Vector3(px, kDropLineY, pz), tier(random),
                      Euler(tilt(random), yaw(random), tilt(random)), Vector3(0.0f, -1.0f, 0.0f));
        }
        s.engine.Step();
        NoteSink(s, record);
    }
    return record;
}

// A pile dropped on the stopped machine and watched after it rested.
struct RestRecord {
    int onTheMachine = 0;       // of the coins, 10 s after the last was let go
    int asleep = 0;             // of those
    int left = 0;               // of those, off the machine in the 120 s after
    int movedOver1cm = 0;       // of those, further than 1 cm from where they lay (those that left included)
    float mostMoved = 0.0f;     // of those that stayed, world units
    double lastMoveTime = 0.0;  // game time of the last second a coin moved more than 1 mm
};

inline std::string Describe(const RestRecord& r) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "on the machine %d, asleep %d (%.1f %%), left %d, moved over 1 cm %d, most %.4f, last "
                  "moved at %.0f s",
                  r.onTheMachine, r.asleep, 100.0 * r.asleep / std::max(1, r.onTheMachine), r.left,
                  r.movedOver1cm, r.mostMoved, r.lastMoveTime);
    return text;
}

// Tiers as a merging tray hands them out: each half as common as the one below.
inline int SpawnedTier(std::mt19937& random) {
    std::vector<double> weights;
    for (int t = 0; t < content::kCoinTierCount; ++t)
        weights.push_back(std::ldexp(1.0, -t));
    return std::discrete_distribution<int>(weights.begin(), weights.end())(random);
}

// A turn drawn evenly over all turns.
inline Quaternion AnyTurn(std::mt19937& random) {
    std::normal_distribution<float> n(0.0f, 1.0f);
    Quaternion q(n(random), n(random), n(random), n(random));
    const float length = glm::length(glm::vec4(q.w, q.x, q.y, q.z));
    return length > 1e-6f ? q / length : IdentityQuaternion();
}

// Stops the pusher floor (not driven) `offset` behind the front of its stroke, world units.
inline void StopPusherAt(MachineScene& s, float offset) {
    s.machine.pushelFloor->GetTransform().SetLocalPosition(
        Vector3(0.0f, kPusherHeight * 0.5f, kPusherFrontZ - offset));
}

// 300 coins dropped on the machine, stopped at a random point of the pusher's stroke, one every 0.04 s:
// tiers as the tray makes them, turned any way, let go at random heights between the drop line and
// 0.5 below it, anywhere over the board and the pusher between the walls (a coin's radius clear of
// them) and the front edge; 10 s after the last, which are asleep, then 120 s watched.
inline RestRecord RestOfAPile(unsigned seed) {
    constexpr float kClear = 0.005f;  // from a coin's rim to a wall or the front edge when let go
    MachineScene s;
    std::mt19937 random(seed);
    StopPusherAt(s, std::uniform_real_distribution<float>(0.0f, kPusherStroke)(random));
    std::uniform_real_distribution<float> unit(0.0f, 1.0f), height(kDropLineY - 0.5f, kDropLineY);
    for (int i = 0; i < 300; ++i) {
        const int tier = SpawnedTier(random);
        const float reach = content::CoinTiers().at(static_cast<std::size_t>(tier)).radius + kClear;
        const float minX = -kBoardWidth * 0.5f + reach, maxX = kBoardWidth * 0.5f - reach;
        const float minZ = kBackWallFrontZ + reach, maxZ = kBoardFrontZ - reach;
        const float x = minX + (maxX - minX) * unit(random);
        const float z = minZ + (maxZ - minZ) * unit(random);
        const float y = height(random);
        s.AddCoin(Vector3(x, y, z), tier, AnyTurn(random));
        s.engine.RunFrames(2);
    }
    s.Run(10.0f);
    RestRecord record;
    std::vector<const MachineScene::Coin*> watched;
    std::vector<Vector3> restedAt, lastSecond;
    for (const auto& c : s.coins) {
        const Vector3 p = c.object->GetTransform().Position();
        if (!MachineScene::OnTheMachine(p))
            continue;
        watched.push_back(&c);
        restedAt.push_back(p);
        record.asleep += c.body->IsSleeping() ? 1 : 0;
    }
    record.onTheMachine = static_cast<int>(watched.size());
    lastSecond = restedAt;
    std::vector<bool> left(watched.size(), false);
    std::vector<float> moved(watched.size(), 0.0f);
    for (int second = 0; second < 120; ++second) {
        s.Run(1.0f);
        for (std::size_t i = 0; i < watched.size(); ++i) {
            const Vector3 p = watched[i]->object->GetTransform().Position();
            if (!MachineScene::OnTheMachine(p))
                left[i] = true;
            if (left[i])
                continue;
            moved[i] = std::max(moved[i], glm::distance(p, restedAt[i]));
            if (glm::distance(p, lastSecond[i]) > 0.001f)
                record.lastMoveTime = s.engine.Time().time;
            lastSecond[i] = p;
        }
    }
    for (std::size_t i = 0; i < watched.size(); ++i) {
        record.left += left[i] ? 1 : 0;
        record.movedOver1cm += left[i] || moved[i] > 0.01f ? 1 : 0;
        if (!left[i])
            record.mostMoved = std::max(record.mostMoved, moved[i]);
    }
    return record;
}

// Coins let go on their rims, their axes level, and what still stands on a rim a minute later.
struct RimDrop {
    float leastLean, mostLean;  // degrees from upright
    // The share of the coins that straight ODE leaves standing from the same drop (BM_RimCoinsStanding
    // in bench/PhysicsBench.cpp, 4 seeds of 120 coins).
    double standingOnOde;
};

// The two rim drops: coins that lean within their balance on the rim's width, and coins that lean past
// it. Ours may leave at most twice as many standing as straight ODE.
inline constexpr RimDrop kRimDrops[] = {{0.0f, 10.0f, 17.0 / 480.0}, {10.0f, 25.0f, 5.0 / 480.0}};
inline constexpr double kMostStandingOverOde = 2.0;

// The most coins of `count` let go in `drop` that may still stand.
inline int MostStanding(const RimDrop& drop, int count) {
    return static_cast<int>(kMostStandingOverOde * drop.standingOnOde * count);
}

// A coin of a rim drop: its tier, where it is let go (machine space), its turn and its spin.
struct RimCoin {
    int tier;
    Vector3 position;
    Quaternion rotation;
    Vector3 spin;  // radians per second
};

// Coins let go at once on a fresh machine: a rim drop goes in rounds of this many, each over a 5 × 6
// grid of the drop area, so that most fall alone.
inline constexpr int kRimRound = 30;

// `count` coins of tiers 0..3 on their rims 0.2 above the stopped machine, leaning within the drop's
// range toward either side, turned any way about the vertical and spinning about it at up to 8 radians a
// second; coin i goes in round i / kRimRound.
inline std::vector<RimCoin> RimCoins(unsigned seed, const RimDrop& drop, int count) {
    constexpr int kColumns = 5, kRows = (kRimRound + kColumns - 1) / kColumns;
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> lean(drop.leastLean, drop.mostLean), cell(0.3f, 0.7f),
        yaw(0.0f, 360.0f), spin(-8.0f, 8.0f);
    std::bernoulli_distribution side(0.5);
    std::uniform_int_distribution<int> tier(0, 3);
    const content::DropArea area = content::MachineDropArea();
    std::vector<RimCoin> coins;
    for (int n = 0; n < count; ++n) {
        const int i = n % kRimRound;
        RimCoin c;
        c.tier = tier(random);
        const float radius = content::CoinTiers().at(static_cast<std::size_t>(c.tier)).radius;
        c.position =
            Vector3(area.minX + (area.maxX - area.minX) * (float(i % kColumns) + cell(random)) / kColumns,
                    radius + 0.2f,
                    area.minZ + (area.maxZ - area.minZ) * (float(i / kColumns) + cell(random)) / kRows);
        // The coin's axis (its local y) level along x, leaned about z, then turned about the vertical.
        const float a = lean(random) * (side(random) ? 1.0f : -1.0f);
        c.rotation = glm::angleAxis(yaw(random) * kDeg2Rad, Vector3(0.0f, 1.0f, 0.0f)) *
                     glm::angleAxis((90.0f + a) * kDeg2Rad, Vector3(0.0f, 0.0f, 1.0f));
        c.spin = Vector3(0.0f, spin(random), 0.0f);
        coins.push_back(c);
    }
    return coins;
}

// Whether a coin whose axis (its local y) points along `axis` stands on its rim: the axis within 30° of
// level.
inline bool OnItsRim(const Vector3& axis) {
    return std::abs(axis.y) < 0.5f;
}

// How many of the coins of RimCoins still stand on a rim on the machine 60 s after they were let go.
inline int StandingAfterARimDrop(unsigned seed, const RimDrop& drop, int count) {
    const std::vector<RimCoin> all = RimCoins(seed, drop, count);
    int standing = 0;
    for (std::size_t first = 0; first < all.size(); first += kRimRound) {
        MachineScene s;
        for (std::size_t i = first; i < std::min(all.size(), first + kRimRound); ++i)
            s.AddCoin(all[i].position, all[i].tier, all[i].rotation).body->SetAngularVelocity(all[i].spin);
        s.Run(60.0f);
        for (const auto& c : s.coins) {
            const Transform& t = c.object->GetTransform();
            standing +=
                MachineScene::OnTheMachine(t.Position()) && OnItsRim(t.Rotation() * Vector3(0.0f, 1.0f, 0.0f))
                    ? 1
                    : 0;
        }
    }
    return standing;
}

}  // namespace machine_test
