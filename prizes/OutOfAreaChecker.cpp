/*
 * Compares the object's world height with its limit at each physics step; equality raises nothing.
 */
#include "prizes/OutOfAreaChecker.h"

#include "platform/scene/Transform.h"

void OutOfAreaChecker::FixedUpdate() {
    if (GetTransform().Position().y < outOfAreaY)
        _onOutOfArea.Raise();
}
