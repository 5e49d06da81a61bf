// The step's broad phase against ODE's own space: on seeded random scenes of every kind of geom, both
// find the same pairs.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "PhysicsTestScene.h"

using namespace physics_test;

namespace {

using Pair = std::pair<const Collider*, const Collider*>;

std::vector<Pair> Normalised(const std::vector<PhysicsWorld::ColliderPair>& pairs) {
    std::vector<Pair> out;
    for (const auto& p : pairs)
        out.push_back(std::minmax(p.a, p.b));
    std::sort(out.begin(), out.end());
    return out;
}

// Whether the contact pass makes anything of a pair with this collider: a trigger, or one on an
// awake dynamic body.
bool Active(const Collider& c) {
    const Rigidbody* body = c.AttachedRigidbody();
    return c.IsTrigger() || (body != nullptr && !body->IsKinematic() && !body->IsSleeping());
}

}  // namespace

class PhysicsBroadPhase : public PhysicsScene {
protected:
    std::mt19937 random;

    float Uniform(float from, float to) { return std::uniform_real_distribution<float>(from, to)(random); }
    Vector3 Place() { return Vector3(Uniform(-1.2f, 1.2f), Uniform(0.0f, 0.6f), Uniform(-1.8f, 1.8f)); }
    Quaternion Turn() {
        return AngleAxis(
            Uniform(0.0f, 360.0f),
            SafeNormalize(Vector3(Uniform(-1, 1), Uniform(-1, 1), Uniform(-1, 1)) + Vector3(0, 1e-3f, 0)));
    }

    void Shape(GameObject& o, int kind) {
        switch (kind) {
            case 0: {
                auto& c = o.AddComponent<CylinderCollider>();
                c.SetRadius(Uniform(0.05f, 0.12f));
                c.SetHeight(Uniform(0.02f, 0.05f));
                break;
            }
            case 1:
                o.AddComponent<SphereCollider>().SetRadius(Uniform(0.03f, 0.15f));
                break;
            case 2: {
                auto& c = o.AddComponent<CapsuleCollider>();
                c.SetRadius(Uniform(0.03f, 0.08f));
                c.SetHeight(Uniform(0.2f, 0.4f));
                break;
            }
            default:
                o.AddComponent<BoxCollider>().SetSize(
                    Vector3(Uniform(0.05f, 0.3f), Uniform(0.02f, 0.2f), Uniform(0.05f, 0.3f)));
                break;
        }
    }

    // A crowded board of bodies (some of two geoms, some kinematic, some asleep), static parts from
    // slivers to slabs wider than the board, triggers static and riding, switched-off colliders,
    // layers that do not meet, and parts far off to the side.
    void Scene(unsigned seed) {
        random.seed(seed);
        world.SetGravity(Vector3(0.0f));
        world.SetLayerCollision(1, 2, false);
        std::vector<Rigidbody*> dynamic;
        for (int i = 0; i < 400; ++i) {
            GameObject& o = engine.CreateObject("Geom" + std::to_string(i));
            o.GetTransform().SetPosition(Place());
            o.GetTransform().SetRotation(Turn());
            o.SetLayer(static_cast<int>(random() % 3));
            const unsigned what = random() % 20;
            if (what < 12) {
                auto& body = o.AddComponent<Rigidbody>();
                Shape(o, static_cast<int>(random() % 4));
                if (what == 0) {  // a second geom on the same body, overlapping the first
                    GameObject& part = engine.CreateObject("Part", &o.GetTransform());
                    part.GetTransform().SetLocalPosition(Vector3(Uniform(-0.05f, 0.05f), 0.0f, 0.0f));
                    Shape(part, static_cast<int>(random() % 4));
                }
                if (what == 1)
                    body.SetIsKinematic(true);
                else
                    dynamic.push_back(&body);
                if (what == 2)
                    o.GetComponent<Collider>()->SetIsTrigger(true);
            } else if (what < 17) {
                const float size = what == 16 ? Uniform(1.0f, 5.0f) : Uniform(0.02f, 0.5f);
                o.AddComponent<BoxCollider>().SetSize(
                    Vector3(size, Uniform(0.02f, 0.3f), Uniform(0.02f, 1.0f)));
                if (what == 15)
                    o.GetComponent<Collider>()->SetIsTrigger(true);
            } else if (what < 19) {
                Shape(o, static_cast<int>(random() % 4));
                o.GetComponent<Collider>()->SetEnabled(false);
            } else {
                o.GetTransform().SetPosition(Place() + Vector3(Uniform(-30.0f, 30.0f), 0.0f, 20.0f));
                Shape(o, 3);
            }
        }
        engine.Step();
        for (Rigidbody* body : dynamic)
            if (random() % 3 == 0)
                body->Sleep();
    }
};

TEST_F(PhysicsBroadPhase, FindsThePairsOdesSpaceFinds) {
    for (unsigned seed : {1u, 2u, 3u, 17u, 99u, 20270104u}) {
        SCOPED_TRACE(seed);
        engine.DestroySceneObjects();
        engine.Step();
        Scene(seed);
        std::vector<PhysicsWorld::ColliderPair> ours, odes;
        world.BroadPhasePairs(false, ours, odes);
        const std::vector<Pair> mine = Normalised(ours);
        const std::vector<Pair> space = Normalised(odes);
        EXPECT_GT(space.size(), 400u) << "a crowded scene";
        EXPECT_EQ(std::adjacent_find(mine.begin(), mine.end()), mine.end()) << "each pair once";
        EXPECT_EQ(mine, space);

        // Skipping what the contact pass makes nothing of leaves out exactly those pairs.
        world.BroadPhasePairs(true, ours, odes);
        std::vector<Pair> wanted;
        for (const Pair& p : space)
            if (Active(*p.first) || Active(*p.second))
                wanted.push_back(p);
        EXPECT_LT(wanted.size(), space.size());
        EXPECT_EQ(Normalised(ours), wanted);
    }
}
