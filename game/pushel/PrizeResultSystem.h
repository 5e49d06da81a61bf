#pragma once
// A scene marker with no settings and no behaviour.

#include "platform/scene/Component.h"

class PrizeResultSystem : public platform::Component {
public:
    PrizeResultSystem() = default;
    PLATFORM_COPYABLE_COMPONENT(PrizeResultSystem)
};
