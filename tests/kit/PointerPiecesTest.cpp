// The press-and-hold button, the invisible pointer target and the pointer-over test, through the
// real event system.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KitTestScene.h"
#include "kit/buttons/ClickDetector.h"
#include "kit/buttons/PressingButton.h"
#include "kit/buttons/UIPointerUtil.h"

namespace {

using namespace platform;

// Each test queues scripted pointer events and steps the engine, because the event system delivers
// them during a frame. A check made without a step in between therefore shows what a direct call
// did by itself.
class PointerPiecesTest : public kit_test::KitScene {};

TEST_F(PointerPiecesTest, PressingFollowsAHeldPressThatBeganOnTheButton) {
    PressingButton& button = Box("Bonus", {200, 200}).AddComponent<PressingButton>();
    std::vector<bool> seen;
    // Records one value per frame, so each entry of the expected list is the state after one
    // scripted event.
    auto step = [&] {
        engine.Step();
        seen.push_back(button.IsPressing());
    };
    script.MouseMove({200, 200});  // hovering enters without a press
    step();
    script.MouseDown({200, 200});
    step();
    script.MouseMove({500, 500});  // slides off
    step();
    script.MouseMove({210, 200});  // and back
    step();
    script.MouseMove({600, 600});
    step();
    script.MouseUp({600, 600});  // released outside: the release still ends the press
    step();
    // The pointer is back over the button but the press has ended, so this last entry must stay
    // false, unlike the return while the mouse was still held.
    script.MouseMove({200, 200});
    step();
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true, false, false, false}));

    // A second finger counts like the first.
    script.TouchDown(1, {900, 900});
    // Finger 1 lands outside the button's square, which runs from 150 to 250 on both axes, so the
    // press can come from finger 2 alone.
    script.TouchDown(2, {200, 200});
    engine.Step();
    EXPECT_TRUE(button.IsPressing());
    // Disabling ends the press; enabling again does not bring it back.
    button.SetEnabled(false);
    // Read before any step: disabling has to clear the press at once, not at the next frame.
    EXPECT_FALSE(button.IsPressing());
    button.SetEnabled(true);
    // No touch release was scripted, so finger 2 is still down here and could revive the press if
    // enabling looked at held pointers.
    engine.Step();
    EXPECT_FALSE(button.IsPressing());
}

TEST_F(PointerPiecesTest, TheClickDetectorDrawsNothingButTakesPointers) {
    // Built by hand because Box would add an Image, and the detector has to be the graphic that
    // takes the hit.
    GameObject& target = engine.CreateObjectWith<RectTransform>("Detector", &canvasObject->GetTransform());
    Rect(target).SetAnchors({0, 0}, {0, 0});
    Rect(target).SetSizeDelta({100, 100});
    Rect(target).SetAnchoredPosition({100, 100});
    ClickDetector& detector = target.AddComponent<ClickDetector>();
    PressingButton& button = target.AddComponent<PressingButton>();
    VertexHelper vh;
    // Starting with one vertex shows that OnPopulateMesh empties the helper; a count of zero from
    // an empty one would prove nothing.
    vh.AddVert({});
    detector.OnPopulateMesh(vh);
    EXPECT_EQ(vh.VertexCount(), 0);

    script.MouseMove({100, 100});
    script.MouseDown({100, 100});
    engine.Step();
    EXPECT_TRUE(button.IsPressing());
    EXPECT_TRUE(UI::UIPointerUtil::IsPointerOverUIObject(engine));
    auto over = UI::UIPointerUtil::GetPointerOverUIObjects(engine);
    ASSERT_EQ(over.size(), 1u);
    EXPECT_EQ(over[0].gameObject->Name(), "Detector");

    // The mouse button is still held, but the test for what lies under the pointer goes by
    // position, and 400 is outside the detector's 50 to 150 square.
    script.MouseMove({400, 400});
    engine.Step();
    EXPECT_FALSE(UI::UIPointerUtil::IsPointerOverUIObject(engine));
    EXPECT_TRUE(UI::UIPointerUtil::GetPointerOverUIObjects(engine).empty());
}

TEST(UIPointerUtilTest, WithoutAnEventSystemNothingIsUnderThePointer) {
    // Uses a bare engine instead of the fixture, whose constructor always adds an event system.
    Engine engine;
    EXPECT_FALSE(UI::UIPointerUtil::IsPointerOverUIObject(engine));
    EXPECT_TRUE(UI::UIPointerUtil::GetPointerOverUIObjects(engine).empty());
}

}  // namespace
