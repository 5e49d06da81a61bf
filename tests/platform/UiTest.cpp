// The interface layer: rectangles under anchors and the scaler, raycasts, pointer event routing,
// draw lists and controls. All headless.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInput.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/screen/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "platform/ui/UiDrawList.h"

namespace {

using namespace platform;

// Compares x and y and ignores z. The tolerance is absolute, so checks on corners thousands of
// pixels out pass a wider one.
void ExpectVec(const Vector3& v, float x, float y, float tol = 1e-3f) {
    EXPECT_NEAR(v.x, x, tol);
    EXPECT_NEAR(v.y, y, tol);
}

// Gives each test a fresh engine with one event system and one canvas. No scaler is added here, so
// a canvas unit equals a screen pixel: a 10 wide box centred at x 100 starts at pixel 95. Tests
// can therefore use the same numbers for boxes and pointer positions.
class UiFixture : public ::testing::Test {
protected:
    UiFixture() : input(engine), script(input) {
        Screen::SetSize(720, 1280);
        GameObject& es = engine.CreateObject("EventSystem");
        es.AddComponent<EventSystem>();
        canvasObject = &engine.CreateObjectWith<RectTransform>("Canvas");
        canvas = &canvasObject->AddComponent<Canvas>();
    }
    // Screen's size and safe area are static and outlast the fixture, so a test that changes them
    // would otherwise leak its values into the next one.
    ~UiFixture() override {
        Screen::SetSize(720, 1280);
        Screen::SetSafeAreaOverride(std::nullopt);
    }
    // The cast is unchecked: pass only objects made with CreateObjectWith<RectTransform>.
    RectTransform& Rect(GameObject& go) { return static_cast<RectTransform&>(go.GetTransform()); }
    // A rectangle of `size` centred at `center` (canvas units, from the canvas's bottom left).
    GameObject& Box(const char* name, Vector2 center, Vector2 size, Transform* parent = nullptr) {
        GameObject& go =
            engine.CreateObjectWith<RectTransform>(name, parent ? parent : &canvasObject->GetTransform());
        RectTransform& rt = Rect(go);
        // With both anchors on one point the anchors' area is empty, so the size delta is the size
        // itself. That point is the parent's bottom left, so a box given a parent is placed from
        // that parent's corner, not the canvas's.
        rt.SetAnchors({0, 0}, {0, 0});
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(center);
        // The Image is what makes the rectangle visible to raycasts and to the draw list.
        go.AddComponent<Image>();
        return go;
    }
    // Returns the names of the objects under a screen point, front to back, without sending any
    // event.
    std::vector<std::string> HitNames(Vector2 at) {
        PointerEventData data;
        data.position = at;
        std::vector<RaycastResult> hits;
        EventSystem::Current()->RaycastAll(data, hits);
        std::vector<std::string> names;
        for (auto& h : hits)
            names.push_back(h.gameObject->Name());
        return names;
    }

    std::vector<std::string> log;  // outlives the engine: exits are sent while it shuts down
    // Members are built in declaration order and destroyed in reverse: input takes the engine and
    // script takes input, so these three must stay in this order.
    Engine engine;
    InputSystem input;
    ScriptedInput script;
    GameObject* canvasObject;
    Canvas* canvas;
};

TEST_F(UiFixture, AnchorsPivotAndSizeDeltaPlaceAStretchedChild) {
    // The panel covers x 160 to 560 and y 340 to 940.
    GameObject& panel = Box("Panel", {360, 640}, {400, 600});
    GameObject& child = engine.CreateObjectWith<RectTransform>("Child", &panel.GetTransform());
    RectTransform& rt = Rect(child);
    // The anchors' area is x 160 to 560, y 640 to 940, so 400 by 300. The size delta then gives
    // 400 - 20 = 380 by 300 + 10 = 310.
    rt.SetAnchors({0, 0.5f}, {1, 1});  // right half of the height, full width
    rt.SetPivot({0, 1});
    rt.SetSizeDelta({-20, 10});  // 20 narrower, 10 taller than the anchors' area
    // The offset runs from the pivot's place within the anchors' area, here its top left (160,
    // 940), to the pivot itself. The top left corner lands on (170, 940), and the size extends
    // right and down from there.
    rt.SetAnchoredPosition({10, 0});
    EXPECT_FLOAT_EQ(rt.GetRect().width, 380.0f);
    EXPECT_FLOAT_EQ(rt.GetRect().height, 310.0f);
    auto c = rt.GetWorldCorners();  // bottom left, top left, top right, bottom right
    ExpectVec(c[0], 160 + 10, 940 - 310);
    ExpectVec(c[1], 170, 940);
    ExpectVec(c[2], 550, 940);
    ExpectVec(c[3], 550, 630);

    // The parent grows: the anchored child follows at once.
    Rect(panel).SetSizeDelta({500, 600});
    EXPECT_FLOAT_EQ(rt.GetRect().width, 480.0f);
    // The panel grows about its centre, so its left edge moves to 360 - 250 = 110 while its top
    // and bottom stay. No frame is stepped in between: the rectangle must be right as soon as it
    // is read.
    ExpectVec(rt.GetWorldCorners()[0], 110 + 10, 630);

    // Moving the local position directly moves the anchored position with it.
    rt.SetLocalPosition(rt.LocalPosition() + Vector3(5, -7, 0));
    EXPECT_NEAR(rt.AnchoredPosition().x, 15.0f, 1e-4f);
    EXPECT_NEAR(rt.AnchoredPosition().y, -7.0f, 1e-4f);
    Rect(panel).SetSizeDelta({400, 600});
    // Resizing the panel after the move shows that the shift was kept as an anchored offset: the
    // left edge is back at 160, plus 15, and the bottom is 7 lower than before.
    ExpectVec(rt.GetWorldCorners()[0], 160 + 15, 630 - 7);
}

TEST_F(UiFixture, ScalerFitsTheReferenceResolutionAndOverlayWorldIsScreenPixels) {
    CanvasScaler& scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler.SetReferenceResolution({1080, 1920});
    GameObject& full = engine.CreateObjectWith<RectTransform>("Full", &canvasObject->GetTransform());
    Rect(full).SetAnchors({0, 0}, {1, 1});
    Rect(full).SetSizeDelta({0, 0});
    struct Case {
        int w, h;
        float match, scale;
    } cases[] = {
        {720, 1280, 0.0f, 720.0f / 1080.0f},
        {1170, 2532, 0.0f, 1170.0f / 1080.0f},
        {1170, 2532, 1.0f, 2532.0f / 1920.0f},
        {1170, 2532, 0.5f, std::sqrt(1170.0f / 1080.0f * 2532.0f / 1920.0f)},
    };
    // Match 0 takes the width ratio and 1 the height ratio. At 0.5 the scale is their geometric
    // mean, sqrt(1.0833 * 1.3188) = 1.1953; an arithmetic mean would give 1.2010 and fail the
    // tolerance.
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        scaler.SetMatchWidthOrHeight(c.match);
        engine.Step();
        EXPECT_NEAR(canvas->ScaleFactor(), c.scale, 1e-4f) << c.w << "x" << c.h << " match " << c.match;
        // The canvas's own rectangle is in canvas units: 720 pixels at scale 2/3 are 1080 units.
        // The world corners below are in pixels, whatever the scale.
        EXPECT_NEAR(Rect(*canvasObject).GetRect().width, c.w / c.scale, 1e-2f);
        auto corners = Rect(full).GetWorldCorners();
        ExpectVec(corners[0], 0, 0, 1e-2f);
        ExpectVec(corners[2], static_cast<float>(c.w), static_cast<float>(c.h), 1e-2f);
    }
}

TEST_F(UiFixture, RaycastIsFrontToBackAndRespectsGroupsTargetsAndActivity) {
    GameObject& back = Box("Back", {100, 100}, {100, 100});
    Box("Front", {120, 100}, {100, 100});
    // Clear was created last and covers the tested point, so it would lead the list if it were
    // still a raycast target.
    GameObject& clear = Box("Clear", {100, 100}, {50, 50});
    clear.GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(HitNames({110, 100}), (std::vector<std::string>{"Front", "Back"}));

    GameObject& child = Box("Child", {10, 10}, {20, 20}, &back.GetTransform());
    // Anchored to Back's centre and moved 30 left, the child covers x 60 to 80. The point at x 62
    // is then inside Child and Back but short of Front, which starts at 70.
    Rect(child).SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    Rect(child).SetAnchoredPosition({-30, 0});
    EXPECT_EQ(HitNames({62, 100}), (std::vector<std::string>{"Child", "Back"}));

    CanvasGroup& group = back.AddComponent<CanvasGroup>();
    // A group acts on its own object and everything below it, so Back and Child both drop out.
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(HitNames({62, 100}), (std::vector<std::string>{}));
    // The child's own group still blocks raycasts and cuts off Back's setting, so Child returns
    // alone.
    child.AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
    EXPECT_EQ(HitNames({62, 100}), (std::vector<std::string>{"Child"}));
    child.SetActive(false);
    EXPECT_TRUE(HitNames({62, 100}).empty());

    // A second overlay canvas with a higher sorting order is hit first; a camera canvas comes last.
    GameObject& top = engine.CreateObjectWith<RectTransform>("TopCanvas");
    top.AddComponent<Canvas>().SetSortingOrder(5);
    Box("OnTop", {120, 100}, {10, 10}, &top.GetTransform());
    GameObject& camObject = engine.CreateObject("Cam");
    Camera& cam = camObject.AddComponent<Camera>();
    GameObject& world = engine.CreateObjectWith<RectTransform>("CameraCanvas");
    Canvas& worldCanvas = world.AddComponent<Canvas>();
    worldCanvas.SetRenderMode(RenderMode::ScreenSpaceCamera);
    worldCanvas.SetWorldCamera(&cam);
    worldCanvas.SetSortingOrder(100);
    GameObject& behind = engine.CreateObjectWith<RectTransform>("Behind", &world.GetTransform());
    Rect(behind).SetAnchors({0, 0}, {1, 1});
    Rect(behind).SetSizeDelta({0, 0});
    behind.AddComponent<Image>();
    // Back also covers this point but stays absent because its group still lets raycasts through.
    // The camera canvas comes last despite its order of 100: sorting order does not lift it above
    // the overlay canvases.
    EXPECT_EQ(HitNames({120, 100}), (std::vector<std::string>{"OnTop", "Front", "Behind"}));
}

// Logs every pointer event it gets as "<name>:<event>:<pointer id>".
struct Recorder : Component,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IPointerEnterHandler,
                  IPointerExitHandler {
    // Keeps a plain pointer to the caller's log, which must outlive this component because exits
    // can arrive while the engine shuts down.
    explicit Recorder(std::vector<std::string>* into) : log(into) {}
    void Put(const char* what, const PointerEventData& d) {
        log->push_back(GetGameObject().Name() + ":" + what + ":" + std::to_string(d.pointerId));
    }
    void OnPointerDown(PointerEventData& d) override { Put("down", d); }
    void OnPointerUp(PointerEventData& d) override { Put("up", d); }
    void OnPointerClick(PointerEventData& d) override { Put("click", d); }
    void OnPointerEnter(PointerEventData& d) override { Put("enter", d); }
    void OnPointerExit(PointerEventData& d) override { Put("exit", d); }
    std::vector<std::string>* log;
};

TEST_F(UiFixture, ReleaseSendsUpBeforeClickAndClickOnlyOnTheSameTarget) {
    Box("A", {100, 100}, {100, 100}).AddComponent<Recorder>(&log);
    Box("B", {300, 100}, {100, 100}).AddComponent<Recorder>(&log);

    script.TouchDown(7, {100, 100});
    engine.Step();
    script.TouchUp(7, {100, 100});
    engine.Step();
    // Touch 7 is reported as pointer 0: ids are handed out afresh, not copied from the device. A
    // lifted finger no longer hovers, hence the exit at the end.
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter:0", "A:down:0", "A:up:0", "A:click:0", "A:exit:0"}));

    log.clear();
    script.TouchDown(7, {100, 100});
    engine.Step();
    script.TouchMove(7, {300, 100});
    engine.Step();
    script.TouchUp(7, {300, 100});
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"A:enter:0", "A:down:0", "A:exit:0", "B:enter:0", "A:up:0",
                                             "B:exit:0"}))
        << "up goes to the pressed object and nothing clicks";
}

// Leaving the object does not cancel the press: the release is over the pressed object again, so
// it still clicks.
TEST_F(UiFixture, APressThatSlidesOffAndBackExitsAndReenters) {
    Box("Hold", {100, 100}, {100, 100}).AddComponent<Recorder>(&log);
    script.MouseMove({100, 100});
    engine.Step();
    script.MouseDown({100, 100});
    engine.Step();
    script.MouseMove({400, 400});
    engine.Step();
    script.MouseMove({110, 100});
    engine.Step();
    script.MouseUp({110, 100});
    engine.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"Hold:enter:-1", "Hold:down:-1", "Hold:exit:-1", "Hold:enter:-1",
                                             "Hold:up:-1", "Hold:click:-1"}))
        << "the mouse keeps hovering after its release";
}

TEST_F(UiFixture, FingersTakeTheLowestFreeIdAndHandlersOnParentsReceive) {
    GameObject& parent = Box("Parent", {200, 200}, {400, 400});
    parent.AddComponent<Recorder>(&log);
    Box("Leaf", {100, 100}, {50, 50}, &parent.GetTransform());  // no handler: the parent takes it
    Box("Off", {600, 600}, {50, 50}).AddComponent<Recorder>(&log).SetEnabled(false);
    script.TouchDown(100, {10, 10});
    script.TouchDown(200, {20, 20});
    engine.Step();
    script.TouchUp(100, {10, 10});
    engine.Step();
    script.TouchDown(300, {600, 600});  // a disabled handler gets nothing
    script.TouchDown(400, {30, 30});    // takes the freed id 0 (300 took 0 first)
    engine.Step();
    // Touch 300 takes the freed id 0 over the disabled recorder and leaves no line. Touch 200
    // still holds 1, so touch 400 gets 2.
    EXPECT_EQ(log, (std::vector<std::string>{"Parent:enter:0", "Parent:down:0", "Parent:enter:1",
                                             "Parent:down:1", "Parent:up:0", "Parent:click:0",
                                             "Parent:exit:0", "Parent:enter:2", "Parent:down:2"}));
}

TEST_F(UiFixture, DrawListMultipliesGroupAlphaAndBatchesByTexture) {
    GameObject& a = Box("A", {100, 100}, {10, 10});
    Box("B", {200, 100}, {10, 10});
    a.GetComponent<Image>()->SetColor({1, 0, 0, 0.8f});
    canvasObject->AddComponent<CanvasGroup>().SetAlpha(0.5f);
    UiDrawList list = BuildUiDrawList(engine);
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_EQ(list.QuadCount(), 2u);
    // The image's alpha is multiplied by the group's: 0.8 * 0.5 = 0.4.
    EXPECT_NEAR(list.batches[0].vertices[0].color.a, 0.4f, 1e-5f);
    EXPECT_NEAR(list.batches[0].vertices[0].position.x, 95.0f, 1e-3f) << "overlay vertices are screen pixels";

    auto sprite = Sprite::FromTexture(Texture::Solid(Color::White(), 2, 2));
    // A now has a texture that B does not share, so the single batch splits in two.
    a.GetComponent<Image>()->SetSprite(sprite);
    list = BuildUiDrawList(engine);
    EXPECT_EQ(list.batches.size(), 2u);
    canvasObject->GetComponent<CanvasGroup>()->SetAlpha(0.0f);
    // At zero alpha the quads are left out altogether, not emitted as transparent ones.
    EXPECT_EQ(BuildUiDrawList(engine).QuadCount(), 0u);
}

TEST_F(UiFixture, ButtonKeepsPersistentListenersAndIgnoresClicksWhenNotInteractable) {
    GameObject& go = Box("Button", {100, 100}, {100, 100});
    Button& button = go.AddComponent<Button>();
    int persistent = 0, runtime = 0;
    button.OnClick().AddPersistentListener([&] { ++persistent; });
    button.OnClick().AddListener([&] { ++runtime; });
    button.OnClick().RemoveAllListeners();
    button.OnClick().AddListener([&] { runtime += 10; });
    script.Click({100, 100});
    engine.Step();
    EXPECT_EQ(persistent, 1);
    // Exactly 10 shows that the first runtime listener was removed and the later one ran: 11 would
    // mean both ran, 0 neither.
    EXPECT_EQ(runtime, 10);
    go.AddComponent<CanvasGroup>().SetInteractable(false);
    script.Click({100, 100});
    engine.Step();
    EXPECT_EQ(persistent, 1);
}

TEST_F(UiFixture, TogglesAndTextInputsFollowPointerAndKeys) {
    GameObject& toggleObject = Box("Toggle", {100, 100}, {50, 50});
    Toggle& toggle = toggleObject.AddComponent<Toggle>();
    GameObject& check = Box("Check", {0, 0}, {10, 10}, &toggleObject.GetTransform());
    toggle.SetGraphic(check.GetComponent<Image>());
    std::vector<bool> values;
    toggle.OnValueChanged().AddListener([&](bool v) { values.push_back(v); });
    // Attaching the graphic applies the toggle's off state at once, before any frame runs.
    EXPECT_FALSE(check.GetComponent<Image>()->Enabled());
    script.Click({100, 100});
    engine.Step();
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(check.GetComponent<Image>()->Enabled());

    GameObject& fieldObject = Box("Field", {300, 300}, {200, 50});
    InputField& field = fieldObject.AddComponent<InputField>();
    GameObject& textObject = engine.CreateObjectWith<RectTransform>("Text", &fieldObject.GetTransform());
    TextLabel& label = textObject.AddComponent<TextLabel>();
    field.SetTextComponent(&label);
    // The limit counts characters, not bytes: the text typed below is 5 characters but 11 bytes in
    // UTF-8, and must fit whole.
    field.SetCharacterLimit(5);
    std::vector<std::string> ended;
    field.OnEndEdit().AddListener([&](const std::string& s) { ended.push_back(s); });
    // Keys typed while the field has no focus are dropped, not saved up for when it gains it.
    script.Type("ignored");
    engine.Step();
    EXPECT_EQ(field.Text(), "");
    script.Click({300, 300});
    engine.Step();
    EXPECT_TRUE(field.IsFocused());
    script.Type("コイン12");
    engine.Step();
    EXPECT_EQ(field.Text(), "コイン12");
    script.TapKey(KeyCode::Backspace);
    engine.Step();
    EXPECT_EQ(label.Text(), "コイン1");
    // Return ends the edit: the field loses focus and reports its final text once.
    script.TapKey(KeyCode::Return);
    engine.Step();
    EXPECT_FALSE(field.IsFocused());
    EXPECT_EQ(ended, (std::vector<std::string>{"コイン1"}));
    // Checked last, so that it also shows that the click on the field and the typing did not flip
    // the toggle again.
    EXPECT_EQ(values, (std::vector<bool>{true}));
}

}  // namespace
