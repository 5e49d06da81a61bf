// Draws small scenes offscreen (EGL surfaceless on Mesa) and checks pixels of known objects.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/gl/OffscreenView.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"
#include "platform/screen/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

namespace {

using namespace platform;

// Byte channels widened to int, so that comparisons work on, and failures print, plain numbers
// from 0 to 255.
struct Rgba {
    int r, g, b, a;
};

// Gives each test its own engine and offscreen view, plus helpers for a camera and boxes. A test
// builds its scene, calls Step, then Render, then ReadPixels, and looks at single pixels.
class OffscreenFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 180;
    static constexpr int kHeight = 320;

    // Skipping in SetUp keeps the test body from running, so the bodies use view without a null
    // check.
    void SetUp() override {
        std::string why;
        view = OffscreenView::Create(kWidth, kHeight, &why);
        if (!view)
            GTEST_SKIP() << "no OpenGL 3.3 context can be made here: " << why;
    }
    // Also runs after a skip, when view is already null and the reset does nothing. The screen
    // size is static and outlasts the fixture, so it is set to a fixed value for the tests that
    // follow.
    void TearDown() override {
        view.reset();
        Screen::SetSize(720, 1280);
    }

    // Placed ten units back on the z axis, looking along +z at the origin. Being the main camera,
    // it is also what Camera::Main() gives the tests that keep no reference.
    Camera& AddCamera(const Color& background) {
        GameObject& go = engine.CreateObject("Camera");
        go.GetTransform().SetPosition({0, 0, -10});
        Camera& cam = go.AddComponent<Camera>();
        cam.SetMain(true);
        cam.SetBackgroundColor(background);
        return cam;
    }

    // The box measures two units before scaling, so at z 0 its face towards the camera lies at z
    // -1.
    MeshRenderer& AddBox(const Vector3& position, const Color& color) {
        GameObject& go = engine.CreateObject("Box");
        go.GetTransform().SetPosition(position);
        MeshRenderer& mr = go.AddComponent<MeshRenderer>();
        mr.SetMesh(Primitives::Box(Vector3(2.0f)));
        mr.SetColor(color);
        return mr;
    }

    // Pixels are four bytes each, row after row, with row 0 at the bottom of the picture. For (2,
    // 2) the offset is (2 * 180 + 2) * 4 = 1448. There is no range check: x must stay below kWidth
    // and y below kHeight.
    Rgba At(const std::vector<std::uint8_t>& px, int x, int y) const {
        const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * kWidth + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    Engine engine;
    // Declared after the engine, so it is destroyed first even without the reset in TearDown.
    std::unique_ptr<OffscreenView> view;
};

TEST_F(OffscreenFixture, UnlitBoxShowsItsColourOverTheBackground) {
    AddCamera({0.0f, 0.0f, 1.0f, 1.0f});
    // The scene has no Light, and the box then shows its plain colour. With a light present, even
    // one of intensity 0, white drops to the ambient 0.45, as a later test shows.
    AddBox({0, 0, 0}, {1.0f, 0.0f, 0.0f, 1.0f});
    engine.Step();
    FrameStats stats = view->Render(engine);
    auto px = view->ReadPixels();
    Rgba centre = At(px, kWidth / 2, kHeight / 2);
    Rgba corner = At(px, 2, 2);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.b, 40);
    EXPECT_LT(corner.r, 40);
    EXPECT_GT(corner.b, 200);
    EXPECT_EQ(stats.meshInstances, 1);
}

TEST_F(OffscreenFixture, ScreenPointOfAnObjectIsWhereItIsDrawn) {
    Camera& cam = AddCamera(Color::Black());
    // Off centre by different amounts in x and y, so a flipped or swapped axis would put the box
    // somewhere else.
    const Vector3 where{2.5f, -3.0f, 4.0f};
    // Shrunk to a fifth, so that only a precise projection hits it.
    AddBox(where, Color::White()).GetTransform().SetLocalScale(Vector3(0.2f));
    engine.Step();
    view->Render(engine);
    auto px = view->ReadPixels();
    Vector3 s = cam.WorldToScreenPoint(where);
    Rgba hit = At(px, static_cast<int>(s.x), static_cast<int>(s.y));
    EXPECT_GT(hit.r, 200) << "drawn away from " << s.x << "," << s.y;
    // The pixel mirrored left to right must stay black, which rules out a box so large that it
    // would be hit anyway. A hit at x 120 would be mirrored to 179 - 120 = 59.
    EXPECT_LT(At(px, kWidth - 1 - static_cast<int>(s.x), static_cast<int>(s.y)).r, 20);
}

TEST_F(OffscreenFixture, LightShadesFacesAndAlphaBlends) {
    AddCamera(Color::Black());
    GameObject& sun = engine.CreateObject("Sun");
    sun.GetTransform().SetLocalEulerAngles({0, 0, 0});  // shines along +z, onto the faces seen
    sun.AddComponent<Light>().SetIntensity(0.5f);
    AddBox({-1.2f, 0, 0}, {1.0f, 1.0f, 1.0f, 1.0f});
    AddBox({1.2f, 0, 0}, {1.0f, 1.0f, 1.0f, 0.5f});
    engine.Step();
    view->Render(engine);
    auto px = view->ReadPixels();
    // The point is on the front face, at z -1, and not in the box's centre: perspective would put
    // a deeper point on a slightly different pixel.
    Vector3 left = Camera::Main()->WorldToScreenPoint({-1.2f, 0, -1});
    Vector3 right = Camera::Main()->WorldToScreenPoint({1.2f, 0, -1});
    Rgba opaque = At(px, static_cast<int>(left.x), static_cast<int>(left.y));
    Rgba half = At(px, static_cast<int>(right.x), static_cast<int>(right.y));
    // Front faces get ambient 0.45 plus diffuse 0.5: about 0.95 of white; the half-alpha box half that.
    EXPECT_NEAR(opaque.r, 242, 12);
    // 0.95 of 255 is about 242, and alpha 0.5 over the black background leaves half of it, 121.
    EXPECT_NEAR(half.r, 121, 12);
}

TEST_F(OffscreenFixture, ALightLeavesTheLayersOutsideItsMaskToTheAmbientLightAlone) {
    AddCamera(Color::Black());
    GameObject& sun = engine.CreateObject("Sun");
    Light& light = sun.AddComponent<Light>();
    constexpr int kLitLayer = 9;
    // The mask has one bit per layer: 1u << 9 is 512, so only layer 9 is lit. The second box keeps
    // its default layer, outside the mask.
    light.SetCullingMask(1u << kLitLayer);
    AddBox({-1.2f, 0, 0}, {1.0f, 1.0f, 1.0f, 1.0f}).GetGameObject().SetLayer(kLitLayer);
    AddBox({1.2f, 0, 0}, {1.0f, 1.0f, 1.0f, 1.0f});
    engine.Step();
    // The lit box should read about 115, 179 and 242 in turn. The scene is stepped once only, so a
    // new intensity has to take effect in Render itself.
    for (float intensity : {0.0f, 0.25f, 0.5f}) {
        SCOPED_TRACE(intensity);
        light.SetIntensity(intensity);
        view->Render(engine);
        auto px = view->ReadPixels();
        const Vector3 lit = Camera::Main()->WorldToScreenPoint({-1.2f, 0, -1});
        const Vector3 other = Camera::Main()->WorldToScreenPoint({1.2f, 0, -1});
        // Ambient 0.45 of white, plus the light's diffuse on its own layer.
        EXPECT_NEAR(At(px, static_cast<int>(lit.x), static_cast<int>(lit.y)).r, (0.45f + intensity) * 255.0f,
                    12.0f);
        // Expects about 115 at each intensity, within a tight 3 levels: even the 0.25 light
        // leaking over would add some 64.
        EXPECT_NEAR(At(px, static_cast<int>(other.x), static_cast<int>(other.y)).r, 0.45f * 255.0f, 3.0f);
    }
}

TEST_F(OffscreenFixture, ABoxCastsAShadowOnTheFloorUnlessItsShadowsAreOff) {
    Camera& cam = AddCamera(Color::Black());
    cam.GetTransform().SetPosition({0, 10, 0});
    cam.GetTransform().SetLocalEulerAngles({90, 0, 0});  // looking straight down
    GameObject& sun = engine.CreateObject("Sun");
    sun.GetTransform().SetLocalEulerAngles({90, 0, 0});
    sun.AddComponent<Light>().SetShadowStrength(1.0f);
    MeshRenderer& floor = AddBox({0, -1, 0}, {0.5f, 0.5f, 0.5f, 1.0f});
    floor.GetTransform().SetLocalScale({4, 0.1f, 4});
    MeshRenderer& caster = AddBox({-2, 1, 0}, {1.0f, 0.0f, 0.0f, 1.0f});
    caster.GetTransform().SetLocalScale(Vector3(0.5f));
    engine.Step();
    // Renders anew on each call, because the light and the caster change between the calls, then
    // reads the red value where the given floor point is drawn.
    auto floorPixel = [&](float x, float z) {
        view->Render(engine);
        auto px = view->ReadPixels();
        Vector3 s = cam.WorldToScreenPoint({x, -0.8f, z});
        return At(px, static_cast<int>(s.x), static_cast<int>(s.y)).r;
    };
    // Beside the caster's own square: the shadow lies straight below, the box covers it from above,
    // so look next to it with the light tilted a little.
    sun.GetTransform().SetLocalEulerAngles({70, 0, 0});
    int lit = floorPixel(2.0f, 0.0f);
    // At 70 degrees the light moves about 0.36 along z for each unit it falls. The caster's top
    // edge at y 1.5, z 0.5 drops some 2.4 units to the floor, so its shadow reaches about z 1.37.
    // That covers z 1.1, which the box itself does not hide from the camera.
    int shadowed = floorPixel(-2.0f, 1.1f);
    EXPECT_GT(lit, shadowed + 40) << "lit " << lit << " shadowed " << shadowed;
    caster.SetCastShadows(false);
    // The same floor point must return to the lit value, which shows that the darkness came from
    // the shadow and not from the box covering it.
    EXPECT_NEAR(floorPixel(-2.0f, 1.1f), lit, 6);
}

TEST_F(OffscreenFixture, OverlayImageAndTextLabelsInLatinAndJapanese) {
    if (!TextRasterizer::Available())
        GTEST_SKIP() << "no font files on this machine";
    AddCamera(Color::Black());
    GameObject& canvasObject = engine.CreateObjectWith<RectTransform>("Canvas");
    canvasObject.AddComponent<Canvas>();
    // The reference resolution equals the view's size, so one canvas unit is one pixel and the
    // sizes below can be read as pixel rows.
    canvasObject.AddComponent<CanvasScaler>().SetReferenceResolution({180, 320});

    GameObject& panel = engine.CreateObjectWith<RectTransform>("Panel", &canvasObject.GetTransform());
    // The cast holds because the object was created with a RectTransform as its transform.
    auto& panelRect = static_cast<RectTransform&>(panel.GetTransform());
    // Anchored across the bottom edge with the pivot at its foot, the panel fills rows 0 to 39.
    // Row 20 is therefore green and row 60 is not.
    panelRect.SetAnchors({0, 0}, {1, 0});
    panelRect.SetPivot({0.5f, 0});
    panelRect.SetSizeDelta({0, 40});
    panel.AddComponent<Image>().SetColor({0, 1, 0, 1});

    auto addLabel = [&](const char* name, const std::string& text, float y) -> TextLabel& {
        GameObject& go = engine.CreateObjectWith<RectTransform>(name, &canvasObject.GetTransform());
        auto& rt = static_cast<RectTransform&>(go.GetTransform());
        // Stretched along the top edge and hung from it: with y -10 and height 60, a label covers
        // rows 250 to 309; with y -100, rows 160 to 219. The counts below use these same bands.
        rt.SetAnchors({0, 1}, {1, 1});
        rt.SetPivot({0.5f, 1});
        rt.SetSizeDelta({0, 60});
        rt.SetAnchoredPosition({0, y});
        TextLabel& label = go.AddComponent<TextLabel>();
        label.SetText(text);
        label.SetFontSize(40);
        return label;
    };
    addLabel("Latin", "Hello", -10);
    TextLabel& japanese = addLabel("Japanese", "コイン", -100);
    EXPECT_EQ(TextRasterizer::FaceFor("Hello"), "DejaVu Sans");
    EXPECT_NE(TextRasterizer::FaceFor(japanese.Text()), "DejaVu Sans");

    engine.Step();
    view->Render(engine);
    auto px = view->ReadPixels();
    EXPECT_GT(At(px, kWidth / 2, 20).g, 200) << "the green panel along the bottom";
    EXPECT_LT(At(px, kWidth / 2, 60).g, 20);
    // Counts pixels with strong red in rows y0 up to but not including y1. The text is white,
    // while the panel's pure green has no red and would not count.
    auto whiteInRows = [&](int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < kWidth; ++x)
                n += At(px, x, y).r > 128 ? 1 : 0;
        return n;
    };
    int latin = whiteInRows(kHeight - 70, kHeight - 10);
    int kana = whiteInRows(kHeight - 160, kHeight - 100);
    EXPECT_GT(latin, 150) << "Latin glyphs visible";
    EXPECT_GT(kana, 150) << "kana glyphs visible";
    // When set, the variable names the folder that receives the picture for a look by eye. The
    // result of saving is not checked, so it cannot fail the test.
    const char* keep = std::getenv("PUSHEL_KEEP_SCREENSHOTS");
    if (keep != nullptr)
        view->SaveScreenshot(std::string(keep) + "/labels.png");
}

// Closed meshes are drawn with their back faces culled; an open copy of the same mesh is not. Both
// must give the same picture, also under a mirroring scale (which turns the winding), seen from
// several sides, lit and shadowed.
TEST_F(OffscreenFixture, ClosedMeshesLookTheSameWithTheirBackFacesCulled) {
    // Works on a copy of the mesh, so the closed original stays as it is for the other rendering.
    auto openCopy = [](const MeshPtr& closed) {
        auto open = std::make_shared<Mesh>(*closed);
        // A dangling zero-area triangle: nothing more is drawn, but the mesh is no longer closed.
        const auto n = static_cast<std::uint32_t>(open->vertices.size());
        // Positions, normals and texture coordinates grow together to keep their indices matched.
        // The count n was taken before, so a mesh of 24 vertices gets the triangle 24, 25, 26.
        for (int i = 0; i < 3; ++i) {
            open->vertices.push_back(Vector3(0.0f));
            open->normals.push_back({0.0f, 1.0f, 0.0f});
            open->uv.push_back(Vector2(0.0f));
        }
        open->triangles.insert(open->triangles.end(), {n, n + 1, n + 2});
        return open;
    };
    struct Case {
        const char* name;
        MeshPtr mesh;
        Vector3 euler;
        Vector3 scale;
    };
    const Case cases[] = {
        {"box", Primitives::Box({1.5f, 1.0f, 2.0f}), {30, 40, 10}, {1, 1, 1}},
        {"box mirrored", Primitives::Box({1.5f, 1.0f, 2.0f}), {30, 40, 10}, {-1, 1, 1}},
        {"coin", Primitives::Cylinder(1.2f, 0.3f, 12), {60, 0, 20}, {1, 1, 1}},
        {"coin from below", Primitives::Cylinder(1.2f, 0.3f, 12), {-70, 30, 0}, {1, 1, 1}},
        {"coin mirrored", Primitives::Cylinder(1.2f, 0.3f, 12), {60, 0, 20}, {1, -1, 1}},
        {"sphere", Primitives::Sphere(1.0f, 12, 8), {0, 0, 0}, {1, 1.4f, 1}},
    };
    AddCamera(Color::Black());
    GameObject& sun = engine.CreateObject("Sun");
    sun.GetTransform().SetLocalEulerAngles({40, 20, 0});
    sun.AddComponent<Light>().SetIntensity(0.6f);
    // Lies below the shape to catch its shadow, so a difference in the shadow would show in the
    // comparison as well.
    MeshRenderer& floor = AddBox({0, -2.5f, 0}, Color::White());
    floor.GetTransform().SetLocalScale({4.0f, 0.1f, 4.0f});
    MeshRenderer& shape = AddBox({0, 0, 0}, {0.9f, 0.6f, 0.2f, 1.0f});
    for (const Case& c : cases) {
        shape.GetTransform().SetLocalEulerAngles(c.euler);
        shape.GetTransform().SetLocalScale(c.scale);
        shape.SetMesh(c.mesh);
        engine.Step();
        view->Render(engine);
        const auto culled = view->ReadPixels();
        // Only the mesh changes between the two pictures; transform, light and camera stay, so a
        // differing pixel comes from the mesh.
        shape.SetMesh(openCopy(c.mesh));
        engine.Step();
        view->Render(engine);
        const auto whole = view->ReadPixels();
        int differing = 0, covered = 0;
        // Goes pixel by pixel, four bytes at a time, and compares red, green and blue but not
        // alpha. The break counts a pixel once, however many channels differ by more than 2.
        for (std::size_t i = 0; i < whole.size(); i += 4) {
            covered += whole[i] > 10 ? 1 : 0;
            for (int k = 0; k < 3; ++k)
                if (std::abs(int(culled[i + k]) - int(whole[i + k])) > 2) {
                    ++differing;
                    break;
                }
        }
        // Guards against two equally blank pictures passing: at least 180 * 320 / 20 = 2880 pixels
        // must be exceeded by visible ones.
        EXPECT_GT(covered, kWidth * kHeight / 20) << c.name;
        EXPECT_EQ(differing, 0) << c.name;
    }
}

TEST_F(OffscreenFixture, ScreenshotIsAPngOfTheFrame) {
    AddCamera({1.0f, 1.0f, 0.0f, 1.0f});
    engine.Step();
    view->Render(engine);
    auto path = std::filesystem::temp_directory_path() / "pushel-screenshot-test.png";
    ASSERT_TRUE(view->SaveScreenshot(path.string()));
    auto image = Texture::Load(path.string());
    // Removed before the load is checked, so a failed load leaves no file behind either.
    std::filesystem::remove(path);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, kWidth);
    EXPECT_EQ(image->height, kHeight);
    // The frame is one flat colour, so any pixel would do and the row order of the image does not
    // matter. Channels of 1.0 and 0.0 map to exactly 255 and 0, and PNG keeps them unchanged.
    const std::uint8_t* p = image->Pixel(0, 0);
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 255);
    EXPECT_EQ(p[2], 0);
}

}  // namespace
