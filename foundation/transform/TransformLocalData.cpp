/*
 * Copies a transform's local position, rotation and scale into three fields and writes them back
 * through the matching local setters, so a pose applied under another parent keeps its offset from
 * that parent, not its place in the world.
 */
#include "foundation/transform/TransformLocalData.h"

#include "platform/scene/Transform.h"

TransformLocalData::TransformLocalData(const platform::Transform& transform) {
    SetData(transform);
}

void TransformLocalData::SetData(const platform::Transform& transform) {
    localPosition = transform.LocalPosition();
    localRotation = transform.LocalRotation();
    localScale = transform.LocalScale();
}

// All three fields must be filled first: a default-made record would write a zero scale.
void TransformLocalData::Apply(platform::Transform& transform) const {
    ApplyPosition(transform);
    ApplyRotation(transform);
    ApplyLocalScale(transform);
}

void TransformLocalData::ApplyPosition(platform::Transform& transform) const {
    transform.SetLocalPosition(localPosition);
}

void TransformLocalData::ApplyRotation(platform::Transform& transform) const {
    transform.SetLocalRotation(localRotation);
}

void TransformLocalData::ApplyLocalScale(platform::Transform& transform) const {
    transform.SetLocalScale(localScale);
}
