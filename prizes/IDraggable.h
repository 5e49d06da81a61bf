#pragma once
// An object the dragger can move: it switches its physics and exposes its transform.

#include "foundation/cache/IValidate.h"

namespace platform {
class Transform;
}

class IDraggable : public IValidate {
public:
    // False: the body is kinematic (not moved by physics); true: dynamic.
    virtual void SetActivePhysics(bool isActive) = 0;
    virtual platform::Transform& transform() const = 0;
};
