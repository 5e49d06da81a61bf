#pragma once
// Holds one draggable prize at a time: physics off while it is held, moved to the points it is
// given, and let go either dropped (physics on) or cancelled (left kinematic where it is, for the
// caller to put back).

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/scene/Object.h"
#include "prizes/IDraggable.h"

class PrizeDragger {
public:
    PrizeDragger() = default;
    PrizeDragger(const PrizeDragger&) = delete;
    PrizeDragger& operator=(const PrizeDragger&) = delete;

    // The held prize; null when none is held or it has been destroyed.
    IDraggable* ControlObject() const { return _controlObject.Get(); }

    // Holds `draggable` (a live prize; it replaces whatever was held), switches its physics off,
    // announces the hold and moves it to `point`.
    void OnBeginDrag(const platform::Vector3& point, IDraggable& draggable);
    // Moves the held prize to `point`.
    void OnDrag(const platform::Vector3& point);
    // Moves the held prize to `point`, switches its physics on and lets it go.
    void OnDrop(const platform::Vector3& point);
    // Lets the held prize go where it is, kinematic.
    void OnCancel(const platform::Vector3& point);

    platform::Sink<const platform::Vector3&, IDraggable&> OnBeginPrizeDrag() { return _onBeginPrizeDrag; }
    platform::Sink<const platform::Vector3&> OnPrizeDrag() { return _onPrizeDrag; }
    platform::Sink<const platform::Vector3&> OnDropPrizeDrag() { return _onDropPrizeDrag; }
    platform::Sink<const platform::Vector3&> OnCancelPrizeDrag() { return _onCancelPrizeDrag; }

private:
    platform::Ref<IDraggable> _controlObject;
    platform::Event<const platform::Vector3&, IDraggable&> _onBeginPrizeDrag;
    platform::Event<const platform::Vector3&> _onPrizeDrag;
    platform::Event<const platform::Vector3&> _onDropPrizeDrag;
    platform::Event<const platform::Vector3&> _onCancelPrizeDrag;
};
