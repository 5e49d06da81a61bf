// The open sides of the machine near its front edge: what goes off them slides down the gutters and
// is lost, never collected; what goes over the front edge is collected; the walls keep the rest in.

#include <gtest/gtest.h>

#include <string>

#include "../prizes/PrizeTestKit.h"
#include "content/machine/Machine.h"
#include "content/prizes/PrizeScene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "prizes/PrizePools.h"
#include "prizes/PrizeSpawnerPipline.h"
#include "support/LogCapture.h"

using platform::Vector3;
using Status = MovableObject::eGetStatus;

TEST(MachineGutters, APrizeOffAnOpenSideIsLostAndOneOverTheFrontEdgeIsCollected) {
    using namespace content::machine;
    struct Case {
        const char* name;
        const char* prize;
        Vector3 at;  // machine space
        Status expected;
        Vector3 velocity{0.0f};  // world units per second
    };
    const Case cases[] = {
        {"a coin tipping off the left side",
         "Coin_03",
         {-kBoardWidth * 0.5f - 0.03f, 0.05f, 1.2f},
         Status::Failed},
        {"a duck tipping off the right side",
         "Duck",
         {kBoardWidth * 0.5f + 0.04f, 0.12f, 1.0f},
         Status::Failed},
        {"a coin over the front edge", "Coin_01", {0.6f, 0.05f, kBoardFrontZ + 0.03f}, Status::Get},
        {"the smallest coin over the front edge at the corner",
         "Coin_00",
         {kBoardWidth * 0.5f - 0.01f, 0.05f, kBoardFrontZ + 0.02f},
         Status::Get},
        // Shoved forward and outward at the corner, it falls with its centre past the side line.
        {"the smallest coin tipping over the front corner and drifting outward",
         "Coin_00",
         {kBoardWidth * 0.5f - 0.005f, 0.05f, kBoardFrontZ + 0.01f},
         Status::Get,
         {0.15f, 0.0f, 0.2f}},
        // Off the side at the front corner, it drops down the gutter's front end beside the board.
        {"a coin tipping off the right side at the front corner",
         "Coin_03",
         {kBoardWidth * 0.5f + 0.05f, 0.05f, kBoardFrontZ - 0.06f},
         Status::Failed},
        {"a chest tipping off the left side at the front corner",
         "Chest",
         {-kBoardWidth * 0.5f - 0.06f, 0.12f, kBoardFrontZ - 0.1f},
         Status::Failed},
        {"a coin against the wall behind the open side",
         "Coin_01",
         {kBoardWidth * 0.5f - 0.1f, 0.05f, 0.3f},
         Status::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::LogCapture log;
        platform::Engine engine;
        platform::PhysicsWorld::Attach(engine);
        content::Machine machine = content::BuildMachine(engine);
        content::PrizeScene scene = content::BuildPrizeScene(engine, machine);
        PrizePools pools;
        pools.Init(*scene.pools.prizePool, *scene.pools.coinPool);
        prize_test::RecordingSink& sink = prize_test::AddRecordingSink(engine);
        MovableObject* prize = PrizeSpawnerPipline::SpawnForGame(
            c.prize, machine.root->GetTransform().TransformPoint(c.at), sink.AsPayout(), pools);
        ASSERT_NE(prize, nullptr);
        prize->GetRigidbody()->SetVelocity(c.velocity);
        Status decided = Status::None;
        const platform::ScopedConnection decision =
            prize->OnDecisionResult().Connect([&](Status s) { decided = s; });
        for (int i = 0; i < 5 * 60 && decided == Status::None; ++i)
            engine.Step();
        EXPECT_EQ(decided, c.expected);
    }
}
