/*
 * Puts a single OK button on a canvas of its own, at the bottom centre of a 1080 x 1920 layout,
 * and returns a reference to its kit component. The event system that delivers the presses is
 * added here without a check, while BuildGameInterface adds one only when none is current.
 */
#include "content/scene/ButtonPanel.h"

#include "kit/buttons/AppButton.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace content {

using namespace platform;

namespace {
// Canvas units of the 1080 x 1920 layout.
const Vector2 kButtonSize{360.0f, 130.0f};
constexpr float kButtonFromBottom = 150.0f;
const Color kButtonColor{0.96f, 0.72f, 0.18f, 1.0f};
const Color kLabelColor{0.25f, 0.13f, 0.02f, 1.0f};
}  // namespace

Ref<AppScript::AppButton> BuildButtonPanel(Engine& engine) {
    engine.CreateObject("EventSystem").AddComponent<EventSystem>();

    GameObject& canvasObject = engine.CreateObjectWith<RectTransform>("Canvas");
    // Drawn over the game interface, whose canvas has sorting order 5.
    canvasObject.AddComponent<Canvas>().SetSortingOrder(10);
    CanvasScaler& scaler = canvasObject.AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution({1080.0f, 1920.0f});

    GameObject& button = engine.CreateObjectWith<RectTransform>("OkButton", &canvasObject.GetTransform());
    // Inactive while it is put together, so that no component starts before its settings and its
    // label exist; the SetActive(true) at the end starts them all.
    button.SetActive(false);
    auto& rect = static_cast<RectTransform&>(button.GetTransform());
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
    rect.SetSizeDelta(kButtonSize);
    rect.SetAnchoredPosition({0.0f, kButtonFromBottom});
    button.AddComponent<Image>().SetColor(kButtonColor);
    button.AddComponent<CanvasGroup>();
    AppScript::AppButton& appButton = button.AddComponent<AppScript::AppButton>();
    appButton.SetGroupAlphaPath("");  // the group on the button itself
    // The game interface gives its buttons their work; until then a press only sounds and moves.
    appButton.onClickCallback = [] {};

    GameObject& label = engine.CreateObjectWith<RectTransform>("Label", &button.GetTransform());
    auto& labelRect = static_cast<RectTransform&>(label.GetTransform());
    labelRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    labelRect.SetSizeDelta({0.0f, 0.0f});
    TextLabel& text = label.AddComponent<TextLabel>();
    text.SetText("OK");
    text.SetFontSize(64);
    text.SetColor(kLabelColor);
    // The label covers the whole button, so it must not be a raycast target: the image beneath
    // stays what a press hits.
    text.SetRaycastTarget(false);

    button.SetActive(true);
    return MakeRef(&appButton);
}

}  // namespace content
