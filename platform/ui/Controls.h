#pragma once
// Interface controls: buttons, toggles, text inputs and layout elements. Controls ignore pointers
// while not interactable, or while a group above them is not interactable.

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Graphic;
class TextLabel;

// Shared by the controls: the interactable switch, and the group check.
class Selectable : public Component {
public:
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable) { _interactable = interactable; }
    // Interactable, active, enabled and under interactable groups.
    bool IsInteractable() const;

private:
    bool _interactable = true;
};

class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;
    Button(const Button& other) : Selectable(other) {}
    PLATFORM_COPYABLE_COMPONENT(Button)

    UiEventSink<> OnClick() { return _onClick; }
    void OnPointerClick(PointerEventData& eventData) override;

private:
    UiEvent<> _onClick;
};

class Toggle : public Selectable, public IPointerClickHandler {
public:
    Toggle() = default;
    Toggle(const Toggle& other);
    PLATFORM_COPYABLE_COMPONENT(Toggle)

    bool IsOn() const { return _isOn; }
    // Raises OnValueChanged when the value changes.
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    UiEventSink<bool> OnValueChanged() { return _onValueChanged; }
    // Shown (enabled) while on, for example a check mark.
    Graphic* GetGraphic() const { return _graphic.Get(); }
    void SetGraphic(Graphic* graphic);
    void OnPointerClick(PointerEventData& eventData) override;
    void RemapReferences(const ReferenceRemapper& remap) override { remap(_graphic); }

private:
    void Show();
    bool _isOn = false;
    Ref<Graphic> _graphic;
    UiEvent<bool> _onValueChanged;
};

// A one-line text input: a press selects it, typed text goes in, Backspace removes the last
// character, Return (or a press elsewhere) ends the edit.
class InputField : public Selectable,
                   public IPointerDownHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    InputField() = default;
    InputField(const InputField& other);
    PLATFORM_COPYABLE_COMPONENT(InputField)

    const std::string& Text() const { return _text; }
    // Raises OnValueChanged when the text changes.
    void SetText(std::string text);
    // The label showing the text, and the graphic shown while the text is empty.
    TextLabel* TextComponent() const { return _textComponent.Get(); }
    void SetTextComponent(TextLabel* label);
    Graphic* Placeholder() const { return _placeholder.Get(); }
    void SetPlaceholder(Graphic* placeholder);
    // Characters (code points) at most; 0 for no limit.
    int CharacterLimit() const { return _limit; }
    void SetCharacterLimit(int limit) { _limit = limit; }
    bool IsFocused() const { return _focused; }
    UiEventSink<const std::string&> OnValueChanged() { return _onValueChanged; }
    UiEventSink<const std::string&> OnEndEdit() { return _onEndEdit; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnSelect() override;
    void OnDeselect() override;
    void RemapReferences(const ReferenceRemapper& remap) override {
        remap(_textComponent);
        remap(_placeholder);
    }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Refresh();
    std::string _text;
    Ref<TextLabel> _textComponent;
    Ref<Graphic> _placeholder;
    int _limit = 0;
    bool _focused = false;
    UiEvent<const std::string&> _onValueChanged;
    UiEvent<const std::string&> _onEndEdit;
};

// Sizes that layouts read; -1 means unset.
class LayoutElement : public Component {
public:
    LayoutElement() = default;
    PLATFORM_COPYABLE_COMPONENT(LayoutElement)

    float MinWidth() const { return _minWidth; }
    void SetMinWidth(float w) { _minWidth = w; }
    float MinHeight() const { return _minHeight; }
    void SetMinHeight(float h) { _minHeight = h; }
    float PreferredWidth() const { return _preferredWidth; }
    void SetPreferredWidth(float w) { _preferredWidth = w; }
    float PreferredHeight() const { return _preferredHeight; }
    void SetPreferredHeight(float h) { _preferredHeight = h; }
    float FlexibleWidth() const { return _flexibleWidth; }
    void SetFlexibleWidth(float w) { _flexibleWidth = w; }
    float FlexibleHeight() const { return _flexibleHeight; }
    void SetFlexibleHeight(float h) { _flexibleHeight = h; }
    bool IgnoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool ignore) { _ignoreLayout = ignore; }

private:
    float _minWidth = -1.0f, _minHeight = -1.0f;
    float _preferredWidth = -1.0f, _preferredHeight = -1.0f;
    float _flexibleWidth = -1.0f, _flexibleHeight = -1.0f;
    bool _ignoreLayout = false;
};

// The modes of aspect fitting, by number.
enum class AspectMode {
    None = 0,
    WidthControlsHeight = 1,
    HeightControlsWidth = 2,
    FitInParent = 3,
    EnvelopeParent = 4
};

}  // namespace platform
