/*
 * Turns pointer events into clicks, flips and text edits, gated by the interactable check the
 * controls share. Setters that notify store the new state and refresh the linked graphics before
 * raising the event, so listeners see both up to date. An input field takes its focus from the
 * event system's selection, gathers keystrokes in its frame update while focused, and ends the
 * edit when deselected.
 */
#include "platform/ui/Controls.h"

#include "platform/input/InputSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLabel.h"

namespace platform {

bool Selectable::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && GroupStateOf(GetGameObject()).interactable;
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.pointerId < -1 || !IsInteractable())
        return;
    _onClick.Invoke();
}

// Listeners are not copied, so the copy starts with none. Its graphic is the original's until
// RemapReferences changes it.
Toggle::Toggle(const Toggle& other) : Selectable(other), _isOn(other._isOn), _graphic(other._graphic) {}

void Toggle::SetIsOn(bool on) {
    if (on == _isOn)
        return;
    _isOn = on;
    Show();
    _onValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    Show();
}

void Toggle::SetGraphic(Graphic* graphic) {
    _graphic = Ref<Graphic>(graphic);
    Show();
}

void Toggle::Show() {
    if (Graphic* g = _graphic.Get())
        g->SetEnabled(_isOn);
}

void Toggle::OnPointerClick(PointerEventData& eventData) {
    if (eventData.pointerId < -1 || !IsInteractable())
        return;
    SetIsOn(!_isOn);
}

InputField::InputField(const InputField& other)
    : Selectable(other),
      _text(other._text),
      _textComponent(other._textComponent),
      _placeholder(other._placeholder),
      _limit(other._limit) {}

void InputField::SetText(std::string text) {
    if (_limit > 0) {
        // Cut at a code point boundary.
        int count = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Continuation bytes are not counted. With a limit of 2, "aéb" (4 bytes) is cut at the
            // "b", which leaves "aé" in 3 bytes.
            if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && count++ == _limit) {
                text.resize(i);
                break;
            }
        }
    }
    // Compared after the cut, so typing into a full field raises no event.
    if (text == _text)
        return;
    _text = std::move(text);
    Refresh();
    _onValueChanged.Invoke(_text);
}

void InputField::SetTextComponent(TextLabel* label) {
    _textComponent = Ref<TextLabel>(label);
    Refresh();
}

void InputField::SetPlaceholder(Graphic* placeholder) {
    _placeholder = Ref<Graphic>(placeholder);
    Refresh();
}

void InputField::Refresh() {
    if (TextLabel* label = _textComponent.Get())
        label->SetText(_text);
    if (Graphic* p = _placeholder.Get())
        p->SetEnabled(_text.empty());
}

void InputField::OnPointerDown(PointerEventData& eventData) {
    if (eventData.pointerId < -1 || !IsInteractable())
        return;
    // Focus is not set here; it follows when the selection calls OnSelect.
    if (EventSystem* es = EventSystem::Current(GetEngine()))
        es->SetSelectedGameObject(&GetGameObject());
}

void InputField::OnSelect() {
    _focused = true;
}

void InputField::OnDeselect() {
    if (!_focused)
        return;
    _focused = false;
    _onEndEdit.Invoke(_text);
}

void InputField::OnDisable() {
    if (EventSystem* es = EventSystem::Current(GetEngine()))
        if (es->CurrentSelectedGameObject() == &GetGameObject())
            es->SetSelectedGameObject(nullptr);
    // Cleared here too, since without an event system no deselect arrives.
    _focused = false;
}

void InputField::Update() {
    if (!_focused)
        return;
    const Engine& engine = GetEngine();
    std::string text = _text;
    if (Input::GetKeyDown(engine, KeyCode::Backspace) && !text.empty()) {
        // Steps back over continuation bytes to the start of the last code point: for "é" (0xC3
        // 0xA9) both bytes go.
        std::size_t i = text.size() - 1;
        while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            --i;
        text.resize(i);
    }
    for (char c : Input::InputString(engine))
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F)
            text.push_back(c);
    // Applied before Return is checked, so the end-edit event carries this frame's typing.
    SetText(std::move(text));
    if (Input::GetKeyDown(engine, KeyCode::Return)) {
        if (EventSystem* es = EventSystem::Current(engine))
            es->SetSelectedGameObject(nullptr);
        else
            OnDeselect();
    }
}

}  // namespace platform
