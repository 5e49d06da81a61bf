#pragma once
// The authored machine on real physics for scenario tests: coins as bare bodies of the authored tiers,
// a log of collection-area entries, and measures that the physics layer does not give itself (how deep
// a coin's surface lies inside a part of the machine, whether a coin has left it or gone off an open
// side).

#include <algorithm>
#include <cmath>
#include <deque>
#include <random>
#include <vector>

#include "content/machine/Machine.h"
#include "content/prizes/PrizeTemplates.h"
#include "game/pushel/Pushel.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"

namespace machine_test {

using namespace platform;
using namespace content::machine;

inline constexpr float kStep = 0.02f;

// Counts trigger entries on the collection area, by entering object.
class CollectedLog : public Component {
public:
    std::vector<const GameObject*> entered;
    std::vector<double> times;  // game time of each entry, seconds

protected:
    void OnTriggerEnter(Collider& other) override {
        entered.push_back(&other.GetGameObject());
        times.push_back(GetEngine().Time().time);
    }
};

// How deep the surface of a coin lies inside a box, world units (0 when no point of it is inside): the
// deepest of points spread over its rims, its faces and its side, each measured to the nearest face
// of the box.
inline float DepthInside(const Transform& coin, float radius, float height, const BoxCollider& box) {
    const Transform& bt = box.GetTransform();
    const Vector3 half = 0.5f * box.Size() * glm::abs(bt.LossyScale());
    const Quaternion toBox = glm::inverse(bt.Rotation());
    const Vector3 boxCenter = bt.Position() + bt.Rotation() * (box.Center() * glm::abs(bt.LossyScale()));
    const Quaternion turn = coin.Rotation();
    const Vector3 center = toBox * (coin.Position() - boxCenter);
    // Far from the box (its bounding sphere clear of it): nothing inside.
    const float bound = std::sqrt(radius * radius + 0.25f * height * height);
    if (glm::any(glm::greaterThan(glm::abs(center), half + bound)))
        return 0.0f;
    const Quaternion local = toBox * turn;
    float deepest = 0.0f;
    auto measure = [&](float r, float angle, float y) {
        const Vector3 p = center + local * Vector3(r * std::cos(angle), y, r * std::sin(angle));
        const Vector3 inside = half - glm::abs(p);
        deepest = std::max(deepest, std::min({inside.x, inside.y, inside.z}));
    };
    constexpr int kAround = 36;
    for (int i = 0; i < kAround; ++i) {
        const float angle = 6.2831853f * float(i) / kAround;
        for (float y : {-0.5f * height, 0.0f, 0.5f * height})
            measure(radius, angle, y);
        for (float ring : {0.35f, 0.7f})
            for (float y : {-0.5f * height, 0.5f * height})
                measure(ring * radius, angle, y);
    }
    for (float y : {-0.5f * height, 0.5f * height})
        measure(0.0f, 0.0f, y);
    return deepest;
}

// Over one of the board's open sides (machine space): beside the board, in front of where the side walls
// end. What goes off there slides down its gutter and is lost, by design; a centre beside the board
// anywhere behind it is inside a wall.
inline bool OffAnOpenSide(const Vector3& p) {
    return std::abs(p.x) > kBoardWidth * 0.5f && p.z > kGutterStartZ;
}

class MachineScene {
public:
    struct Coin {
        GameObject* object;
        Rigidbody* body;
        int tier;
        float radius;
        float height;
    };

    MachineScene() : machine(content::BuildMachine(engine)) {
        engine.SetHeadlessFrameDelta(kStep);
        log = &machine.getArea->GetGameObject().AddComponent<CollectedLog>();
        for (const char* name : {"Board", "LeftWall", "RightWall", "BackWall", "BackStop", "Lid"})
            if (GameObject* part = engine.FindObject(name))
                solids.push_back(part->GetComponent<BoxCollider>());
        solids.push_back(machine.pushelFloor->GetGameObject().GetComponent<BoxCollider>());
    }

    PhysicsWorld& World() { return *PhysicsWorld::Find(engine); }

    Pushel& StartPusher() {
        auto& pushel = machine.pushel->AddComponent<Pushel>();
        pushel.floor = machine.pushelFloor;
        pushel.moveDistance = kPusherStroke;
        return pushel;
    }

    Coin& AddCoin(const Vector3& position, int tier, const Quaternion& rotation = IdentityQuaternion(),
                  const Vector3& velocity = Vector3(0.0f)) {
        const content::CoinTier& look = content::CoinTiers().at(static_cast<std::size_t>(tier));
        GameObject& coin = engine.CreateObject("Coin");
        coin.SetLayer(Layers::NameToLayer("PrizeObject"));
        coin.GetTransform().SetPositionAndRotation(position, rotation);
        auto& body = coin.AddComponent<Rigidbody>();
        body.SetMass(look.mass);
        auto& shape = coin.AddComponent<CylinderCollider>();
        shape.SetRadius(look.radius);
        shape.SetHeight(look.height);
        body.SetVelocity(velocity);
        coins.push_back({&coin, &body, tier, look.radius, look.height});
        return coins.back();
    }

    // The deepest any coin's surface lies inside the board, a wall or the pusher now, world units; which
    // coin and which part, when asked.
    float DeepestPenetration(const Coin** worst = nullptr, const BoxCollider** in = nullptr) const {
        float deepest = 0.0f;
        for (const Coin& c : coins) {
            if (!c.object->ActiveSelf())
                continue;
            for (const BoxCollider* solid : solids) {
                const float d = DepthInside(c.object->GetTransform(), c.radius, c.height, *solid);
                if (d > deepest) {
                    deepest = d;
                    if (worst != nullptr)
                        *worst = &c;
                    if (in != nullptr)
                        *in = solid;
                }
            }
        }
        return deepest;
    }

    // On the board (or the pusher floor) between the walls and in front of the back stop.
    static bool OnTheMachine(const Vector3& p) {
        return std::abs(p.x) < kBoardWidth * 0.5f && p.z < kBoardFrontZ && p.y > -0.05f && p.y < kWallTopY;
    }

    int Collected(const GameObject& coin) const {
        return static_cast<int>(std::count(log->entered.begin(), log->entered.end(), &coin));
    }

    void Run(float seconds) { engine.RunFrames(static_cast<int>(seconds / kStep + 0.5f)); }

    Engine engine;
    content::Machine machine;
    CollectedLog* log = nullptr;
    std::vector<const BoxCollider*> solids;
    std::deque<Coin> coins;  // a deque: AddCoin hands out references that later coins keep valid
};

// The random parts of a dropped coin are drawn one by one in a fixed order, so that a seed gives the
// same coins whichever compiler built the test (the order in which one call's arguments are evaluated
// is the compiler's choice). The order is the one the seeded figures of these tests were found with:
// the turn's last tilt, its yaw and first tilt, the tier, then the drop point's z and x.
using Uniform = std::uniform_real_distribution<float>;

// A turn of tilt, yaw, tilt degrees.
inline Quaternion DrawTurn(std::mt19937& random, Uniform& tilt, Uniform& yaw) {
    const float lastTilt = tilt(random);
    const float turnYaw = yaw(random);
    const float firstTilt = tilt(random);
    return Euler(firstTilt, turnYaw, lastTilt);
}

struct DrawnCoin {
    Vector3 at;  // on the drop line
    int tier = 0;
    Quaternion turn;
};
template <class TierDistribution>
DrawnCoin DrawCoin(std::mt19937& random, Uniform& x, Uniform& z, TierDistribution& tier, Uniform& tilt,
                   Uniform& yaw) {
    const Quaternion turn = DrawTurn(random, tilt, yaw);
    const int drawnTier = tier(random);
    const float atZ = z(random);
    const float atX = x(random);
    return {Vector3(atX, kDropLineY, atZ), drawnTier, turn};
}

// Drops `count` coins of tiers 0..3 over the machine, one every `every` steps, from the drop line with
// a small tilt, as a player drops them.
inline void DropPile(MachineScene& s, std::mt19937& random, int count, int every) {
    const content::DropArea area = content::MachineDropArea();
    std::uniform_real_distribution<float> x(area.minX, area.maxX), z(area.minZ, area.maxZ);
    std::uniform_real_distribution<float> tilt(-10.0f, 10.0f), yaw(0.0f, 360.0f);
    std::uniform_int_distribution<int> tier(0, 3);
    for (int i = 0; i < count; ++i) {
        const DrawnCoin coin = DrawCoin(random, x, z, tier, tilt, yaw);
        s.AddCoin(coin.at, coin.tier, coin.turn);
        s.engine.RunFrames(every);
    }
}

}  // namespace machine_test
