#pragma once
// Keeps the coin value popups of prizes paid out together from printing over each other: in the
// first frame after it is spawned, a popup rises from where it was put until its body clears the
// bodies of the other popups shown beside it (those of the same pool, under the same parent).

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
class Transform;
}

class CoinValuePopupStacking : public platform::Component {
public:
    CoinValuePopupStacking() = default;
    PLATFORM_COPYABLE_COMPONENT(CoinValuePopupStacking)
    void RemapReferences(const platform::ReferenceRemapper& remap) override;

    // The part of the popup that its clip moves and that shows the count.
    platform::Ref<platform::Transform> body;
    // World units: two bodies closer than this across (x) and up (y) print over each other; a popup
    // rises to a body's height plus `height`.
    float width = 0.45f;
    float height = 0.18f;

    // Whether it has found its place since it was last shown.
    bool Placed() const { return _placed; }

protected:
    void OnEnable() override { _placed = false; }
    void LateUpdate() override;

private:
    bool _placed = false;
};
