#pragma once
// The null-safe liveness test of a draggable object.

#include "prizes/IDraggable.h"

class DraggableSupport {
public:
    // False for null, otherwise whether the object still exists.
    static bool IsValidWrap(const IDraggable* draggable) {
        return draggable != nullptr && draggable->IsValid();
    }
};
