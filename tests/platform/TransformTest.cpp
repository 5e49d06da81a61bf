/*
 * Checks the rotation helpers first, then the transform tree that an Engine builds. The rotation
 * tests fix the angle convention with known directions, and the tree tests rely on it when they
 * turn a parent by 90 degrees about y. Each tree test makes its own Engine, creates objects
 * through it and works on references to their transforms, so those references are good for as long
 * as that engine lives. Results are compared with a tolerance, except where an exact identity,
 * pointer, count or visiting order is expected.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Engine.h"

using namespace platform;

namespace {
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
// Same rotation: q and -q count as equal.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    // For unit quaternions the dot product is the cosine of half the angle between the rotations,
    // so its size is 1 when they agree. A tolerance of 1e-5 lets through a difference of about
    // half a degree.
    EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-5f);
}
}  // namespace

TEST(EulerConvention, DegreesLeftHandedYUpAppliedZThenXThenY) {
    const Vector3 forward(0, 0, 1);
    ExpectNear(Euler(0, 90, 0) * forward, Vector3(1, 0, 0));   // turning right about y
    ExpectNear(Euler(90, 0, 0) * forward, Vector3(0, -1, 0));  // pitching down about x
    ExpectNear(Euler(0, 0, 90) * Vector3(1, 0, 0), Vector3(0, 1, 0));
    // The right-hand factor of a product acts first, so this turns 50 about z, then 30 about x,
    // then 40 about y.
    ExpectSameRotation(Euler(30, 40, 50), Euler(0, 40, 0) * Euler(30, 0, 0) * Euler(0, 0, 50));
    // Round trips through angles, each given in [0, 360).
    for (Vector3 e : {Vector3(10, 20, 30), Vector3(350, 5, 270), Vector3(89, 0, 0), Vector3(0, 180, 0)}) {
        Vector3 back = EulerAngles(Euler(e));
        // The rotations are compared, not the angles, because different angle triples can describe
        // one rotation.
        ExpectSameRotation(Euler(back), Euler(e));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
}

TEST(EulerConvention, BlendsAreNormalisedAndTakeTheShortWay) {
    Quaternion a = Euler(0, 10, 0);
    Quaternion b = -Euler(0, 30, 0);  // the same rotation as +q, on the far side of the sphere
    // Without flipping the sign of one end, the half-way point would be a turn of 200 degrees
    // instead of 20.
    ExpectSameRotation(Slerp(a, b, 0.5f), Euler(0, 20, 0));
    // At t = 0.5 a normalised Lerp meets Slerp exactly by symmetry. At other values the two differ
    // slightly, so the next check looks at the length alone.
    ExpectSameRotation(Lerp(a, b, 0.5f), Euler(0, 20, 0));
    EXPECT_NEAR(glm::length(Lerp(a, b, 0.3f)), 1.0f, 1e-6f);
    ExpectSameRotation(Slerp(a, b, 2.0f), b);  // t is clamped
}

TEST(TransformTree, WorldAndLocalPosesFollowTheParents) {
    Engine engine;
    Transform& parent = engine.CreateObject("parent").GetTransform();
    Transform& child = engine.CreateObject("child", &parent).GetTransform();
    parent.SetPosition({10, 0, 0});
    parent.SetRotation(Euler(0, 90, 0));
    parent.SetLocalScale({2, 2, 2});
    child.SetLocalPosition({0, 0, 1});

    // The local point (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and then moved by the
    // parent's 10.
    ExpectNear(child.Position(), Vector3(12, 0, 0));
    ExpectNear(child.LossyScale(), Vector3(2, 2, 2));
    ExpectNear(parent.InverseTransformPoint(Vector3(12, 0, 0)), Vector3(0, 0, 1));
    ExpectNear(Vector3(parent.LocalToWorldMatrix() * Vector4(0, 0, 1, 1)), Vector3(12, 0, 0));
    ExpectNear(Vector3(parent.WorldToLocalMatrix() * Vector4(12, 0, 0, 1)), Vector3(0, 0, 1));

    child.SetPosition({10, 4, 0});
    // The world offset from the parent is (0, 4, 0). Undoing the turn about y leaves it alone, and
    // undoing the scale of 2 halves it.
    ExpectNear(child.LocalPosition(), Vector3(0, 2, 0));
    child.SetRotation(IdentityQuaternion());
    ExpectSameRotation(child.LocalRotation(), Euler(0, -90, 0));
}

TEST(TransformTree, SetParentKeepsTheWorldPoseOrTheLocalPose) {
    Engine engine;
    Transform& a = engine.CreateObject("a").GetTransform();
    Transform& b = engine.CreateObject("b").GetTransform();
    Transform& moved = engine.CreateObject("moved").GetTransform();
    a.SetPosition({5, 0, 0});
    a.SetLocalScale({2, 1, 1});
    moved.SetPosition({1, 1, 1});

    moved.SetParent(&a);  // keeps the world pose
    ExpectNear(moved.Position(), Vector3(1, 1, 1));
    ExpectNear(moved.LossyScale(), Vector3(1, 1, 1));
    // In a's space x is (1 - 5) / 2 = -2, while y and z are unscaled.
    ExpectNear(moved.LocalPosition(), Vector3(-2, 1, 1));

    moved.SetParent(&b, false);  // keeps the local pose
    ExpectNear(moved.LocalPosition(), Vector3(-2, 1, 1));
    EXPECT_EQ(a.ChildCount(), 0);
    EXPECT_EQ(&b.GetChild(0), &moved);

    b.SetParent(&moved);  // under its own child: refused
    // Accepting this would close a loop of parents, and a walk up the tree would not end.
    EXPECT_EQ(b.Parent(), nullptr);
}

TEST(TransformTree, TheChangedFlagIsSetByEveryMoveOfItselfOrAParent) {
    Engine engine;
    Transform& parent = engine.CreateObject("parent").GetTransform();
    Transform& child = engine.CreateObject("child", &parent).GetTransform();
    // Both flags are cleared first, so that the checks below can't pass on a flag left set by
    // creation.
    for (auto* t : {&parent, &child})
        t->SetHasChanged(false);

    parent.SetLocalScale({1, 2, 1});
    EXPECT_TRUE(parent.HasChanged());
    // The child's own local values did not change, but its world pose did.
    EXPECT_TRUE(child.HasChanged());
    child.SetHasChanged(false);
    child.SetLocalRotation(Euler(0, 0, 5));
    EXPECT_TRUE(child.HasChanged());
}

TEST(TransformTree, ANearZeroRotationIsTakenAsTheIdentity) {
    Engine engine;
    Transform& t = engine.CreateObject("t").GetTransform();
    // A quaternion of length zero can't be normalised by dividing by its length, so it needs a
    // case of its own.
    t.SetLocalRotation(Quaternion(0, 0, 0, 0));
    EXPECT_EQ(t.LocalRotation(), IdentityQuaternion());
    // This one has length 2 and normalises to the identity exactly.
    t.SetLocalRotation(Quaternion(2, 0, 0, 0));
    EXPECT_EQ(t.LocalRotation(), IdentityQuaternion());
}

TEST(TransformTree, DescendantsAreVisitedDepthFirstEachBeforeItsChildren) {
    Engine engine;
    GameObject& root = engine.CreateObject("root");
    Transform* r = &root.GetTransform();
    GameObject& a = engine.CreateObject("a", r);
    engine.CreateObject("a1", &a.GetTransform());
    // An inactive object is still visited, as a2 in the expected list shows.
    engine.CreateObject("a2", &a.GetTransform()).SetActive(false);
    GameObject& b = engine.CreateObject("b", r);
    GameObject& b1 = engine.CreateObject("b1", &b.GetTransform());
    engine.CreateObject("b1x", &b1.GetTransform());
    GameObject& c = engine.CreateObject("c", r);
    engine.CreateObject("c1", &c.GetTransform());

    std::vector<std::string> names;
    r->VisitDescendants([&](Transform& t) {
        names.push_back(t.GetGameObject().Name());
        // Both callbacks change the root's list of children during the walk over it: one adds a
        // last child, the other removes c, and with it c1, before the walk gets there.
        if (t.GetGameObject().Name() == "a1")
            engine.CreateObject("late", r);  // counts from the next walk
        if (t.GetGameObject().Name() == "b")
            engine.Destroy(c);  // not visited any more
    });
    EXPECT_EQ(names, (std::vector<std::string>{"a", "a1", "a2", "b", "b1", "b1x"}));
    names.clear();
    a.GetTransform().VisitDescendants([&](Transform& t) { names.push_back(t.GetGameObject().Name()); });
    EXPECT_EQ(names, (std::vector<std::string>{"a1", "a2"}));
}
