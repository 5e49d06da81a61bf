/*
 * Checks three billboard components against a real engine and main camera: two copy the camera's
 * rotation, at different points of the frame, and one turns its object about its own up axis only.
 * The fixture starts with a tilted parent and child, so a component that confused local and world
 * rotation would show up. Tests that need an upright object first reset the parent and the local
 * rotation. Each then sets the camera, steps the engine and compares world-space axes or
 * rotations.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "foundation/billboard/Billboard.h"
#include "foundation/billboard/BillboardFacing.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "support/MathExpect.h"

using namespace platform;
using testing_support::ExpectNear;

namespace {

// A quaternion and its negation describe the same rotation, so the components cannot be compared
// one by one. For unit quaternions the dot product is 1 or -1 exactly when the rotations match,
// hence the absolute value.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-5f);
}

// Turns the camera during Update, after the components created before it have had theirs.
struct CameraTurner : Component {
    Transform* camera = nullptr;
    Quaternion to = IdentityQuaternion();
    void Update() override { camera->SetRotation(to); }
};

// A parent turned about two axes, a child below it, and (unless a test removes it) a main camera.
class BillboardTest : public ::testing::Test {
protected:
    // The initialisers run in member declaration order: the engine must exist before the objects,
    // and the parent before the child that is attached to it.
    BillboardTest()
        : parent(engine.CreateObject("parent").GetTransform()),
          object(engine.CreateObject("object", &parent)),
          cameraObject(engine.CreateObject("camera")) {
        parent.SetRotation(Euler(20, 70, 0));
        object.GetTransform().SetLocalRotation(Euler(0, 15, 40));
        cameraObject.AddComponent<Camera>().SetMain(true);
        cameraObject.GetTransform().SetPosition({0, 5, -10});
    }
    Transform& Target() { return object.GetTransform(); }

    Engine engine;
    Transform& parent;
    GameObject& object;
    GameObject& cameraObject;
};

}  // namespace

TEST_F(BillboardTest, WithoutACameraNothingTurns) {
    engine.Destroy(cameraObject);
    object.AddComponent<Billboard>();
    object.AddComponent<BillboardLateUpdate>();
    object.AddComponent<BillboardAxissY>();
    const Quaternion before = Target().Rotation();
    engine.RunFrames(2);
    // Exact equality rather than a tolerance, because with no main camera the rotation should not
    // be written at all.
    EXPECT_EQ(Target().Rotation(), before);
}

TEST_F(BillboardTest, CopiesTheCameraRotationEveryFrameOrAfterIt) {
    const Quaternion first = Euler(30, -40, 10);
    const Quaternion second = Euler(-10, 120, 0);
    cameraObject.GetTransform().SetRotation(first);
    GameObject& late = engine.CreateObject("late", &parent);
    object.AddComponent<Billboard>();
    late.AddComponent<BillboardLateUpdate>();
    // Must be created after the Billboard so that its Update comes later in the same frame.
    // Created earlier, it would turn the camera first and both components would show the second
    // rotation.
    CameraTurner& turner = engine.CreateObject("turner").AddComponent<CameraTurner>();
    turner.camera = &cameraObject.GetTransform();
    turner.to = second;
    engine.Step();
    // The every-frame one ran before the camera turned, the after-frame one after.
    ExpectSameRotation(Target().Rotation(), first);
    ExpectSameRotation(late.GetTransform().Rotation(), second);
    engine.Step();
    // The every-frame component catches up one frame late, which is the difference between the two
    // variants.
    ExpectSameRotation(Target().Rotation(), second);
}

TEST_F(BillboardTest, AxisYTurnsAnUprightObjectToFaceTheViewingPlane) {
    parent.SetRotation(IdentityQuaternion());
    object.AddComponent<BillboardAxissY>();
    const Vector3 cameraAngles[] = {{0, 0, 0}, {30, 45, 0}, {-20, 200, 15}, {10, -90, 0}, {60, 300, -30}};
    for (const Vector3& angles : cameraAngles) {
        // Each camera angle starts from the same 15 degree turn, not from the result of the
        // previous one.
        Target().SetLocalRotation(Euler(0, 15, 0));
        cameraObject.GetTransform().SetRotation(Euler(angles));
        engine.Step();
        const Vector3 toViewer = -cameraObject.GetTransform().Forward();
        // Dropping y leaves a vector shorter than 1, so it is normalised again. This needs a
        // camera that does not look straight up or down, which holds for the listed angles.
        const Vector3 flat = glm::normalize(Vector3(toViewer.x, 0, toViewer.z));
        ExpectNear(Target().Up(), {0, 1, 0}, 1e-5f);  // never tilted
        ExpectNear(Target().Forward(), flat, 1e-4f);
        // Once aligned it stays.
        const Quaternion aligned = Target().Rotation();
        // A second frame with an unmoved camera would expose a turn that is added again every
        // frame instead of shrinking to zero.
        engine.Step();
        ExpectSameRotation(Target().Rotation(), aligned);
    }
}

TEST_F(BillboardTest, AxisYTurnsATiltedObjectAboutItsOwnUpAxis) {
    object.AddComponent<BillboardAxissY>();
    cameraObject.GetTransform().SetRotation(Euler(25, 60, 0));
    const Vector3 up = Target().Up();
    engine.Step();
    ExpectNear(Target().Up(), up, 1e-5f);
    // The forward axis points along the reverse camera forward, as seen in the object's own plane.
    const Vector3 toViewer = -cameraObject.GetTransform().Forward();
    // Subtracting the part along the up axis leaves the part the object can reach by turning about
    // that axis alone.
    const Vector3 inPlane = glm::normalize(toViewer - glm::dot(toViewer, up) * up);
    ExpectNear(Target().Forward(), inPlane, 1e-4f);
}

TEST_F(BillboardTest, AxisYLeavesTheRotationWhenTheCameraLooksAlongTheUpAxis) {
    parent.SetRotation(IdentityQuaternion());
    Target().SetLocalRotation(Euler(0, 15, 0));
    object.AddComponent<BillboardAxissY>();
    const Quaternion before = Target().Rotation();
    // Looking straight down or up leaves nothing of the view direction in the object's turning
    // plane, so there is no heading to turn to, and normalising a zero vector would give NaN.
    for (float pitch : {90.0f, -90.0f}) {
        cameraObject.GetTransform().SetRotation(Euler(pitch, 0, 0));
        engine.Step();
        ExpectSameRotation(Target().Rotation(), before);
    }
    // Just inside the threshold: still no turn.
    BillboardFacing::TurnAboutUpAxis(Target(), Target().Rotation() * Vector3(0.0007f, 1, 0.0007f));
    // The direction was given in the object's own axes and rotated into world space. Its sideways
    // part is sqrt(0.0007² + 0.0007²), about 0.00099 long, so it is small but not zero.
    ExpectSameRotation(Target().Rotation(), before);
}
