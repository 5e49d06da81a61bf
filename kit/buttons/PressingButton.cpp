/*
 * Tracks a held press with two flags: down and up change both, while exit and enter touch only the
 * inside flag, so a press survives sliding off.
 */
#include "kit/buttons/PressingButton.h"

void PressingButton::OnPointerDown(platform::PointerEventData&) {
    _isPressing = true;
    _pressMode = true;
}

void PressingButton::OnPointerUp(platform::PointerEventData&) {
    _isPressing = false;
    _pressMode = false;
}

void PressingButton::OnPointerExit(platform::PointerEventData&) {
    _isPressing = false;
}

void PressingButton::OnPointerEnter(platform::PointerEventData&) {
    if (_pressMode)
        _isPressing = true;
}

void PressingButton::OnDisable() {
    _isPressing = false;
    _pressMode = false;
}
