#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

#include "../prizes/PrizeTestKit.h"
#include "content/machine/Machine.h"
#include "content/prizes/PrizeScene.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Transform.h"
#include "prizes/PrizePools.h"
#include "prizes/PrizeSpawnerPipline.h"
#include "support/LogCapture.h"

using platform::Vector3;
using prize_test::RecordingSink;
using Status = MovableObject::eGetStatus;

namespace {

// The authored machine with its prizes on real physics. Every life of every prize (spawn to spawn)
// keeps its own list of decisions.
struct MachineScene {
    struct Life {
        MovableObject* prize;
        std::vector<Status> decisions;
        Vector3 decidedAt{0.0f};  // where the prize was at its decision
    };

    testing_support::LogCapture log;
    platform::Engine engine;
    platform::PhysicsWorld& world = platform::PhysicsWorld::Attach(engine);
    content::Machine machine = content::BuildMachine(engine);
    content::PrizeScene scene = content::BuildPrizeScene(engine, machine);
    PrizePools prizePools;
    RecordingSink& sink = prize_test::AddRecordingSink(engine);
    std::vector<Life> lives;
    std::vector<platform::ScopedConnection> connections;

    MachineScene() {
        prizePools.Init(*scene.pools.prizePool, *scene.pools.coinPool);
        connections.emplace_back(prizePools.OnSpawnPrize().Connect([this](MovableObject& prize) {
            lives.push_back({&prize, {}});
            connections.emplace_back(
                prize.OnDecisionResult().Connect([this, i = lives.size() - 1](Status st) {
                    lives[i].decisions.push_back(st);
                    lives[i].decidedAt = lives[i].prize->GetTransform().Position();
                }));
        }));
    }
    // Spawns a prize for the board at a point of machine space.
    MovableObject& Drop(const std::string& name, const Vector3& machinePosition) {
        MovableObject* prize = PrizeSpawnerPipline::SpawnForGame(
            name, machine.root->GetTransform().TransformPoint(machinePosition), sink.AsPayout(), prizePools);
        if (prize == nullptr)
            throw std::logic_error("no template " + name);
        return *prize;
    }
    // The decisions of the current life of `prize`.
    const std::vector<Status>& Decisions(const MovableObject& prize) const {
        for (auto it = lives.rbegin(); it != lives.rend(); ++it)
            if (it->prize == &prize)
                return it->decisions;
        throw std::logic_error("never spawned");
    }
    // Runs frames until `done` holds or `seconds` of game time have passed.
    template <class F>
    void RunUntil(float seconds, F done) {
        const int frames = static_cast<int>(seconds / engine.HeadlessFrameDelta());
        for (int i = 0; i < frames && !done(); ++i)
            engine.Step();
    }
    void Run(float seconds) {
        RunUntil(seconds, [] { return false; });
    }
};

}  // namespace

TEST(PrizeMachine, ARowShovedOverTheFrontEdgeHasItsFrontCoinCollectedOnceAndReturnedWhenItFalls) {
    MachineScene s;
    std::vector<MovableObject*> row;
    // Coins of radius 0.09 touching in a line from the pusher's face (mid-stroke at the start) to the
    // front edge.
    using namespace content::machine;
    const float face = kPusherFrontZ + kPusherDepth * 0.5f - kPusherStroke * 0.5f;
    for (int i = 0; i < 5; ++i)
        row.push_back(&s.Drop("Coin_00", Vector3(0.0f, 0.02f, face + 0.09f + 0.18f * i)));
    MovableObject& front = *row.back();
    s.RunUntil(15.0f, [&] { return front.GetStatus() != Status::None; });
    ASSERT_EQ(front.GetStatus(), Status::Get);
    ASSERT_EQ(s.sink.calls.size(), 1u);
    EXPECT_EQ(s.sink.calls[0].prize, &front);

    s.RunUntil(5.0f, [&] { return !front.IsWorking(); });
    EXPECT_FALSE(front.IsWorking()) << "nothing flies it away here, so it falls below the lost level";
    EXPECT_FALSE(front.GetGameObject().ActiveSelf());
    EXPECT_EQ(front.GetStatus(), Status::Get);
    EXPECT_EQ(s.Decisions(front), std::vector<Status>{Status::Get});
    EXPECT_FALSE(s.log.Contains("FailedToGet"));
    for (std::size_t i = 0; i + 1 < row.size(); ++i)
        EXPECT_TRUE(row[i]->IsWorking());
}

TEST(PrizeMachine, PrizesTippingOverTheEdgeAreCollectedOnceAndGoBackWithoutASecondDecision) {
    for (const char* name : {content::kChestName, content::kDuckName, "Coin_05"}) {
        SCOPED_TRACE(name);
        MachineScene s;
        MovableObject& prize = s.Drop(name, Vector3(0.3f, 0.15f, content::machine::kBoardFrontZ + 0.03f));
        s.RunUntil(4.0f, [&] { return !prize.IsWorking(); });
        EXPECT_FALSE(prize.IsWorking());
        EXPECT_EQ(prize.GetStatus(), Status::Get);
        EXPECT_EQ(s.Decisions(prize), std::vector<Status>{Status::Get});
        EXPECT_EQ(s.sink.calls.size(), 1u);
        EXPECT_TRUE(s.scene.pools.prizePool->Workings().empty());
        EXPECT_TRUE(s.scene.pools.coinPool->Workings().empty());
    }
}

TEST(PrizeMachine, APrizeFallingOutsideTheMachineIsMarkedFailedOnceAndReturnedForReuse) {
    for (const char* name : {"Coin_00", content::kGoldBarName}) {
        SCOPED_TRACE(name);
        MachineScene s;
        MovableObject& prize = s.Drop(name, Vector3(3.0f, 0.5f, 0.0f));
        s.RunUntil(4.0f, [&] { return !prize.IsWorking(); });
        EXPECT_FALSE(prize.IsWorking());
        EXPECT_FALSE(prize.GetGameObject().ActiveSelf());
        EXPECT_EQ(prize.GetStatus(), Status::Failed);
        EXPECT_EQ(s.Decisions(prize), std::vector<Status>{Status::Failed});
        EXPECT_TRUE(s.sink.calls.empty());
        EXPECT_EQ(s.log.Count(platform::LogLevel::Error), 0u);

        MovableObject& again = s.Drop(name, Vector3(0.0f, 0.5f, 0.5f));
        EXPECT_EQ(&again, &prize);
        EXPECT_EQ(again.GetStatus(), Status::None);
        s.Run(1.0f);
        EXPECT_TRUE(again.IsWorking()) << "back on the board it stays";
        EXPECT_NEAR(again.GetTransform().Position().y, 0.0f, 0.1f);
    }
}

TEST(PrizeMachine, ASeededRunDecidesEveryLifeAtMostOnceAndLosesNothingUncollectedButOffTheOpenSides) {
    MachineScene s;
    std::mt19937 random(20240607);
    // Over the board in front of the pusher, so that the board fills and the pusher shoves coins over.
    const content::DropArea area = content::MachineDropArea();
    const float faceZ = content::machine::kPusherFrontZ + content::machine::kPusherDepth * 0.5f;
    std::uniform_real_distribution<float> x(area.minX, area.maxX), z(faceZ + 0.2f, area.maxZ);
    std::uniform_int_distribution<int> tier(0, 3);
    const int coins = 220;
    for (int i = 0; i < coins; ++i) {
        // One draw at a time: the order in which a call's arguments are worked out is each compiler's
        // own, and the run must be the same under every compiler.
        const float atZ = z(random);
        const float atX = x(random);
        s.Drop(content::CoinPrizeName(tier(random)), Vector3(atX, s.machine.dropLineY, atZ));
        s.Run(0.2f);
    }
    s.Run(10.0f);

    int collected = 0;
    for (const auto& life : s.lives) {
        ASSERT_LE(life.decisions.size(), 1u);
        if (life.decisions.empty())
            continue;
        if (life.decisions[0] == Status::Get) {
            ++collected;
            continue;
        }
        // A lost prize went off an open side and slid down its gutter, outward of the board.
        EXPECT_GT(std::abs(life.decidedAt.x), content::machine::kBoardWidth * 0.5f)
            << "a prize left the machine without being collected at " << life.decidedAt.x << ", "
            << life.decidedAt.z;
    }
    EXPECT_GT(collected, 0) << "the pusher should have shoved some coins over the edge in 54 s";
    EXPECT_EQ(static_cast<int>(s.sink.calls.size()), collected);
    EXPECT_EQ(static_cast<int>(s.lives.size()), coins);
    for (const auto& life : s.lives) {
        if (life.decisions.empty()) {
            EXPECT_TRUE(life.prize->IsWorking()) << "an undecided life ends only with its prize on the board";
        }
    }
    EXPECT_EQ(s.log.Count(platform::LogLevel::Error), 0u);
}
