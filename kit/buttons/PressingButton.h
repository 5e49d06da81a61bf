#pragma once
// A press-and-hold button: IsPressing is true while a press that began on it is held inside it. A
// held press that slides off stops reporting, reports again when it slides back, and ends on release
// wherever that happens (the interface sends the release to the button that took the press).
// Every pointer counts; there is no filter on the pointer id. Disabling ends the press.

#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"

class PressingButton : public platform::Component,
                       public platform::IPointerDownHandler,
                       public platform::IPointerUpHandler,
                       public platform::IPointerExitHandler,
                       public platform::IPointerEnterHandler {
public:
    PressingButton() = default;
    PressingButton(const PressingButton& other) : platform::Component(other) {}
    PLATFORM_COPYABLE_COMPONENT(PressingButton)

    bool IsPressing() const { return _pressMode && _isPressing; }

    void OnPointerDown(platform::PointerEventData& eventData) override;
    void OnPointerUp(platform::PointerEventData& eventData) override;
    void OnPointerExit(platform::PointerEventData& eventData) override;
    void OnPointerEnter(platform::PointerEventData& eventData) override;

protected:
    void OnDisable() override;

private:
    bool _isPressing = false;  // held and inside
    bool _pressMode = false;   // a press that began here is in progress
};
