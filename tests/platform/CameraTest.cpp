// Camera conversions between the world and the screen, both projections.

#include <gtest/gtest.h>

#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/screen/Screen.h"

namespace {

using namespace platform;

// Runs each test twice, the parameter choosing between perspective (false) and orthographic
// (true).
class CameraFixture : public ::testing::TestWithParam<bool> {
protected:
    CameraFixture() {
        // The expected pixels below rest on this size: its centre is (360, 640). It is set for
        // each test because the screen is shared state.
        Screen::SetSize(720, 1280);
        GameObject& go = engine.CreateObject("Camera");
        go.GetTransform().SetPosition({1.0f, 8.0f, -6.0f});
        // Turned about all three axes, so that a swapped axis or a wrong order of rotations cannot
        // cancel out.
        go.GetTransform().SetLocalEulerAngles({40.0f, 15.0f, 5.0f});
        camera = &go.AddComponent<Camera>();
        camera->SetOrthographic(GetParam());
        camera->SetFieldOfView(50.0f);
        camera->SetOrthographicSize(6.0f);
    }
    Engine engine;
    Camera* camera;
};

TEST_P(CameraFixture, ScreenAndWorldRoundTrip) {
    const Vector3 points[] = {{0, 0, 0}, {2.5f, -1.0f, 3.0f}, {-4.0f, 2.0f, 10.0f}};
    for (const Vector3& p : points) {
        Vector3 s = camera->WorldToScreenPoint(p);
        Vector3 back = camera->ScreenToWorldPoint(s);
        EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f) << p.x << "," << p.y << "," << p.z;
    }
    // Two opposite corners and a point inside, each at its own depth. Here the trip starts on the
    // screen, so the depth must survive it as well as the pixel.
    const Vector3 screens[] = {{0, 0, 5}, {720, 1280, 20}, {123, 456, 0.5f}};
    for (const Vector3& s : screens) {
        Vector3 w = camera->ScreenToWorldPoint(s);
        Vector3 again = camera->WorldToScreenPoint(w);
        EXPECT_NEAR(again.x, s.x, 1e-2f);
        EXPECT_NEAR(again.y, s.y, 1e-2f);
        EXPECT_NEAR(again.z, s.z, 1e-3f) << "the third component is the depth";
    }
}

TEST_P(CameraFixture, TheScreenCentreLooksAlongForwardAndRaysPassTheirPoint) {
    const Transform& t = camera->GetTransform();
    // A point straight ahead lands on the centre pixel in both projections, and its third
    // component is the distance along forward, 7.
    Vector3 ahead = t.Position() + t.Forward() * 7.0f;
    Vector3 s = camera->WorldToScreenPoint(ahead);
    EXPECT_NEAR(s.x, 360.0f, 1e-2f);
    EXPECT_NEAR(s.y, 640.0f, 1e-2f);
    EXPECT_NEAR(s.z, 7.0f, 1e-4f);

    Ray ray = camera->ScreenPointToRay({100.0f, 1000.0f});
    // The same pixel at depth 12 must lie on the ray. In perspective the direction changes with
    // the pixel; in orthographic the origin does, so the direction is measured from the ray's own
    // origin.
    Vector3 target = camera->ScreenToWorldPoint({100.0f, 1000.0f, 12.0f});
    Vector3 toTarget = glm::normalize(target - ray.origin);
    // For two unit vectors a dot product of 1 means the same direction; a point behind the origin
    // would give -1.
    EXPECT_NEAR(glm::dot(toTarget, ray.direction), 1.0f, 1e-5f);
    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
}

TEST_P(CameraFixture, TopOfTheScreenIsUpAndAspectFollowsTheScreenUnlessSet) {
    Vector3 low = camera->ScreenToWorldPoint({360, 0, 10});
    Vector3 high = camera->ScreenToWorldPoint({360, 1280, 10});
    EXPECT_GT(glm::dot(high - low, camera->GetTransform().Up()), 0.0f) << "screen y grows upwards";
    EXPECT_NEAR(camera->Aspect(), 0.5625f, 1e-6f);
    // The camera follows the new size without being told, until an aspect is set by hand.
    Screen::SetSize(1280, 720);
    EXPECT_NEAR(camera->Aspect(), 1280.0f / 720.0f, 1e-5f);
    camera->SetAspect(2.0f);
    EXPECT_FLOAT_EQ(camera->Aspect(), 2.0f);
    // Puts the shared size back for the tests that run after this one.
    Screen::SetSize(720, 1280);
}

INSTANTIATE_TEST_SUITE_P(Projections, CameraFixture, ::testing::Values(false, true),
                         [](const auto& test) { return test.param ? "Orthographic" : "Perspective"; });

TEST(CameraMainTest, TheMarkedCameraIsMainAndDisabledCamerasAreNot) {
    Engine engine;
    EXPECT_EQ(Camera::Main(), nullptr);
    Camera& first = engine.CreateObject("A").AddComponent<Camera>();
    Camera& marked = engine.CreateObject("B").AddComponent<Camera>();
    // With no camera marked, the first one serves as main.
    EXPECT_EQ(Camera::Main(), &first);
    marked.SetMain(true);
    EXPECT_EQ(Camera::Main(), &marked);
    // The mark does not help an inactive camera: the choice falls back to the other one.
    marked.GetGameObject().SetActive(false);
    EXPECT_EQ(Camera::Main(), &first);
    // Checked without running a frame: a destroyed camera must drop out at once, and the marked
    // one is still inactive, so none is left.
    engine.Destroy(first.GetGameObject());
    EXPECT_EQ(Camera::Main(), nullptr);
}

}  // namespace

// Joins the suite instantiated above, so it also runs for both projections.
TEST_P(CameraFixture, TheProjectionDrawsWhereTheScreenPointsSayWithOrWithoutALensShift) {
    const Vector3 points[] = {{0, 0, 0}, {2.5f, -1.0f, 3.0f}, {-4.0f, 2.0f, 10.0f}};
    for (const Vector2& shift : {Vector2(0.0f), Vector2(0.2f, -0.35f), Vector2(-0.5f, 0.1f)}) {
        SCOPED_TRACE(testing::Message() << "shift " << shift.x << ", " << shift.y);
        camera->SetLensShift(shift);
        // Two paths must agree: the matrices used for drawing and the camera's own point
        // conversion. Dividing by w gives -1 to 1, which the checks map to 0 to 1, so 0.2 becomes
        // 0.6.
        const Matrix4x4 drawn = camera->ProjectionMatrix() * camera->ViewMatrix();
        for (const Vector3& p : points) {
            const Vector4 clip = drawn * Vector4(p, 1.0f);
            const Vector3 viewport = camera->WorldToViewportPoint(p);
            EXPECT_NEAR((clip.x / clip.w + 1.0f) * 0.5f, viewport.x, 1e-4f);
            EXPECT_NEAR((clip.y / clip.w + 1.0f) * 0.5f, viewport.y, 1e-4f);
            const Vector3 back = camera->ScreenToWorldPoint(camera->WorldToScreenPoint(p));
            EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f);
        }
        const Transform& t = camera->GetTransform();
        // A shift of 1 is half a screen: with (0.2, -0.35) the centre moves to x = 360 * 1.2 = 432
        // and y = 640 * 0.65 = 416.
        const Vector3 centre = camera->WorldToScreenPoint(t.Position() + t.Forward() * 7.0f);
        EXPECT_NEAR(centre.x, 360.0f * (1.0f + shift.x), 1e-2f) << "the view's centre moves by the shift";
        EXPECT_NEAR(centre.y, 640.0f * (1.0f + shift.y), 1e-2f);
    }
}
