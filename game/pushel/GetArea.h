#pragma once
// The collection trigger at the front edge: an undecided prize that enters it is collected.

#include "platform/scene/Component.h"

class GetArea : public platform::Component {
public:
    // Layer of the prizes, looked up by name at each entry.
    static constexpr const char* kPrizeLayerName = "PrizeObject";

    GetArea() = default;
    PLATFORM_COPYABLE_COMPONENT(GetArea)

protected:
    void OnTriggerEnter(platform::Collider& other) override;
};
