// Coins thrown hard at the authored machine: into its corners, at its walls, the board and the
// pusher, and onto piles, at speeds up to 60 units per second. None may pass through a part or leave
// the machine other than over its front edge or its open sides by the front edge.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "MachineScenario.h"

using namespace machine_test;

namespace {

struct Throw {
    const char* at;
    Vector3 from;       // machine space
    Vector3 direction;  // need not be unit length
    Vector3 euler;      // the coin's turn, degrees
    bool ontoAPile;
};

// Machine space: the pusher's face is at z 0.8 at the front of its stroke, 0.4 at the back; in front
// of it the board reaches to 1.5.
const Throw kThrows[] = {
    {"into the left wall-board corner", {-0.5f, 0.3f, 1.1f}, {-10.0f, -8.0f, 0.0f}, {0, 0, 0}, false},
    {"into the right wall-board corner, on edge",
     {0.5f, 0.3f, 1.15f},
     {10.0f, -8.0f, 1.0f},
     {0, 0, 90},
     false},
    {"into the back wall", {0.0f, 0.6f, 0.5f}, {0.0f, -0.2f, -1.0f}, {90, 0, 0}, false},
    {"into the corner of a side and the back wall",
     {0.3f, 0.7f, 0.3f},
     {1.0f, -0.4f, -1.0f},
     {30, 45, 0},
     false},
    {"down onto the board", {0.1f, 0.9f, 1.2f}, {0.1f, -1.0f, 0.05f}, {0, 0, 0}, false},
    {"down onto the board, on edge", {-0.2f, 0.9f, 1.25f}, {0.0f, -1.0f, 0.0f}, {90, 0, 0}, false},
    {"along the board into a side wall", {0.0f, 0.02f, 1.1f}, {-1.0f, 0.0f, 0.1f}, {0, 0, 0}, false},
    {"at the pusher's face", {0.0f, 0.12f, 1.25f}, {0.0f, -0.05f, -1.0f}, {90, 0, 0}, false},
    {"flat at the pusher's face", {0.3f, 0.04f, 1.25f}, {0.0f, 0.0f, -1.0f}, {0, 0, 0}, false},
    {"down onto the pusher", {-0.3f, 0.9f, -0.6f}, {0.0f, -1.0f, -0.3f}, {0, 0, 0}, false},
    {"into the corner of the board, a side wall and the pusher",
     {0.3f, 0.3f, 1.3f},
     {1.0f, -0.5f, -1.0f},
     {0, 0, 0},
     false},
    {"down onto a pile", {0.1f, 0.9f, 1.1f}, {-0.1f, -1.0f, 0.1f}, {0, 0, 0}, true},
    {"down onto a pile, on edge", {-0.1f, 0.9f, 1.15f}, {0.2f, -1.0f, -0.1f}, {90, 30, 0}, true},
    {"into a pile by the left wall", {0.4f, 0.4f, 1.1f}, {-1.0f, -0.5f, 0.0f}, {0, 0, 0}, true},
    {"down onto a pile on the pusher", {0.2f, 0.9f, 0.0f}, {0.0f, -1.0f, 0.2f}, {0, 0, 0}, true},
};

const float kSpeeds[] = {2.0f, 5.0f, 10.0f, 19.5f, 30.0f, 39.0f, 45.0f, 60.0f};

// A pile of coins on the board in front of the pusher, along the left wall, and on the pusher, settled.
void Pile(MachineScene& s) {
    std::mt19937 random(99);
    std::uniform_real_distribution<float> x(-0.85f, 0.6f), z(0.95f, 1.35f), onPusher(-0.9f, 0.3f);
    std::uniform_int_distribution<int> tier(0, 3);
    for (int i = 0; i < 90; ++i) {
        const bool board = i % 3 != 0;
        // One by one, in the order the pile was found with (a call's arguments are evaluated in an
        // order of the compiler's choosing).
        const int drawnTier = tier(random);
        const float atZ = board ? z(random) : onPusher(random);
        const float atX = x(random);
        s.AddCoin(Vector3(atX, (board ? 0.05f : kPusherHeight + 0.05f) + 0.04f * (i % 4), atZ), drawnTier);
        if (i % 4 == 3)
            s.engine.Step();
    }
    s.Run(2.0f);
}

}  // namespace

TEST(MachineThrow, ACoinThrownAtAnyPartUpTo60UnitsPerSecondNeitherPassesThroughItNorLeavesTheMachine) {
    int failures = 0;
    float worstDepth = 0.0f;
    for (const Throw& t : kThrows) {
        for (float speed : kSpeeds) {
            SCOPED_TRACE(std::string(t.at) + " at " + std::to_string(speed));
            MachineScene s;
            s.StartPusher();
            if (t.ontoAPile)
                Pile(s);
            // Thrown just as the pusher's face is at its front-most, so that it is in the way.
            const Vector3 velocity = glm::normalize(t.direction) * speed;
            MachineScene::Coin& coin = s.AddCoin(t.from, 2, Euler(t.euler), velocity);
            coin.body->SetAngularVelocity(Vector3(3.0f, 1.0f, -2.0f));
            const Transform& ct = coin.object->GetTransform();
            bool overTheFront = false;
            std::string escape;
            float deepest = 0.0f;
            for (int step = 0; step < static_cast<int>(3.0f / kStep) && escape.empty(); ++step) {
                s.engine.Step();
                const Vector3 p = ct.Position();
                if (overTheFront)
                    continue;  // from here it may fall freely
                if ((p.z > kBoardFrontZ || OffAnOpenSide(p)) && p.y > -0.05f) {
                    overTheFront = true;
                    continue;
                }
                for (const BoxCollider* solid : s.solids)
                    deepest = std::max(deepest, DepthInside(ct, coin.radius, coin.height, *solid));
                for (const BoxCollider* solid : s.solids)
                    if (DepthInside(ct, 0.0f, 0.0f, *solid) > 0.0f)
                        escape = "its centre inside " + solid->GetGameObject().Name();
                // Above the walls it may fly, as long as it stays between them.
                if (escape.empty() &&
                    (std::abs(p.x) > kBoardWidth * 0.5f || p.y < -0.05f || p.z < kBackStopFrontZ))
                    escape = "out of the machine";
                if (!escape.empty())
                    escape += " at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " +
                              std::to_string(p.z) + ") after " + std::to_string(step + 1) + " steps";
            }
            worstDepth = std::max(worstDepth, deepest);
            if (!escape.empty()) {
                ++failures;
                ADD_FAILURE() << escape;
            }
        }
    }
    std::printf("throws failed %d of %zu, deepest %.1f mm\n", failures,
                std::size(kThrows) * std::size(kSpeeds), worstDepth * 1000.0f);
}
