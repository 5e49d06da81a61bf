/*
 * Derives the floor's motion from accumulated physics time. Start records the rest position, each
 * FixedUpdate turns the time into a stroke offset, and StrokePoint turns that offset into the
 * world position given to the body and used by the displacement and velocity queries.
 */
#include "game/pushel/Pushel.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

void Pushel::RemapReferences(const platform::ReferenceRemapper& remap) {
    remap(floor);
}

void Pushel::Start() {
    if (auto* body = floor.Get()) {
        _startPosition = body->GetTransform().LocalPosition();
        return;
    }
    platform::Log::Error("Pushel: floor is not set. ObjectName: " + GetGameObject().Name());
}

void Pushel::FixedUpdate() {
    auto* body = floor.Get();
    if (body == nullptr)
        return;
    _time += GetEngine().Time().fixedDeltaTime;
    // The sine is mapped from -1..1 to 0..1, so the offset stays within the stroke: with a length
    // of 0.4 it swings around 0.2.
    _offset = moveDistance * (std::sin(_time * speed) * 0.5f + 0.5f);
    body->MovePosition(StrokePoint(_offset));
}

platform::Vector3 Pushel::StrokePoint(float offset) const {
    return GetTransform().TransformPoint({_startPosition.x, _startPosition.y, _startPosition.z - offset});
}

platform::Vector3 Pushel::FloorDisplacement() const {
    return StrokePoint(_offset) - StrokePoint(0.0f);
}

platform::Vector3 Pushel::FloorVelocity() const {
    // At time 0 the cosine is 1, which would report a moving floor (0.2 per second with the
    // defaults) before any step.
    if (_time == 0.0f)
        return platform::Vector3(0.0f);
    // The offset's rate of change, per second; the stroke point is linear in the offset.
    const float rate = moveDistance * 0.5f * speed * std::cos(_time * speed);
    return StrokePoint(_offset + rate) - StrokePoint(_offset);
}
