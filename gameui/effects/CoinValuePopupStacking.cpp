#include "gameui/effects/CoinValuePopupStacking.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace {
// Rises at most this many times; enough for a burst of a whole row of prizes.
constexpr int kMostRises = 32;
}  // namespace

void CoinValuePopupStacking::LateUpdate() {
    if (_placed)
        return;
    _placed = true;
    platform::Transform& self = GetTransform();
    const platform::Transform* parent = self.Parent();
    const platform::Transform* mine = body.Get();
    if (parent == nullptr || mine == nullptr)
        return;
    // Where this body is seen, relative to the popup's own position.
    const platform::Vector3 bodyOffset = mine->Position() - self.Position();
    platform::Vector3 at = self.Position();
    for (int rise = 0; rise < kMostRises; ++rise) {
        bool clear = true;
        for (const platform::Transform* child : parent->Children()) {
            if (child == &self || !child->IsAlive() || !child->GetGameObject().ActiveInHierarchy())
                continue;
            const auto* other = child->GetGameObject().GetComponent<CoinValuePopupStacking>();
            if (other == nullptr || !other->_placed || !other->body)
                continue;
            const platform::Vector3 d = other->body->Position() - (at + bodyOffset);
            if (std::fabs(d.x) < width && std::fabs(d.y) < height && std::fabs(d.z) < height) {
                at.y += d.y + height;
                clear = false;
            }
        }
        if (clear)
            break;
    }
    self.SetPosition(at);
}

void CoinValuePopupStacking::RemapReferences(const platform::ReferenceRemapper& remap) {
    remap(body);
}
