#pragma once
// A value snapshot of a transform's local pose, written back later in whole or in parts. It keeps no
// link to the transform it was taken from.

#include "foundation/transform/ILocalTransformData.h"
#include "platform/core/Math.h"

namespace platform {
class Transform;
}

class TransformLocalData : public ILocalTransformData {
public:
    // Every field zero, the rotation included.
    TransformLocalData() = default;
    explicit TransformLocalData(const platform::Transform& transform);
    TransformLocalData(const TransformLocalData&) = default;
    TransformLocalData& operator=(const TransformLocalData&) = default;

    void SetData(const platform::Transform& transform);
    // ApplyPosition, ApplyRotation, ApplyLocalScale, in this order.
    void Apply(platform::Transform& transform) const;
    void ApplyPosition(platform::Transform& transform) const;
    void ApplyRotation(platform::Transform& transform) const;
    void ApplyLocalScale(platform::Transform& transform) const;
    TransformLocalData Clone() const { return *this; }

    platform::Vector3 localPosition{0.0f};
    platform::Quaternion localRotation = platform::QuaternionXYZW(0.0f, 0.0f, 0.0f, 0.0f);
    platform::Vector3 localScale{0.0f};

private:
    // Reached through ILocalTransformData only; each reads or writes the field of the same name.
    platform::Vector3 GetLocalPosition() const override { return localPosition; }
    void SetLocalPosition(const platform::Vector3& value) override { localPosition = value; }
    platform::Quaternion GetLocalRotation() const override { return localRotation; }
    void SetLocalRotation(const platform::Quaternion& value) override { localRotation = value; }
    platform::Vector3 GetLocalScale() const override { return localScale; }
    void SetLocalScale(const platform::Vector3& value) override { localScale = value; }
};
