// The authored machine on real physics: its parts, coins landing and being pushed, collection past
// the front edge, and a long seeded run in which no coin may leave except over the front edge.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "MachineScenario.h"
#include "content/machine/Machine.h"
#include "content/prizes/PrizeTemplates.h"
#include "game/pushel/Pushel.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"

using namespace platform;
using namespace content::machine;

namespace {

constexpr float kStep = 0.02f;

// Counts trigger entries on the collection area, by entering object.
class CollectedLog : public Component {
public:
    std::vector<const GameObject*> entered;

protected:
    void OnTriggerEnter(Collider& other) override { entered.push_back(&other.GetGameObject()); }
};

class MachineScene : public ::testing::Test {
protected:
    MachineScene() : machine(content::BuildMachine(engine)) {
        engine.SetHeadlessFrameDelta(kStep);
        log = &machine.getArea->GetGameObject().AddComponent<CollectedLog>();
    }

    void StartPusher() {
        auto& pushel = machine.pushel->AddComponent<Pushel>();
        pushel.floor = machine.pushelFloor;
    }

    GameObject& Coin(Vector3 position, int tier = 1, Quaternion rotation = IdentityQuaternion()) {
        const content::CoinTier& look = content::CoinTiers().at(static_cast<std::size_t>(tier));
        GameObject& coin = engine.CreateObject("Coin");
        coin.SetLayer(Layers::NameToLayer("PrizeObject"));
        coin.GetTransform().SetPositionAndRotation(position, rotation);
        coin.AddComponent<Rigidbody>().SetMass(look.mass);
        auto& shape = coin.AddComponent<CylinderCollider>();
        shape.SetRadius(look.radius);
        shape.SetHeight(look.height);
        return coin;
    }

    int Collected(const GameObject& coin) const {
        int n = 0;
        for (const GameObject* o : log->entered)
            n += o == &coin ? 1 : 0;
        return n;
    }

    Engine engine;
    content::Machine machine;
    CollectedLog* log = nullptr;
};

}  // namespace

TEST_F(MachineScene, PartsAreNamedAndPlacedForThePusherAndTheCollectionArea) {
    EXPECT_GE(Layers::NameToLayer("PrizeObject"), 0);
    ASSERT_TRUE(machine.pushel && machine.pushelFloor && machine.getArea && machine.board);
    EXPECT_EQ(machine.pushel->Name(), "Pushel");
    GameObject& floor = machine.pushelFloor->GetGameObject();
    EXPECT_EQ(floor.Name(), "PushelFloor");
    EXPECT_EQ(floor.GetTransform().Parent(), &machine.pushel->GetTransform()) << "a direct child";
    EXPECT_TRUE(machine.pushelFloor->IsKinematic());
    EXPECT_EQ(machine.getArea->GetGameObject().Name(), "GetArea");
    EXPECT_TRUE(machine.getArea->IsTrigger());
    EXPECT_EQ(machine.getArea->AttachedRigidbody(), nullptr);
    EXPECT_EQ(engine.FindObject("GetArea"), &machine.getArea->GetGameObject());
    EXPECT_FLOAT_EQ(machine.dropLineY, 0.98f);
    EXPECT_FLOAT_EQ(machine.lostY, -10.0f);

    // The board's top is at 0 and its front edge at z 1.5: a ray down finds the top.
    RaycastHit hit;
    ASSERT_TRUE(machine.board->Raycast(Ray{{0.3f, 2.0f, 1.45f}, {0.0f, -1.0f, 0.0f}}, hit, 5.0f));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-5f);
    EXPECT_FALSE(machine.board->Raycast(Ray{{0.3f, 2.0f, 1.55f}, {0.0f, -1.0f, 0.0f}}, hit, 5.0f));
    const content::DropArea area = content::MachineDropArea();
    EXPECT_LT(area.minX, area.maxX);
    EXPECT_LT(area.minZ, area.maxZ);
    EXPECT_GT(area.minZ, kBackWallFrontZ);
    EXPECT_LT(area.maxZ, kBoardFrontZ);
}

TEST_F(MachineScene, CoinDroppedFromTheDropLineComesToRestOnTheBoardOrThePusher) {
    StartPusher();
    struct Case {
        const char* where;
        Vector3 position;
        float restY;  // the top it lands on
    };
    const Case cases[] = {
        {"on the board", {0.4f, kDropLineY, 1.2f}, 0.0f},
        {"on the pusher floor", {-0.4f, kDropLineY, -0.9f}, kPusherHeight},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        GameObject& coin = Coin(c.position);
        auto& body = *coin.GetComponent<Rigidbody>();
        // Resting on the board it sleeps; on the moving pusher it rides along, so it is checked
        // after a second instead.
        if (c.restY == 0.0f) {
            int steps = 0;
            while (!body.IsSleeping() && steps++ < 250)
                engine.Step();
            EXPECT_TRUE(body.IsSleeping());
        } else {
            engine.RunFrames(50);
        }
        const float half = content::CoinTiers()[1].height * 0.5f;
        EXPECT_NEAR(coin.GetTransform().Position().y, c.restY + half, 0.005f);
        EXPECT_GT(glm::dot(coin.GetTransform().Up(), Vector3(0, 1, 0)), 0.99f) << "lies flat";
        engine.Destroy(coin);
        engine.Step();
    }
}

TEST_F(MachineScene, PusherShovesARowOfCoinsForwardAndOverTheEdgeIntoTheCollectionAreaOnce) {
    // The stroke starts mid-way and first swings back: at about π/2 s the face is at its back-most,
    // 0.4 behind its authored place. A row put down just in front of it then is shoved forward as
    // the face comes back to its front-most point at about 3π/2 s.
    StartPusher();
    engine.RunFrames(static_cast<int>(1.6f / kStep));
    const float frontFaceZ = kPusherFrontZ + kPusherDepth * 0.5f;
    const float face = machine.pushelFloor->GetTransform().Position().z + kPusherDepth * 0.5f;
    ASSERT_NEAR(face, frontFaceZ - kPusherStroke, 0.01f);
    std::vector<GameObject*> row;
    for (int i = 0; i < 8; ++i)
        row.push_back(&Coin(Vector3(-0.84f + 0.24f * i, 0.02f, face + 0.15f)));
    engine.RunFrames(static_cast<int>(3.2f / kStep));
    for (GameObject* coin : row) {
        // Its back edge is at the face's front-most point (radius 0.1).
        EXPECT_NEAR(coin->GetTransform().Position().z, frontFaceZ + 0.1f, 0.03f);
        EXPECT_LT(coin->GetTransform().Position().y, 0.05f) << "pushed along the board, not run over";
    }

    // Fill the board in front of the pusher: the pile is pushed toward the edge and some go over.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> x(-0.8f, 0.8f);
    std::uniform_real_distribution<float> z(frontFaceZ + 0.1f, kBoardFrontZ - 0.1f);
    std::vector<GameObject*> coins = row;
    for (int i = 0; i < 150; ++i) {
        // One draw at a time, so that every compiler makes the same run.
        const float atZ = z(random);
        const float atX = x(random);
        coins.push_back(&Coin(Vector3(atX, 0.05f + 0.04f * (i % 5), atZ)));
        if (i % 5 == 4)
            engine.RunFrames(5);
    }
    // Where each coin leaves the board's top: over the front edge, or off an open side by it.
    std::vector<char> exit(coins.size(), 0);
    for (int step = 0; step < static_cast<int>(20.0f / kStep); ++step) {
        engine.Step();
        for (std::size_t i = 0; i < coins.size(); ++i) {
            const Vector3 p = coins[i]->GetTransform().Position();
            if (exit[i] == 0 && p.y < -0.05f)
                exit[i] = p.z > kBoardFrontZ ? 'f' : 's';
        }
    }
    int over = 0;
    for (std::size_t i = 0; i < coins.size(); ++i) {
        const bool fell = exit[i] == 'f' && coins[i]->GetTransform().Position().y < -1.0f;
        over += fell ? 1 : 0;
        // Everything that fell over the front edge went through the collection area exactly once, and
        // nothing else did (what went off a side slid down its gutter, past the area).
        EXPECT_EQ(Collected(*coins[i]), fell ? 1 : 0) << exit[i];
    }
    EXPECT_GT(over, 0);
    EXPECT_EQ(static_cast<int>(log->entered.size()), over);
}

TEST_F(MachineScene, SeededRunOf300DroppedCoinsLosesNoneThroughTheBoardOrTheWalls) {
    StartPusher();
    std::mt19937 random(20240601);
    const content::DropArea area = content::MachineDropArea();
    std::uniform_real_distribution<float> x(area.minX, area.maxX);
    std::uniform_real_distribution<float> z(area.minZ, area.maxZ);
    std::uniform_real_distribution<float> tilt(-20.0f, 20.0f);
    std::uniform_int_distribution<int> tier(0, 4);

    struct Tracked {
        GameObject* coin;
        bool overEdge = false;
        bool offASide = false;
        bool atTheCorner = false;
        const char* escape = nullptr;
        Vector3 where{0.0f};
    };
    std::vector<Tracked> coins;
    coins.reserve(300);
    // How deep any coin's surface gets inside the board, a wall or the pusher at the end of a step.
    std::vector<const BoxCollider*> parts = {
        machine.board.Get(), machine.leftWall.Get(), machine.rightWall.Get(), machine.backWall.Get(),
        machine.pushelFloor->GetGameObject().GetComponent<BoxCollider>()};
    float deepest = 0.0f;
    const int totalSteps = static_cast<int>(60.0f / kStep);
    const int dropEvery = 7;  // one coin every 0.14 s: all 300 within the first 42 s
    for (int step = 0; step < totalSteps; ++step) {
        if (step % dropEvery == 0 && coins.size() < 300) {
            // Drawn one by one, in the order of DrawCoin (MachineScenario.h), with a yaw of nine tilts.
            const float lastTilt = tilt(random);
            const float turnYaw = tilt(random) * 9.0f;
            const float firstTilt = tilt(random);
            const Quaternion turn = Euler(firstTilt, turnYaw, lastTilt);
            const int drawnTier = tier(random);
            const float atZ = z(random);
            const float atX = x(random);
            coins.push_back({&Coin(Vector3(atX, kDropLineY, atZ), drawnTier, turn)});
        }
        engine.Step();
        // Checked at every step, so that a coin that slips through and falls away is still caught.
        for (Tracked& c : coins) {
            const auto& shape = *c.coin->GetComponent<CylinderCollider>();
            for (const BoxCollider* part : parts)
                deepest = std::max(deepest, machine_test::DepthInside(c.coin->GetTransform(), shape.Radius(),
                                                                      shape.Height(), *part));
            if (c.offASide && !c.atTheCorner) {
                // ... unless it goes over the side right at the front corner, half over the front
                // edge: the collection area, flush with the board's front face, reaches to within
                // kGetAreaInset of the sides, and such a coin may still reach into it as it tumbles
                // (a prize is decided once whatever it enters).
                const Vector3 p = c.coin->GetTransform().Position();
                const float radius = shape.Radius();
                c.atTheCorner = p.z > kBoardFrontZ - radius &&
                                std::abs(p.x) < kBoardWidth * 0.5f - kGetAreaInset + radius;
            }
            if (c.overEdge || c.offASide || c.escape != nullptr)
                continue;
            const Vector3 p = c.coin->GetTransform().Position();
            if (p.z > kBoardFrontZ) {
                c.overEdge = true;  // from here it may fall freely
                continue;
            }
            if (machine_test::OffAnOpenSide(p) && p.y > -0.1f) {
                c.offASide = true;  // over an open side, into its gutter: lost, never collected
                continue;
            }
            if (std::abs(p.x) > kBoardWidth * 0.5f)
                c.escape = "outside a side wall";
            else if (p.y < -0.03f)  // its centre a coin's thickness inside the board
                c.escape = "in or below the board";
            else if (p.z < kBackWallFrontZ - 0.01f && p.y > kPusherHeight + 0.01f)
                c.escape = "in the back wall";
            else if (p.y > kWallTopY)
                c.escape = "over the walls";
            c.where = p;
        }
    }
    EXPECT_EQ(coins.size(), 300u);
    int escapes = 0, fell = 0;
    for (const Tracked& c : coins) {
        if (c.escape != nullptr) {
            ++escapes;
            ADD_FAILURE() << "a coin escaped " << c.escape << " at (" << c.where.x << ", " << c.where.y
                          << ", " << c.where.z << ")";
        }
        // Every coin that fell over the edge passed through the collection area exactly once; one that
        // still teeters on the edge has not entered it, and none that went off a side has.
        const bool gone = c.overEdge && c.coin->GetTransform().Position().y < -0.1f;
        fell += gone ? 1 : 0;
        if (!c.atTheCorner) {
            EXPECT_EQ(Collected(*c.coin), gone ? 1 : 0);
        }
    }
    EXPECT_EQ(escapes, 0);
    EXPECT_GT(fell, 0) << "the pusher pushes coins over the front edge";
    std::printf("seeded drop: deepest %.1f mm\n", deepest * 1000.0f);
    EXPECT_LE(deepest, 0.003f) << "a coin's surface sank into the board, a wall or the pusher";
}
