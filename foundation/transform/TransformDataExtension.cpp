/*
 * Copies local position, rotation and scale between a pose object and a transform, in either
 * direction.
 */
#include "foundation/transform/TransformDataExtension.h"

#include "platform/scene/Transform.h"

namespace TransformDataExtension {

void Apply(const ILocalTransformData& data, platform::Transform& transform) {
    transform.SetLocalPosition(data.GetLocalPosition());
    transform.SetLocalRotation(data.GetLocalRotation());
    transform.SetLocalScale(data.GetLocalScale());
}

void SetData(ILocalTransformData& data, const platform::Transform& transform) {
    data.SetLocalPosition(transform.LocalPosition());
    data.SetLocalRotation(transform.LocalRotation());
    data.SetLocalScale(transform.LocalScale());
}

// Chosen by the static type of the argument: a call through an ILocalTransformData reference takes
// the first overload instead.
void Apply(const TransformLocalData& data, platform::Transform& transform) {
    data.Apply(transform);
}

}  // namespace TransformDataExtension
