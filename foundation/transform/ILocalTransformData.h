#pragma once

#include "platform/core/Math.h"

// Anything that carries a local pose (position, rotation and scale relative to a parent) and lets it be read
// and replaced, such as a prize placement or a local transform snapshot.
class ILocalTransformData {
public:
    virtual ~ILocalTransformData() = default;

    // Position relative to the parent.
    virtual platform::Vector3 GetLocalPosition() const = 0;
    virtual void SetLocalPosition(const platform::Vector3& value) = 0;
    // Rotation relative to the parent.
    virtual platform::Quaternion GetLocalRotation() const = 0;
    virtual void SetLocalRotation(const platform::Quaternion& value) = 0;
    // Scale relative to the parent.
    virtual platform::Vector3 GetLocalScale() const = 0;
    virtual void SetLocalScale(const platform::Vector3& value) = 0;

protected:
    ILocalTransformData() = default;
    ILocalTransformData(const ILocalTransformData&) = default;
    ILocalTransformData& operator=(const ILocalTransformData&) = default;
};
