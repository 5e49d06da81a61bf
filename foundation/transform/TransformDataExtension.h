#pragma once
// Applies any local pose data to a transform, or fills it from one.

#include "foundation/transform/ILocalTransformData.h"
#include "foundation/transform/TransformLocalData.h"

namespace platform {
class Transform;
}

namespace TransformDataExtension {

// Local position, then rotation, then scale; each value is read from `data` just before it is written.
void Apply(const ILocalTransformData& data, platform::Transform& transform);
// The transform's local position, then rotation, then scale, each written into `data`.
void SetData(ILocalTransformData& data, const platform::Transform& transform);
// The same writes as the first Apply, reading the snapshot's fields directly.
void Apply(const TransformLocalData& data, platform::Transform& transform);

}  // namespace TransformDataExtension
