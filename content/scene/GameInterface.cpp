/*
 * Builds the whole game interface in one pass and returns references to its parts. The flat parts
 * (counter, buttons, target, message, result panels) go under an inactive canvas, while the coin
 * and prize models and the confetti are world objects under `worldParent`. Small helpers make the
 * rectangles, labels, buttons and panels; the main function places them and then hands them to
 * GameUI and the two result controllers. That wiring comes last because it copies references,
 * which must be filled by then.
 */
#include "content/scene/GameInterface.h"

#include <string>

#include "content/effects/EffectAnimations.h"
#include "content/prizes/PrizeKinds.h"
#include "content/prizes/PrizeTemplates.h"
#include "gameui/GameUI.h"
#include "gameui/PushelTarget.h"
#include "gameui/ResultAnimationController.h"
#include "gameui/ResultUIAnimation.h"
#include "gameui/TargetPrizeModel.h"
#include "gameui/effects/InterfaceModel.h"
#include "kit/buttons/AppButton.h"
#include "kit/buttons/PressingButton.h"
#include "kit/screen/RectFitting.h"
#include "kit/screen/SafeArea.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace content {

namespace {

using namespace platform;
using namespace interface_layout;

const Color kPanelColor{0.08f, 0.09f, 0.16f, 0.85f};
// The card under a result panel's title and Next button, edged in the buttons' colour: opaque, so
// that nothing of the interface beneath (the message asking to wait for the coins) shows through.
const Color kCardColor{0.15f, 0.17f, 0.30f, 1.0f};
// Repeated by value from ButtonPanel.cpp, as is kInkColor, so a change of the buttons' look has to
// be made in both files.
const Color kButtonColor{0.96f, 0.72f, 0.18f, 1.0f};
const Color kBonusColor{0.36f, 0.78f, 0.95f, 1.0f};
const Color kInkColor{0.25f, 0.13f, 0.02f, 1.0f};
// Equal to the colour of the third entry of CoinTiers(), but written out again: a change there
// does not reach the counter's coin.
const Color kCoinColor{0.95f, 0.78f, 0.25f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kCoinEdgeColor{0.80f, 0.58f, 0.10f, 1.0f};
const Color kClearColor{0.35f, 0.95f, 0.45f, 1.0f};
// Canvas units the result panels' backdrop reaches past the 9:16 column on each side: more than the
// side bars of a screen eleven times as wide as it is tall, so that the panel dims the whole screen.
constexpr float kBackdropReach = 10000.0f;
// Seconds of one pulse of the target icon.
constexpr float kTargetPulseDuration = 1.2f;
// World units in front of the camera of the interface's models: nearer than anything of the machine.
constexpr float kModelDepth = 2.0f;

// Valid only for objects made with CreateObjectWith<RectTransform>; on an object from plain
// CreateObject the unchecked cast would be undefined behaviour.
RectTransform& Rect(GameObject& object) {
    return static_cast<RectTransform&>(object.GetTransform());
}

// A rectangle under `parent`, anchored at one point of it.
GameObject& Box(Engine& engine, const std::string& name, Transform& parent, const Vector2& anchor,
                const Vector2& position, const Vector2& size) {
    GameObject& object = engine.CreateObjectWith<RectTransform>(name, &parent);
    RectTransform& rect = Rect(object);
    // With both anchors on one point the size delta is the full size, and the position is an
    // offset from that point. CoinValue, for example, has anchor (0, 1) and position (250, -110):
    // 250 units right of its parent's top left corner and 110 below it.
    rect.SetAnchors(anchor, anchor);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return object;
}

// A rectangle filling `parent`.
GameObject& Fill(Engine& engine, const std::string& name, Transform& parent) {
    GameObject& object = engine.CreateObjectWith<RectTransform>(name, &parent);
    RectTransform& rect = Rect(object);
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // With stretched anchors the size delta is what is added to the parent's size, so zero means
    // exactly as large as the parent. ResultPanel sets a larger one on its backdrop to reach past
    // the column.
    rect.SetSizeDelta({0.0f, 0.0f});
    return object;
}

// The text gets a child of its own that fills `parent`, so the parent's rectangle sets the space
// for it. It is no raycast target, which leaves presses to the graphic beneath.
TextLabel& Label(Engine& engine, Transform& parent, const std::string& text, int size, const Color& color) {
    GameObject& object = Fill(engine, "Label", parent);
    TextLabel& label = object.AddComponent<TextLabel>();
    label.SetText(text);
    label.SetFontSize(size);
    label.SetColor(color);
    label.SetRaycastTarget(false);
    return label;
}

// Unlike BuildButtonPanel, this does not switch the button off while adding to it: it is called
// only below the inactive canvas or an inactive result panel, which already hold the components
// back. No click callback is set here.
AppScript::AppButton& Button(Engine& engine, const std::string& name, Transform& parent,
                             const Vector2& anchor, const Vector2& position, const Vector2& size,
                             const std::string& text) {
    GameObject& object = Box(engine, name, parent, anchor, position, size);
    object.AddComponent<Image>().SetColor(kButtonColor);
    object.AddComponent<CanvasGroup>();
    auto& button = object.AddComponent<AppScript::AppButton>();
    button.SetGroupAlphaPath("");
    Label(engine, object.GetTransform(), text, 56, kInkColor);
    return button;
}

// A model object under `root` that stands for `rect` on the screen; its meshes go below `.model`.
InterfaceModel& ModelFor(Engine& engine, Transform& root, const std::string& name, RectTransform& rect,
                         Canvas& canvas, const Vector3& euler) {
    GameObject& holder = engine.CreateObject(name, &root);
    auto& view = holder.AddComponent<InterfaceModel>();
    view.rect = MakeRef(&rect);
    view.canvas = MakeRef(&canvas);
    view.depth = kModelDepth;
    view.euler = euler;
    GameObject& model = engine.CreateObject("Model", &holder.GetTransform());
    view.model = MakeRef(&model);
    return view;
}

// A panel over the whole screen whose clip grows it in and fades it up over kPanelClipLength.
template <class Panel>
Panel& ResultPanel(Engine& engine, const std::string& name, Transform& parent, const std::string& title,
                   Ref<AppScript::AppButton>& next) {
    // The children are created from back to front: backdrop, card edge, card, then title and
    // button. The panel is left inactive, so it stays hidden until something outside this function
    // activates it.
    GameObject& object = Fill(engine, name, parent);
    object.SetActive(false);
    // The clip's alpha track needs this group: it fades the panel with all its children as one.
    object.AddComponent<CanvasGroup>();
    GameObject& backdrop = Fill(engine, "Backdrop", object.GetTransform());
    // Adds 10000 units on each side, in height as well as in width: over a column of 1080 x 1920
    // the backdrop measures 21080 x 21920.
    Rect(backdrop).SetSizeDelta({2.0f * kBackdropReach, 2.0f * kBackdropReach});
    backdrop.AddComponent<Image>().SetColor(kPanelColor);
    // Shares its centre with the card and is 16 units larger both ways, which leaves a rim of 8
    // units showing on each side. It has to come before the card, or it would cover it.
    Box(engine, "CardEdge", object.GetTransform(), {0.5f, 0.5f}, {0.0f, 60.0f}, {980.0f, 740.0f})
        .AddComponent<Image>()
        .SetColor(kButtonColor);
    Box(engine, "Card", object.GetTransform(), {0.5f, 0.5f}, {0.0f, 60.0f}, {964.0f, 724.0f})
        .AddComponent<Image>()
        .SetColor(kCardColor);
    GameObject& titleBox =
        Box(engine, "Title", object.GetTransform(), {0.5f, 0.5f}, {0.0f, 220.0f}, {900.0f, 200.0f});
    Label(engine, titleBox.GetTransform(), title, 120, kWhite);
    // `next` is an output: the caller's reference is filled here, so it can be read only after
    // this function has returned.
    next = MakeRef(&Button(engine, "NextButton", object.GetTransform(), {0.5f, 0.5f}, {0.0f, -160.0f},
                           {420.0f, 150.0f}, "Next"));

    // Alpha rises evenly from 0 to 1 while the X and Y scales ease from 0.7 to 1, all over the
    // same length. The backdrop is a child and shrinks too: over a column 1080 wide it starts at
    // 0.7 x 21080 = 14756 units.
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Show";
    clip->length = kPanelClipLength;
    clip->Track("", AnimatedProperty::GroupAlpha, AnimationCurve::Linear(0.0f, 0.0f, kPanelClipLength, 1.0f));
    for (AnimatedProperty axis : {AnimatedProperty::LocalScaleX, AnimatedProperty::LocalScaleY})
        clip->Track("", axis, AnimationCurve::EaseInOut(0.0f, 0.7f, kPanelClipLength, 1.0f));
    auto& animator = object.AddComponent<Animator>();
    animator.AddState("Show", clip);
    // `Panel` can be any component type with an `anim` member that takes a reference to the
    // animator; here it is SuccessUIAnimation or FailUIAnimation.
    Panel& panel = object.AddComponent<Panel>();
    panel.anim = MakeRef(&animator);
    return panel;
}

}  // namespace

// `worldParent` receives only what lies outside the canvas: the interface models and the confetti.
// `kinds` is read during the call to build the target models.
GameInterface BuildGameInterface(Engine& engine, Transform* worldParent, const PrizeKindTable& kinds) {
    GameInterface ui;
    // An event system already in the scene, such as the one from BuildButtonPanel, is shared
    // instead of adding a second.
    if (EventSystem::Current(engine) == nullptr)
        engine.CreateObject("EventSystem").AddComponent<EventSystem>();

    GameObject& canvasObject = engine.CreateObjectWith<RectTransform>("GameUI");
    // Held inactive so that the components below start with their references in place. Nothing in
    // this function switches it on again, so the canvas is returned inactive and its activation is
    // left to the caller.
    canvasObject.SetActive(false);
    canvasObject.AddComponent<Canvas>().SetSortingOrder(5);
    canvasObject.AddComponent<CanvasScaler>().SetReferenceResolution({1080.0f, 1920.0f});
    // Everything lies inside the safe area, and on a screen wider than 9:16 inside the 9:16 column of
    // its full height at the centre: the column in which the camera shows the portrait view of the
    // machine and the tray (PlayArea), so that the buttons keep their places beside the tray.
    GameObject& safeArea = Fill(engine, "SafeArea", canvasObject.GetTransform());
    safeArea.AddComponent<SimpleSafeArea>();
    GameObject& portrait = Fill(engine, "Portrait", safeArea.GetTransform());
    portrait.AddComponent<SimpleInnerArea>();
    // Despite its name this is the Portrait rectangle, not the canvas object: the anchors used
    // below refer to the edges of the 9:16 column. GameUI and the result controllers go on
    // canvasObject itself.
    Transform& canvas = portrait.GetTransform();

    GameObject& coinValue =
        Box(engine, "CoinValue", canvas, {0.0f, 1.0f}, {250.0f, -110.0f}, {420.0f, 120.0f});
    // Has no graphic of its own: CoinIconModel, built further down, draws the coin at this
    // rectangle.
    GameObject& icon =
        Box(engine, "CoinIcon", coinValue.GetTransform(), {0.0f, 0.5f}, {60.0f, 0.0f}, {100.0f, 100.0f});
    // An empty marker with the icon's anchor and position, so the two have to be moved together.
    // GameUI receives them separately, the icon as the reaction transform and this one as the
    // collect transform.
    GameObject& collect = Box(engine, "CoinCollectPoint", coinValue.GetTransform(), {0.0f, 0.5f},
                              {60.0f, 0.0f}, {10.0f, 10.0f});
    GameObject& coinText =
        Box(engine, "CoinText", coinValue.GetTransform(), {0.0f, 0.5f}, {250.0f, 0.0f}, {280.0f, 110.0f});
    TextLabel& coinLabel = coinText.AddComponent<TextLabel>();
    coinLabel.SetFontSize(72);
    coinLabel.SetColor(kWhite);
    coinLabel.SetRaycastTarget(false);

    ui.addCoinButton = MakeRef(
        &Button(engine, "AddCoinButton", canvas, {0.5f, 0.0f}, {0.0f, 130.0f}, {380.0f, 150.0f}, "+ Coin"));
    // Built without Button() because it carries a PressingButton in place of an AppButton, and has
    // its own colour and no canvas group.
    GameObject& bonus =
        Box(engine, "BonusCoinButton", canvas, {1.0f, 0.0f}, {-150.0f, 130.0f}, {220.0f, 150.0f});
    bonus.AddComponent<Image>().SetColor(kBonusColor);
    Label(engine, bonus.GetTransform(), "Bonus", 48, kInkColor);
    ui.bonusCoinButton = MakeRef(&bonus.AddComponent<PressingButton>());

    GameObject& waiting =
        Box(engine, "WaitingStopCoinMessage", canvas, {0.5f, 0.5f}, {0.0f, 300.0f}, {900.0f, 120.0f});
    waiting.SetActive(false);
    Label(engine, waiting.GetTransform(), "Waiting for the coins to stop", 56, kWhite);
    ui.waitingMessage = MakeRef(&waiting);

    GameObject& targetObject =
        Box(engine, "PushelTarget", canvas, {1.0f, 1.0f}, {-200.0f, -120.0f}, {340.0f, 160.0f});
    // This one rectangle has three uses: parent of the target's model, transform that the pulse
    // scales, and screen place that TargetModelView stands for.
    GameObject& model = Box(engine, "TargetModel", targetObject.GetTransform(), {0.0f, 0.5f}, {80.0f, 0.0f},
                            {120.0f, 120.0f});
    GameObject& count =
        Box(engine, "CountText", targetObject.GetTransform(), {0.0f, 0.5f}, {240.0f, 0.0f}, {180.0f, 110.0f});
    TextLabel& countLabel = count.AddComponent<TextLabel>();
    countLabel.SetFontSize(64);
    countLabel.SetColor(kWhite);
    countLabel.SetRaycastTarget(false);
    // As large as the whole target box and created after the model and the count, so it lies
    // across both. It starts hidden.
    GameObject& clear =
        Box(engine, "ClearMark", targetObject.GetTransform(), {0.5f, 0.5f}, {0.0f, 0.0f}, {340.0f, 160.0f});
    clear.SetActive(false);
    Label(engine, clear.GetTransform(), "CLEAR", 72, kClearColor);
    PushelTarget& target = targetObject.AddComponent<PushelTarget>();
    target.modelParent = MakeRef(&model.GetTransform());
    target.clearObject = MakeRef(&clear);
    target.countText = MakeRef(&countLabel);
    target.scaleTransform = MakeRef(&model.GetTransform());
    target.scaleAnimationCurve = TargetPulseCurve();
    target.scaleDuration = kTargetPulseDuration;
    ui.target = MakeRef(&target);

    // The counter's coin and the target's prize, drawn as models under their rectangles.
    GameObject& models = engine.CreateObject("InterfaceModels", worldParent);
    // The component was added at the top of this function; the dereference relies on that.
    Canvas& canvasComponent = *canvasObject.GetComponent<Canvas>();
    InterfaceModel& coinIcon = ModelFor(engine, models.GetTransform(), "CoinIconModel", Rect(icon),
                                        canvasComponent, kInterfaceCoinEuler);
    AddInterfaceCoin(engine, coinIcon.model->GetTransform(), Vector3(0.0f), kCoinColor, kCoinEdgeColor);
    ui.coinIconModel = MakeRef(&coinIcon);
    InterfaceModel& targetView = ModelFor(engine, models.GetTransform(), "TargetModelView", Rect(model),
                                          canvasComponent, Vector3(0.0f));
    Transform& targetModels = targetView.model->GetTransform();
    TargetPrizeModel& targetModel = targetObject.AddComponent<TargetPrizeModel>();
    for (const PrizeKind& kind : kinds.Kinds()) {
        if (!kind.targetModel)
            continue;  // shown as every other prize
        GameObject& kindModel = kind.targetModel(engine, targetModels);
        // Only a model whose counted kind is None starts visible, the rest start hidden. Each is
        // stored with its kind, so that TargetPrizeModel can tell them apart.
        kindModel.SetActive(kind.countedKind == ResultCheckers::TargetBlockType::None);
        targetModel.models.push_back({kind.countedKind, MakeRef(&kindModel)});
    }
    ui.targetModel = MakeRef(&targetModel);

    // Only a rectangle, with no graphic: it is handed to GameUI as the place of the banner.
    GameObject& banner = Box(engine, "BannerArea", canvas, {0.5f, 0.0f}, {0.0f, 20.0f}, {1080.0f, 40.0f});

    // The result panels are the last children of the column, so they lie over everything built
    // before them. Each call also fills its Next button reference, which the GameUI wiring below
    // copies.
    ui.successPanel = MakeRef(
        &ResultPanel<SuccessUIAnimation>(engine, "SuccessPanel", canvas, "Clear!", ui.successNextButton));
    ui.failPanel =
        MakeRef(&ResultPanel<FailUIAnimation>(engine, "FailPanel", canvas, "Failed", ui.failNextButton));

    GameObject& confettiRoot = engine.CreateObject("Confetti", worldParent);
    // One burst for each entry of kConfettiDurations, so adding a duration there adds a burst.
    for (std::size_t i = 0; i < std::size(kConfettiDurations); ++i) {
        GameObject& burst =
            engine.CreateObject("Confetti_" + std::to_string(i), &confettiRoot.GetTransform());
        // Inactive from the start, so that no burst plays while the interface is being built.
        burst.SetActive(false);
        // The bursts stand in a row, 0.6 world units apart: index 0 at x = -0.6, index 1 at 0,
        // index 2 at 0.6.
        burst.GetTransform().SetLocalPosition({-0.6f + 0.6f * static_cast<float>(i), 1.6f, 0.8f});
        auto& particles = burst.AddComponent<ParticleSystem>();
        // The common settings come first, so that the duration and the single run set after them
        // are the ones that hold.
        ConfigureConfetti(particles);
        particles.SetDuration(kConfettiDurations[i]);
        particles.SetLoop(false);
        ui.confetti.push_back(MakeRef(&particles));
    }

    // From here on there is only wiring. Assigning a reference copies its present value, so a part
    // created after this block would leave GameUI with an empty one.
    GameUI& gameUI = canvasObject.AddComponent<GameUI>();
    gameUI.canvas = MakeRef(canvasObject.GetComponent<Canvas>());
    gameUI.addCoinButton = ui.addCoinButton;
    gameUI.coinValueObject = MakeRef(&coinValue);
    gameUI.coinValueText = MakeRef(&coinLabel);
    gameUI.coinReactionIconTransform = MakeRef(&Rect(icon));
    gameUI.coinCollectTransform = MakeRef(&Rect(collect));
    gameUI.bonusCoinButton = ui.bonusCoinButton;
    gameUI.successUIAnimation = ui.successPanel;
    gameUI.successNextButton = ui.successNextButton;
    gameUI.failUIAnimation = ui.failPanel;
    gameUI.failNextButton = ui.failNextButton;
    gameUI.waitingStopCoinMessage = ui.waitingMessage;
    gameUI.bannerArea = MakeRef(&banner);
    // Must be set before the two controllers below, which copy ui.gameUI.
    ui.gameUI = MakeRef(&gameUI);

    auto& success = canvasObject.AddComponent<SuccessAnimationController>();
    success.gameUI = ui.gameUI;
    // Copies the list as it stands, so all bursts have to be in it by now. The fail controller
    // gets no confetti.
    success.confettiParticles = ui.confetti;
    ui.successAnimationController = MakeRef(&success);
    auto& fail = canvasObject.AddComponent<FailAnimationController>();
    fail.gameUI = ui.gameUI;
    ui.failAnimationController = MakeRef(&fail);
    return ui;
}

}  // namespace content
