/*
 * Turns a trigger entry into a collected prize, filtering by layer first and by the prize's status
 * second.
 */
#include "game/pushel/GetArea.h"

#include "platform/physics/Collider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Layers.h"
#include "prizes/MovableObject.h"

void GetArea::OnTriggerEnter(platform::Collider& other) {
    const int prizeLayer = platform::Layers::NameToLayer(GetEngine(), kPrizeLayerName);
    platform::GameObject& entered = other.GetGameObject();
    // A negative index means the layer name is unknown; then nothing is collected.
    if (prizeLayer < 0 || entered.Layer() != prizeLayer)
        return;
    // The collider may sit on a child of the prize, hence the search through the parents.
    MovableObject* prize = entered.GetComponentInParent<MovableObject>();
    if (prize != nullptr && prize->GetStatus() == MovableObject::eGetStatus::None)
        prize->OnGet();
}
