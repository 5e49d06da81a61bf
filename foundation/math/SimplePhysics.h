#pragma once
// A point mass that falls, slows down and keeps below a top speed without the physics engine. Each
// step integrates the velocity (gravity, drag, speed limit) and then moves the transform by the new
// velocity (semi-implicit Euler).

#include "platform/core/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

namespace Lib {

class SimplePhysics {
public:
    SimplePhysics() = default;

    // One step of `deltaTime` seconds, scaled by timeScale.
    void Update(float deltaTime);
    // One step of the frame delta of `engine`.
    void Update(const platform::Engine& engine);
    // Stops the mass; nothing else changes.
    void Reset() { velocity = platform::Vector3(0.0f); }
    // An impulse: added to the velocity at once, without mass or time.
    void AddForce(const platform::Vector3& force) { velocity += force; }

    // Units per second squared, added to the vertical velocity.
    float gravity = -9.8f;
    // Units per second.
    platform::Vector3 velocity{0.0f};
    // The largest speed; a negative limit acts as 0.
    float limitSpeed = 10.0f;
    // Share of the velocity lost per second, used clamped to [0, 1].
    float drag = 0.0f;
    float timeScale = 1.0f;
    // Move the local position instead of the world position.
    bool updateOnLocal = false;
    // The object moved; not owned. Without one only the velocity is integrated.
    platform::Ref<platform::Transform> transform;
};

}  // namespace Lib
