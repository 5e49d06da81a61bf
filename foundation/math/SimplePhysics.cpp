/*
 * Advances the velocity by one step, then moves the transform, if there is one, by the result.
 */
#include "foundation/math/SimplePhysics.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Engine.h"

namespace Lib {

void SimplePhysics::Update(float deltaTime) {
    const float dt = timeScale * deltaTime;
    platform::Vector3 v = velocity;
    v.y += dt * gravity;
    // The outer clamp keeps a long step from reversing the motion: drag 1 with dt 1.5 gives 0, not
    // -0.5.
    const float k = std::clamp(1.0f - dt * std::clamp(drag, 0.0f, 1.0f), 0.0f, 1.0f);
    v *= k;
    const float limit = std::max(limitSpeed, 0.0f);
    const float lengthSquared = glm::dot(v, v);
    // Being strictly greater, the length is above zero here, so a limit of 0 never divides by
    // zero.
    if (lengthSquared > limit * limit)
        v *= limit / std::sqrt(lengthSquared);
    velocity = v;
    platform::Transform* target = transform.Get();
    if (target == nullptr)
        return;
    if (updateOnLocal) {
        target->SetLocalPosition(target->LocalPosition() + dt * velocity);
    } else {
        target->SetPosition(target->Position() + dt * velocity);
    }
}

void SimplePhysics::Update(const platform::Engine& engine) {
    Update(platform::Time::DeltaTime(engine));
}

}  // namespace Lib
