#pragma once
// Slides the pusher floor back and forth along this object's local z with a sine motion, moving
// its kinematic body at every physics step so that the physics engine shoves the prizes in front.
// The floor is a direct child of this object: its local position is a point in this object's space.

#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
class Rigidbody;
}

class Pushel : public platform::Component {
public:
    Pushel() = default;
    PLATFORM_COPYABLE_COMPONENT(Pushel)
    void RemapReferences(const platform::ReferenceRemapper& remap) override;

    // The pusher floor's kinematic body; required.
    platform::Ref<platform::Rigidbody> floor;
    // Stroke length along local z, world units.
    float moveDistance = 0.4f;
    // Angular speed of the sine, radians per second.
    float speed = 1.0f;

    // Accumulated physics time, seconds.
    float ElapsedTime() const { return _time; }
    // The floor's local position at first activation.
    const platform::Vector3& StartPosition() const { return _startPosition; }
    // World vector from the floor at the start of its stroke (its start position) to where the last
    // physics step moved it: what rides on the floor has been carried by as much.
    platform::Vector3 FloorDisplacement() const;
    // World units per second the floor moves at after the last physics step (none before the first).
    platform::Vector3 FloorVelocity() const;

protected:
    // Takes the start position before the first physics step (so a floor set right after
    // AddComponent is seen).
    void Start() override;
    void FixedUpdate() override;

private:
    platform::Vector3 StrokePoint(float offset) const;

    float _time = 0.0f;
    // Stroke offset of the last move, world units behind the start position; 0 before the first.
    float _offset = 0.0f;
    platform::Vector3 _startPosition{0.0f};
};
