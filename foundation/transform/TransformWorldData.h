#pragma once
// A value snapshot of a transform's world pose, written back later in whole or in parts. It keeps no
// link to the transform it was taken from.

#include "platform/core/Math.h"

namespace platform {
class Transform;
}

class TransformWorldData {
public:
    // Every field zero, the rotation included.
    TransformWorldData() = default;
    explicit TransformWorldData(const platform::Transform& transform);

    void SetData(const platform::Transform& transform);
    // ApplyPosition, ApplyRotation, ApplyLocalScale, in this order.
    void Apply(platform::Transform& transform) const;
    void ApplyPosition(platform::Transform& transform) const;
    void ApplyRotation(platform::Transform& transform) const;
    void ApplyLocalScale(platform::Transform& transform) const;
    // World position and local scale; the rotation is left alone.
    void ApplyPositionScale(platform::Transform& transform) const;
    // The world scale taken becomes the local scale.
    void ApplyLossyScaleAsLocalScale(platform::Transform& transform) const;
    TransformWorldData Clone() const { return *this; }

    platform::Vector3 position{0.0f};
    platform::Quaternion rotation = platform::QuaternionXYZW(0.0f, 0.0f, 0.0f, 0.0f);
    platform::Vector3 localScale{0.0f};
    // The overall (world) scale as the transform reported it.
    platform::Vector3 lossyScale{0.0f};
};
