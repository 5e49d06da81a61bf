#pragma once
// Where the physics world hands trigger entries: the engine delivers them to the trigger's object.

namespace platform {

class Collider;
class GameObject;

class ITriggerListener {
public:
    // `other` has entered a trigger collider of `trigger` in the step just taken; called after the
    // step, once per entry, while both colliders are still in the simulation.
    virtual void SendTriggerEnter(GameObject& trigger, Collider& other) = 0;

protected:
    ~ITriggerListener() = default;
};

}  // namespace platform
