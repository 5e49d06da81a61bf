#pragma once
// Reports, at every physics step, while its object has fallen below the machine.

#include "platform/scene/Component.h"
#include "prizes/InstanceEvent.h"

class OutOfAreaChecker : public platform::Component {
public:
    OutOfAreaChecker() = default;
    PLATFORM_COPYABLE_COMPONENT(OutOfAreaChecker)

    // Raised at every physics step while the object's world height is strictly below outOfAreaY.
    InstanceEvent<> OnOutOfArea;
    // World height below which the object has left the machine.
    float outOfAreaY = -10.0f;

protected:
    void FixedUpdate() override;
    void OnDestroy() override { OnOutOfArea.Clear(); }
};
