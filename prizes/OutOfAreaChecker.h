#pragma once
// Reports, at every physics step, while its object has fallen below the machine.

#include "platform/core/Event.h"
#include "platform/scene/Component.h"

class OutOfAreaChecker : public platform::Component {
public:
    OutOfAreaChecker() = default;
    PLATFORM_COPYABLE_COMPONENT(OutOfAreaChecker)

    // Raised at every physics step while the object's world height is strictly below outOfAreaY.
    platform::Sink<> OnOutOfArea() { return _onOutOfArea; }
    // World height below which the object has left the machine.
    float outOfAreaY = -10.0f;

protected:
    void FixedUpdate() override;
    void OnDestroy() override { _onOutOfArea.Clear(); }

private:
    platform::InstanceEvent<> _onOutOfArea;
};
