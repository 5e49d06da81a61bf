/*
 * Reads a transform's world position and rotation plus both of its scales, then writes the pose
 * back through the world setters, while scale goes through the local setter, whichever of the two
 * is used.
 */
#include "foundation/transform/TransformWorldData.h"

#include "platform/scene/Transform.h"

TransformWorldData::TransformWorldData(const platform::Transform& transform) {
    SetData(transform);
}

void TransformWorldData::SetData(const platform::Transform& transform) {
    position = transform.Position();
    rotation = transform.Rotation();
    lossyScale = transform.LossyScale();
    localScale = transform.LocalScale();
}

void TransformWorldData::Apply(platform::Transform& transform) const {
    ApplyPosition(transform);
    ApplyRotation(transform);
    ApplyLocalScale(transform);
}

void TransformWorldData::ApplyPosition(platform::Transform& transform) const {
    transform.SetPosition(position);
}

void TransformWorldData::ApplyRotation(platform::Transform& transform) const {
    transform.SetRotation(rotation);
}

void TransformWorldData::ApplyLocalScale(platform::Transform& transform) const {
    transform.SetLocalScale(localScale);
}

void TransformWorldData::ApplyPositionScale(platform::Transform& transform) const {
    transform.SetPosition(position);
    transform.SetLocalScale(localScale);
}

// Gives the source's world size only where the target's parents are unscaled: a lossy scale of 2
// written under a parent of scale 3 shows as 6.
void TransformWorldData::ApplyLossyScaleAsLocalScale(platform::Transform& transform) const {
    transform.SetLocalScale(lossyScale);
}
