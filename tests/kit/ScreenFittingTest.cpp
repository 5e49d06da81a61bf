// Fitting cameras, rectangles and world objects to the screen for the 9:16 portrait layout.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KitTestScene.h"
#include "kit/screen/CameraFitting.h"
#include "kit/screen/RectFitting.h"

namespace {

using namespace platform;

// The tests set a screen size, run the fitting components for some frames and compare the result
// with worked numbers. Several components write back to the rectangle they measure, so how many
// frames are stepped matters as much as the final value.
class ScreenFittingTest : public kit_test::KitScene {
protected:
    // A rectangle stretched over a parent panel of `height`, which sits directly on the canvas.
    RectTransform& StretchedIn(float height) {
        GameObject& panel = engine.CreateObjectWith<RectTransform>("Panel");
        // With both anchors in one corner, the panel's size is exactly its size delta.
        Rect(panel).SetAnchors({0, 0}, {0, 0});
        Rect(panel).SetSizeDelta({1080, height});
        GameObject& area = engine.CreateObjectWith<RectTransform>("Area", &panel.GetTransform());
        // Stretched anchors with a zero delta make the area as large as the panel. From then on
        // its height is the panel's height plus SizeDelta().y, which is the value the inner-area
        // components correct.
        Rect(area).SetAnchors({0, 0}, {1, 1});
        Rect(area).SetSizeDelta({0, 0});
        return Rect(area);
    }
};

TEST_F(ScreenFittingTest, CamerasWidenOnTallerScreensAndStopAtTheMaximumAspect) {
    GameObject& cameraObject = engine.CreateObject("Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    OrthographicResize& ortho = cameraObject.AddComponent<OrthographicResize>();
    PerspectiveResize& perspective = cameraObject.AddComponent<PerspectiveResize>();
    // The expected sizes keep the visible width constant: size times aspect is 5.1136 * 0.55 =
    // 2.8125 and also 6.094 * 720 / 1560 = 2.8125. The field of view follows the same rule through
    // its half-angle tangent, tan(30.56°) * 0.55 = tan(35.13°) * 0.4615 = 0.325. Aspects above
    // 0.55, such as 0.5625 and 0.75, are cut to 0.55 first.
    struct Case {
        int w, h;
        float size, fov;
    } cases[] = {
        {720, 1280, 5.1136f, 61.121f},   // 9:16 is above the default maximum 0.55
        {720, 1560, 6.094f, 70.264f},    // 9:19.5
        {1200, 1600, 5.1136f, 61.121f},  // wider screens give the 0.55 result
        {1100, 2000, 5.1136f, 61.121f},  // exactly 0.55
    };
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        EXPECT_NEAR(ortho.CalcSize(), c.size, 1e-3f) << c.w << "x" << c.h;
        EXPECT_NEAR(perspective.CalcFov(), c.fov, 1e-3f) << c.w << "x" << c.h;
        EXPECT_LE(ortho.aspect, 0.55f);
    }
    // The camera follows after every frame; a zero-sized screen keeps the last values.
    Screen::SetSize(720, 1560);
    // CalcSize and CalcFov were called directly above; this step checks that the components also
    // write their results to the camera by themselves.
    engine.Step();
    EXPECT_NEAR(camera.OrthographicSize(), 6.094f, 1e-3f);
    EXPECT_NEAR(camera.FieldOfView(), 70.264f, 1e-3f);
    Screen::SetSize(0, 0);
    engine.Step();
    EXPECT_NEAR(camera.OrthographicSize(), 6.094f, 1e-3f);
    EXPECT_NEAR(camera.FieldOfView(), 70.264f, 1e-3f);
}

// Each frame's delta fits (1 - b) times the height left by the frame before: 0.25 * 1920 = 480,
// then 0.25 * 2400 = 600, then 0.25 * 2520 = 630. The remaining distance to 640 shrinks to a
// quarter each time, so the test checks the first steps as well as the limit.
TEST_F(ScreenFittingTest, InnerAreaConvergesToA916AreaOfTheFullHeightOnWideScreens) {
    Screen::SetSize(1500, 2000);  // 3:4, b = 0.75
    RectTransform& area = StretchedIn(1920);
    area.GetGameObject().AddComponent<SimpleInnerArea>();
    std::vector<float> deltas;
    for (int i = 0; i < 3; ++i) {
        engine.Step();
        deltas.push_back(area.SizeDelta().y);
    }
    EXPECT_NEAR(deltas[0], 480.0f, 1e-2f);
    EXPECT_NEAR(deltas[1], 600.0f, 1e-2f);
    EXPECT_NEAR(deltas[2], 630.0f, 1e-2f);
    // After this many frames the distance to the limit is far below the tolerance.
    engine.RunFrames(40);
    EXPECT_NEAR(area.SizeDelta().y, 640.0f, 1e-2f);
    EXPECT_NEAR(area.GetRect().height, 2560.0f, 0.05f);
    // The scale of 0.75 shrinks the enlarged rectangle back: 2560 * 0.75 = 1920, the height of the
    // panel.
    EXPECT_NEAR(area.GetRect().height * area.LocalScale().y, 1920.0f, 0.05f) << "as tall as its anchors";
    EXPECT_FLOAT_EQ(area.LocalScale().x, 0.75f);

    // At exactly 9:16 both kinds arrive at scale 1 without correction; narrower screens scale up
    // only with the fixed-size kind.
    Screen::SetSize(720, 1280);
    RectTransform& fixed = StretchedIn(1920);
    fixed.GetGameObject().AddComponent<Lib::SimpleInnerAreaFixedSize>();
    // The first area arrives with the delta of 640 it gained on the wide screen, so it has to
    // return to 0, while the new one starts there.
    engine.RunFrames(2);
    for (RectTransform* rt : {&area, &fixed}) {
        EXPECT_EQ(rt->LocalScale(), Vector3(1.0f));
        EXPECT_NEAR(rt->SizeDelta().y, 0.0f, 1e-4f);
    }
    Screen::SetSize(720, 1560);
    engine.RunFrames(60);
    EXPECT_EQ(area.LocalScale(), Vector3(1.0f));
    // The scale is 0.5625 / 0.4615 = 1.21875. A rectangle enlarged that much must itself be
    // shorter than the panel to cover the same height, hence the negative delta below.
    EXPECT_NEAR(fixed.LocalScale().x, 0.5625f / (720.0f / 1560.0f), 1e-4f);
    EXPECT_LT(fixed.SizeDelta().y, 0.0f);
}

TEST_F(ScreenFittingTest, AspectFitterScaleKeepsTheRatioThroughTheScale) {
    // Every case starts from the scale 0.7, 0.8, 0.9, so an axis that a mode must leave alone is
    // easy to see, and z is untouched in all of them. With width in control, y becomes 100 / 2 /
    // 100 = 0.5; with height in control, x becomes 100 * 2 / 100 = 2. A zero aspect or zero width
    // has to give 0 and not infinity.
    struct Case {
        AspectMode mode;
        float aspect;
        Vector2 size;
        Vector3 expected;
    } cases[] = {
        {AspectMode::None, 2.0f, {100, 50}, {0.7f, 0.8f, 0.9f}},
        {AspectMode::WidthControlsHeight, 2.0f, {100, 100}, {0.7f, 0.5f, 0.9f}},
        {AspectMode::WidthControlsHeight, 0.0f, {100, 100}, {0.7f, 0.0f, 0.9f}},
        {AspectMode::HeightControlsWidth, 2.0f, {100, 100}, {2.0f, 0.8f, 0.9f}},
        {AspectMode::HeightControlsWidth, 2.0f, {0, 100}, {0.0f, 0.8f, 0.9f}},
        // Parent 400 x 300; w = 200, sx = 2, e = 3, f = 2.
        {AspectMode::FitInParent, 2.0f, {100, 100}, {4.0f, 2.0f, 0.9f}},
        {AspectMode::EnvelopeParent, 2.0f, {100, 100}, {6.0f, 3.0f, 0.9f}},
    };
    GameObject& parent = engine.CreateObjectWith<RectTransform>("Parent");
    Rect(parent).SetSizeDelta({400, 300});
    for (const Case& c : cases) {
        GameObject& go = engine.CreateObjectWith<RectTransform>("Fitted", &parent.GetTransform());
        Rect(go).SetSizeDelta(c.size);
        go.GetTransform().SetLocalScale({0.7f, 0.8f, 0.9f});
        AspectFitterScale& fitter = go.AddComponent<AspectFitterScale>();
        fitter.aspect_mode = c.mode;
        fitter.aspect = c.aspect;
        // Applies the settings at once, so the scale can be read without stepping a frame.
        fitter.RequestUpdate();
        const Vector3 s = go.GetTransform().LocalScale();
        EXPECT_NEAR(s.x, c.expected.x, 1e-5f) << static_cast<int>(c.mode);
        EXPECT_NEAR(s.y, c.expected.y, 1e-5f) << static_cast<int>(c.mode);
        EXPECT_NEAR(s.z, c.expected.z, 1e-5f) << static_cast<int>(c.mode);
        engine.Destroy(go);
    }
    // Without a rectangle, or fitting in a parent that is no rectangle, nothing happens.
    GameObject& plain = engine.CreateObject("Plain");
    AspectFitterScale& onPlain = plain.AddComponent<AspectFitterScale>();
    onPlain.aspect_mode = AspectMode::FitInParent;
    onPlain.RequestUpdate();
    // Has a rectangle of its own, but its parent carries a plain transform and so has no size to
    // fit.
    GameObject& orphan = engine.CreateObjectWith<RectTransform>("Orphan", &plain.GetTransform());
    orphan.AddComponent<AspectFitterScale>().aspect_mode = AspectMode::EnvelopeParent;
    engine.Step();
    EXPECT_EQ(orphan.GetTransform().LocalScale(), Vector3(1.0f));
}

TEST_F(ScreenFittingTest, LayoutElementControllerActsOnlyWhenTheRectangleSizeChanges) {
    GameObject& go = engine.CreateObjectWith<RectTransform>("Cell");
    Rect(go).SetSizeDelta({200, 100});
    LayoutElement& layout = go.AddComponent<LayoutElement>();
    AspectLayoutElementController& controller = go.AddComponent<AspectLayoutElementController>();
    controller.aspect_mode = AspectLayoutElementController::AspectMode::HeightControlsWidth;
    controller.aspect = 1.5f;
    engine.Step();
    // The height of 100 times the aspect 1.5 gives a minimum width of 150.
    EXPECT_FLOAT_EQ(layout.MinWidth(), 150.0f);

    controller.aspect = 3.0f;
    controller.aspect_mode = AspectLayoutElementController::AspectMode::WidthControlsHeight;
    engine.Step();
    controller.RequestUpdate();
    EXPECT_FLOAT_EQ(layout.MinWidth(), 150.0f) << "same size: the new settings wait";
    // Still -1, the value from before any write, because the new mode has not acted.
    EXPECT_FLOAT_EQ(layout.MinHeight(), -1.0f);

    // The width goes from 200 to 300, which lets the waiting settings through: 300 / 3 = 100.
    Rect(go).SetSizeDelta({300, 100});
    controller.RequestUpdate();
    EXPECT_FLOAT_EQ(layout.MinHeight(), 100.0f);
    controller.aspect = 0.0f;
    // The size has to change again, or the zero aspect would be ignored like the settings above
    // and the result would still be 100.
    Rect(go).SetSizeDelta({310, 100});
    controller.RequestUpdate();
    EXPECT_FLOAT_EQ(layout.MinHeight(), 0.0f);
}

TEST_F(ScreenFittingTest, ReverseScalerPushesAlongTheLineOfSightKeepingTheSizeOnScreen) {
    GameObject& cameraObject = engine.CreateObject("Camera");
    // The scaler is handed no camera, so it depends on one being marked as main.
    cameraObject.AddComponent<Camera>().SetMain(true);
    GameObject& anchor = engine.CreateObject("Anchor");
    anchor.GetTransform().SetPosition({0, 3, 4});  // 5 from the camera
    GameObject& shown = engine.CreateObject("Shown");
    shown.GetTransform().SetLocalScale({2, 2, 2});
    Lib::PerspectiveReverseScaler& scaler = anchor.AddComponent<Lib::PerspectiveReverseScaler>();
    scaler.controlTransform = MakeRef(&shown.GetTransform());
    engine.Step();
    // With no offset the controlled object sits on the anchor and keeps its own scale.
    EXPECT_NEAR(glm::length(shown.GetTransform().Position() - Vector3(0, 3, 4)), 0.0f, 1e-5f);
    EXPECT_NEAR(shown.GetTransform().LocalScale().x, 2.0f, 1e-5f);

    // The distance grows from 5 to 5 + 5 = 10, so the position along the same line doubles to 0,
    // 6, 8. The scale doubles with it, from 2 to 4, which keeps the apparent size.
    scaler.offsetZ = 5.0f;
    engine.Step();
    EXPECT_NEAR(glm::length(shown.GetTransform().Position() - Vector3(0, 6, 8)), 0.0f, 1e-4f);
    EXPECT_NEAR(shown.GetTransform().LocalScale().x, 4.0f, 1e-4f);

    // At the camera there is no line of sight: nothing moves.
    anchor.GetTransform().SetPosition({0, 0, 0});
    // A direction of length zero cannot be normalised and would turn the position into NaN, hence
    // the check for a finite value as well as for the old scale.
    engine.Step();
    EXPECT_NEAR(shown.GetTransform().LocalScale().x, 4.0f, 1e-4f);
    EXPECT_TRUE(std::isfinite(shown.GetTransform().Position().x));
}

}  // namespace
