/*
 * Keeps a reference to one held prize and reports each step of the drag. Moves, drops and cancels
 * do nothing once that prize is gone.
 */
#include "game/PrizeDragger.h"

#include "game/DraggableSupport.h"
#include "platform/scene/Transform.h"

void PrizeDragger::OnBeginDrag(const platform::Vector3& point, IDraggable& draggable) {
    _controlObject = platform::MakeRef(&draggable);
    draggable.SetActivePhysics(false);
    // Listeners learn of the hold before the first move is announced.
    _onBeginPrizeDrag.Raise(point, draggable);
    OnDrag(point);
}

void PrizeDragger::OnDrag(const platform::Vector3& point) {
    IDraggable* held = ControlObject();
    if (!DraggableSupport::IsValidWrap(held))
        return;
    held->transform().SetPosition(point);
    _onPrizeDrag.Raise(point);
}

void PrizeDragger::OnDrop(const platform::Vector3& point) {
    IDraggable* held = ControlObject();
    if (!DraggableSupport::IsValidWrap(held))
        return;
    held->transform().SetPosition(point);
    held->SetActivePhysics(true);
    // Released before the event, so a listener finds nothing held and may begin a new drag.
    _controlObject.Reset();
    _onDropPrizeDrag.Raise(point);
}

void PrizeDragger::OnCancel(const platform::Vector3& point) {
    if (!DraggableSupport::IsValidWrap(ControlObject()))
        return;
    _controlObject.Reset();
    _onCancelPrizeDrag.Raise(point);
}
