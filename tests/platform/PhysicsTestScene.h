#pragma once
// A small physics scene for the physics tests: an engine stepping once per frame, a floor, coins.

#include <gtest/gtest.h>

#include <string>

#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"

namespace physics_test {

using namespace platform;

constexpr float kStep = 0.02f;
constexpr float kCoinRadius = 0.1f;
constexpr float kCoinHeight = 0.03f;

class PhysicsScene : public ::testing::Test {
protected:
    PhysicsScene() : world(PhysicsWorld::Attach(engine)) { engine.SetHeadlessFrameDelta(kStep); }

    // A static box whose top face is at y = topY.
    GameObject& Floor(float topY = 0.0f, Vector3 size = Vector3(4.0f, 0.5f, 4.0f)) {
        GameObject& floor = engine.CreateObject("Floor");
        floor.GetTransform().SetPosition(Vector3(0.0f, topY - size.y * 0.5f, 0.0f));
        floor.AddComponent<BoxCollider>().SetSize(size);
        return floor;
    }

    GameObject& Coin(Vector3 position, std::string name = "Coin") {
        GameObject& coin = engine.CreateObject(std::move(name));
        coin.GetTransform().SetPosition(position);
        coin.AddComponent<Rigidbody>();
        auto& shape = coin.AddComponent<CylinderCollider>();
        shape.SetRadius(kCoinRadius);
        shape.SetHeight(kCoinHeight);
        return coin;
    }

    void RunSeconds(float seconds) { engine.RunFrames(static_cast<int>(seconds / kStep + 0.5f)); }

    // Steps until `done` holds or `seconds` pass; returns whether it held.
    template <class F>
    bool RunUntil(float seconds, F&& done) {
        for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5f); ++i) {
            engine.Step();
            if (done())
                return true;
        }
        return false;
    }

    Engine engine;
    PhysicsWorld& world;
};

}  // namespace physics_test
