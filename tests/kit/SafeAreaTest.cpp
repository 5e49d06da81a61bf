// Keeping interface rectangles and a world object inside the safe area, and the canvas and corner
// helpers they stand on.

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "KitTestScene.h"
#include "kit/screen/RectTransformUtil.h"
#include "kit/screen/SafeArea.h"
#include "support/LogCapture.h"

namespace {

using namespace platform;
using Side = Lib::SafeSpace::SafeAreaType;

class SafeAreaTest : public kit_test::KitScene {
protected:
    // The reference resolution gives the scaled results their units: x is multiplied by 1080 /
    // screen width and y by 1920 / screen height, each axis on its own.
    SafeAreaTest() {
        CanvasScaler& scaler = canvasObject->AddComponent<CanvasScaler>();
        scaler.SetReferenceResolution({1080, 1920});
    }
    // A phone of 1170 x 2532 with 88 pixels unsafe at the top and 102 at the bottom.
    void Notched() {
        Screen::SetSize(1170, 2532);
        // The rectangle is x, y, width, height measured from the bottom left. Its height is 2342,
        // so its upper edge lies at 102 + 2342 = 2444, which is 88 below the top.
        Screen::SetSafeAreaOverride(platform::Rect{0, 102, 1170, 2532 - 102 - 88});
    }
    // A rectangle under the canvas without a graphic, so components added to it can reach the
    // canvas and its scaler through their parents.
    GameObject& Panel(const char* name) {
        GameObject& go = engine.CreateObjectWith<RectTransform>(name, &canvasObject->GetTransform());
        return go;
    }
};

TEST_F(SafeAreaTest, UnsafeStripsPerSideInPixelsAndInScalerUnits) {
    Notched();
    // Top and Bottom report the full width with the strip's height. Left and Right report a strip
    // of width 0 with the safe height of 2342. A value outside the enumeration gives a zero size
    // here and does not throw.
    struct Case {
        Side side;
        Vector2 pixels;
    } cases[] = {
        {Side::Top, {1170, 88}},  {Side::Bottom, {1170, 102}},    {Side::Left, {0, 2342}},
        {Side::Right, {0, 2342}}, {static_cast<Side>(7), {0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Lib::SafeSpace::GetSize(c.side), c.pixels) << static_cast<int>(c.side);
        const Vector2 scaled =
            Lib::SafeSpace::GetSizeScaledByCanvasScale(canvasObject->GetComponent<CanvasScaler>(), c.side);
        EXPECT_NEAR(scaled.x, c.pixels.x / 1170.0f * 1080.0f, 1e-3f);
        EXPECT_NEAR(scaled.y, c.pixels.y / 2532.0f * 1920.0f, 1e-3f);
        EXPECT_EQ(Lib::SafeSpace::GetSizeScaledByCanvasScale(nullptr, c.side), c.pixels)
            << "pixels without one";
    }
    // The loop computes its expected values by formula, so this literal pins one result
    // independently: 88 / 2532 * 1920 = 66.73.
    EXPECT_NEAR(
        Lib::SafeSpace::GetSizeScaledByCanvasScale(canvasObject->GetComponent<CanvasScaler>(), Side::Top).y,
        66.73f, 0.01f);
}

TEST_F(SafeAreaTest, RectanglesFollowTheSafeAreaWhenTheScreenSizeChanges) {
    GameObject& safe = Panel("Safe");
    safe.AddComponent<SimpleSafeArea>();
    GameObject& strip = Panel("TopStrip");
    strip.AddComponent<Lib::SafeSpace>();
    GameObject& moved = Panel("Moved");
    // The starting y of 7 must be gone after the first frame while x stays 5: the component
    // overwrites y and does not add to it.
    Rect(moved).SetAnchoredPosition({5, 7});
    moved.AddComponent<Lib::MoveSafeSpace>();

    engine.Step();  // the whole screen is safe
    EXPECT_EQ(Rect(safe).AnchorMin(), Vector2(0, 0));
    EXPECT_EQ(Rect(safe).AnchorMax(), Vector2(1, 1));
    EXPECT_FLOAT_EQ(Rect(strip).SizeDelta().y, 0.0f);
    EXPECT_EQ(Rect(moved).AnchoredPosition(), Vector2(5, 0));

    // Only a new screen size is noticed, not a new safe area alone.
    Screen::SetSafeAreaOverride(platform::Rect{0, 102, 720, 1000});
    // The screen is still 720 x 1280, so the anchors keep the whole-screen values from the first
    // frame.
    engine.Step();
    EXPECT_EQ(Rect(safe).AnchorMax(), Vector2(1, 1));

    Notched();
    engine.Step();
    // The anchors are fractions of the screen: 102 / 2532 = 0.040 at the bottom and 2444 / 2532 =
    // 0.965 at the top.
    EXPECT_NEAR(Rect(safe).AnchorMin().y, 102.0f / 2532.0f, 1e-6f);
    EXPECT_NEAR(Rect(safe).AnchorMax().y, (2532.0f - 88.0f) / 2532.0f, 1e-6f);
    EXPECT_NEAR(Rect(strip).SizeDelta().y, 66.73f, 0.01f);
    // A top strip moves the rectangle down, hence the minus sign; a bottom strip moves it up.
    EXPECT_NEAR(Rect(moved).AnchoredPosition().y, -66.73f, 0.01f);
    EXPECT_FLOAT_EQ(Rect(moved).AnchoredPosition().x, 5.0f);

    // A zero-sized screen is skipped.
    Screen::SetSize(0, 0);
    // Dividing by a screen height of 0 would spoil the layout, so the values from the last real
    // size have to survive this frame.
    engine.Step();
    EXPECT_NEAR(Rect(strip).SizeDelta().y, 66.73f, 0.01f);
}

TEST_F(SafeAreaTest, WithoutACanvasTheSizeStaysAndTheMoveIsInPixels) {
    testing_support::LogCapture logs;
    Notched();
    // Created without a parent, so the search for a root canvas finds none.
    GameObject& loose = engine.CreateObjectWith<RectTransform>("Loose");
    Rect(loose).SetSizeDelta({10, 10});
    loose.AddComponent<Lib::SafeSpace>();
    GameObject& bottom = engine.CreateObjectWith<RectTransform>("Bottom");
    // The side is chosen after the component is added but before the first step, which is when it
    // is applied.
    bottom.AddComponent<Lib::MoveSafeSpace>().safeAreaType = Side::Bottom;
    engine.Step();
    EXPECT_EQ(Rect(loose).SizeDelta(), Vector2(10, 10));
    // Without a scaler the offset remains 102 raw pixels; in units of 1080 x 1920 it would have
    // been 77.35.
    EXPECT_FLOAT_EQ(Rect(bottom).AnchoredPosition().y, 102.0f);
    EXPECT_TRUE(logs.Contains("RectTransformUtil.GetRootCanvas: Canvas not found"));

    GameObject& bad = engine.CreateObjectWith<RectTransform>("Bad");
    bad.AddComponent<Lib::MoveSafeSpace>().safeAreaType = static_cast<Side>(9);
    // Drops the canvas messages logged by the first half, so the count below covers the bad side
    // value alone.
    logs.Clear();
    // Step returns normally although the component throws: the exception shows up as a log entry.
    // The same kind of bad value gives GetSize a zero result instead.
    engine.Step();
    EXPECT_EQ(logs.Count(LogLevel::Exception), 1u) << "an argument out of range";
}

TEST_F(SafeAreaTest, ScreenCornersFillAFourEntryArrayOrRefuseAnother) {
    testing_support::LogCapture logs;
    GameObject& a = Box("A", {100, 200}, {20, 40});
    GameObject& b = Box("B", {300, 300}, {10, 10});
    // With no camera the corners come out in screen pixels. Index 0 is the bottom left, 100 - 20 /
    // 2 = 90 and 200 - 40 / 2 = 180, and index 2 is the opposite corner.
    std::vector<Vector3>& first = Lib::RectTransformUtil::GetScreenCorners(Rect(a), nullptr);
    EXPECT_EQ(first[0], Vector3(90, 180, 0));
    EXPECT_EQ(first[2], Vector3(110, 220, 0));
    std::vector<Vector3>& second = Lib::RectTransformUtil::GetScreenCorners(Rect(b), nullptr);
    EXPECT_EQ(&first, &second) << "one shared array";
    // Read through the first reference, which now holds B's corner, 300 - 5 = 295. A caller that
    // needs both results must copy the first before asking again.
    EXPECT_EQ(first[0], Vector3(295, 295, 0));

    // Filled with ones so that a partial write would be visible; a refused array must come back
    // unchanged.
    std::vector<Vector3> three(3, Vector3(1.0f));
    Lib::RectTransformUtil::GetScreenCorners(Rect(a), nullptr, three);
    EXPECT_EQ(three, std::vector<Vector3>(3, Vector3(1.0f)));
    EXPECT_TRUE(logs.Contains("RectTransformUtil.GetScreenCorners: 結果配列のサイズは4である必要があります"));
}

TEST_F(SafeAreaTest, AWorldObjectMovesDownByTheTopStripAtItsDepth) {
    Screen::SetSize(720, 1280);
    // The unsafe strip is 128 of 1280 pixels, a tenth of the height. The camera shows 10 world
    // units, so the sign has to drop by 1, from y = 4 to y = 3.
    Screen::SetSafeAreaOverride(platform::Rect{0, 0, 720, 1280 - 128});
    GameObject& cameraObject = engine.CreateObject("Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(5.0f);  // 10 world units over 1280 pixels
    GameObject& sign = engine.CreateObject("Sign");
    sign.GetTransform().SetPosition({1, 4, 10});
    sign.AddComponent<WorldSafeTopMove>();
    engine.Step();
    const Vector3 p = sign.GetTransform().Position();
    EXPECT_NEAR(p.x, 1.0f, 1e-4f);
    EXPECT_NEAR(p.y, 3.0f, 1e-4f);
    EXPECT_NEAR(p.z, 10.0f, 1e-4f);
    // A move repeated each frame would bring the sign down to y = 0 after these three.
    engine.RunFrames(3);
    EXPECT_NEAR(sign.GetTransform().Position().y, 3.0f, 1e-4f) << "once";
}

}  // namespace
