/*
 * Checks that snapshots of a transform's pose can be taken, cloned and applied again, in world or
 * in local terms. The fixture poses a child below a parent that is moved, turned and scaled, so
 * world and local values differ and mixing them up would show. A typical case takes a snapshot,
 * disturbs the child, applies the snapshot and compares the result within a tolerance. A recording
 * implementation of the local data interface also checks the order in which the extension
 * functions read and write.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "foundation/transform/TransformDataExtension.h"
#include "foundation/transform/TransformLocalData.h"
#include "foundation/transform/TransformWorldData.h"
#include "platform/scene/Engine.h"

using namespace platform;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    // A quaternion and its negation describe the same rotation, so the dot product may be near 1
    // or -1. An all-zero quaternion gives 0 and fails.
    EXPECT_NEAR(std::fabs(glm::dot(a, b)), 1.0f, 1e-5f);
}

// A parent turned, moved and scaled by 2, with a child posed below it.
class TransformDataTest : public ::testing::Test {
protected:
    TransformDataTest()
        : parent(engine.CreateObject("parent").GetTransform()),
          child(engine.CreateObject("child", &parent).GetTransform()) {
        parent.SetPosition({10, 0, 0});
        parent.SetRotation(Euler(0, 90, 0));
        parent.SetLocalScale({2, 2, 2});
        child.SetLocalPosition({1, 2, 3});
        child.SetLocalRotation(Euler(10, 20, 30));
        child.SetLocalScale({1, 3, 0.5f});
    }
    // Position and rotation are compared in world terms but scale in local terms, which is the mix
    // a world snapshot restores.
    void ExpectPose(const Vector3& position, const Quaternion& rotation, const Vector3& localScale) {
        ExpectNear(child.Position(), position);
        ExpectSameRotation(child.Rotation(), rotation);
        ExpectNear(child.LocalScale(), localScale);
    }

    // Has to be declared before the two references, which are initialised from objects it creates;
    // the child in turn needs the parent.
    Engine engine;
    Transform& parent;
    Transform& child;
};

// Records the order in which its values are read and written.
class JournalData : public ILocalTransformData {
public:
    Vector3 GetLocalPosition() const override {
        Note("get position");
        return position;
    }
    void SetLocalPosition(const Vector3& v) override {
        Note("set position");
        position = v;
    }
    Quaternion GetLocalRotation() const override {
        Note("get rotation");
        return rotation;
    }
    void SetLocalRotation(const Quaternion& q) override {
        Note("set rotation");
        rotation = q;
    }
    Vector3 GetLocalScale() const override {
        Note("get scale");
        return scale;
    }
    void SetLocalScale(const Vector3& v) override {
        Note("set scale");
        scale = v;
    }

    Vector3 position{0.0f};
    Quaternion rotation = IdentityQuaternion();
    Vector3 scale{1.0f};
    // Mutable because the getters are const and still have to record that they were called.
    mutable std::vector<std::string> journal;

private:
    void Note(const char* what) const { journal.emplace_back(what); }
};

}  // namespace

TEST(TransformSnapshots, DefaultsAreAllZeroAndApplyingThemGivesNoInvalidRotation) {
    TransformWorldData world;
    TransformLocalData local;
    for (const Quaternion& q : {world.rotation, local.localRotation}) {
        EXPECT_EQ(q.x, 0.0f);
        EXPECT_EQ(q.y, 0.0f);
        EXPECT_EQ(q.z, 0.0f);
        // An identity rotation would have w = 1, so a default snapshot holds no usable rotation
        // until it is filled.
        EXPECT_EQ(q.w, 0.0f);
    }
    ExpectNear(world.position, Vector3(0.0f));
    ExpectNear(world.localScale, Vector3(0.0f));
    ExpectNear(world.lossyScale, Vector3(0.0f));
    ExpectNear(local.localPosition, Vector3(0.0f));
    ExpectNear(local.localScale, Vector3(0.0f));

    Engine engine;
    Transform& t = engine.CreateObject("t").GetTransform();
    // Applying the zero quaternion must leave the identity on the transform, not store zeros or
    // divide by a zero length.
    world.Apply(t);
    ExpectSameRotation(t.Rotation(), IdentityQuaternion());
    local.Apply(t);
    ExpectSameRotation(t.LocalRotation(), IdentityQuaternion());
}

TEST_F(TransformDataTest, SnapshotsAppliedToTheUnchangedTransformChangeNothing) {
    const Vector3 position = child.Position();
    const Quaternion rotation = child.Rotation();
    const Vector3 localPosition = child.LocalPosition();
    // The world values have to be converted back through the turned and scaled parent, so an error
    // in that conversion would move the child.
    TransformWorldData(child).Apply(child);
    ExpectPose(position, rotation, {1, 3, 0.5f});
    TransformLocalData(child).Apply(child);
    ExpectPose(position, rotation, {1, 3, 0.5f});
    ExpectNear(child.LocalPosition(), localPosition);
}

TEST_F(TransformDataTest, WorldSnapshotRestoresTheWorldPoseAndLocalScaleInParts) {
    const TransformWorldData saved(child);
    // The parent's 2 multiplies each local factor: (1, 3, 0.5) becomes (2, 6, 1).
    ExpectNear(saved.lossyScale, Vector3(2, 6, 1));
    const Vector3 position = child.Position();
    const Quaternion rotation = child.Rotation();
    const Quaternion other = Euler(0, 0, 45);

    // Moved to the top of the tree: world pose restored, local scale taken as it was.
    child.SetParent(nullptr, false);
    child.SetLocalScale({9, 9, 9});
    saved.Apply(child);
    // The expected scale is the saved local one, not the (2, 6, 1) it amounted to under the old
    // parent.
    ExpectPose(position, rotation, {1, 3, 0.5f});

    child.SetRotation(other);
    child.SetPosition({0, 0, 0});
    child.SetLocalScale({9, 9, 9});
    saved.ApplyPositionScale(child);
    // The rotation set just before is still there, so this form leaves rotation alone;
    // ApplyRotation then restores it separately.
    ExpectPose(position, other, {1, 3, 0.5f});

    saved.ApplyRotation(child);
    ExpectSameRotation(child.Rotation(), rotation);
}

TEST_F(TransformDataTest, LossyScaleAsLocalScaleKeepsARootObjectAndDoublesUnderAScaleTwoParent) {
    Transform& top = engine.CreateObject("top").GetTransform();
    top.SetLocalScale({3, 1, 2});
    // Without a parent the overall and the local scale are equal, so writing one as the other
    // changes nothing.
    TransformWorldData(top).ApplyLossyScaleAsLocalScale(top);
    ExpectNear(top.LocalScale(), Vector3(3, 1, 2));

    // Under the parent, the overall (2, 6, 1) becomes the local scale and is multiplied by 2 once
    // more, so the child now appears at (4, 12, 2).
    TransformWorldData(child).ApplyLossyScaleAsLocalScale(child);
    ExpectNear(child.LocalScale(), Vector3(2, 6, 1));
}

TEST_F(TransformDataTest, LocalSnapshotRestoresTheLocalPoseUnderAnotherParent) {
    const TransformLocalData saved(child);
    Transform& elsewhere = engine.CreateObject("elsewhere").GetTransform();
    child.SetParent(&elsewhere, true);
    saved.Apply(child);
    // The same local numbers come back although the parent is another one, so the world pose may
    // differ from the one at the time of saving.
    ExpectNear(child.LocalPosition(), Vector3(1, 2, 3));
    ExpectSameRotation(child.LocalRotation(), Euler(10, 20, 30));
    ExpectNear(child.LocalScale(), Vector3(1, 3, 0.5f));
}

TEST(TransformSnapshots, ClonesAreIndependentOfTheirSource) {
    TransformWorldData world;
    world.position = {1, 2, 3};
    TransformWorldData worldCopy = world.Clone();
    // Only the clone is changed from here on; the source must keep x = 1, and the untouched y = 2
    // shows that the values were copied.
    worldCopy.position.x = 50;
    worldCopy.lossyScale.y = 4;
    EXPECT_EQ(world.position.x, 1.0f);
    EXPECT_EQ(world.lossyScale.y, 0.0f);
    EXPECT_EQ(worldCopy.position.y, 2.0f);

    TransformLocalData local;
    local.localScale = {1, 1, 1};
    TransformLocalData localCopy = local.Clone();
    localCopy.localScale.z = 8;
    EXPECT_EQ(local.localScale.z, 1.0f);
}

TEST(TransformSnapshots, LocalSnapshotOffersItsFieldsThroughTheInterface) {
    TransformLocalData local;
    // Values written through the interface must land in the public fields, and the getter must
    // read those same fields.
    ILocalTransformData& data = local;
    data.SetLocalPosition({1, 2, 3});
    data.SetLocalRotation(QuaternionXYZW(0, 0, 0, 2));  // stored unchanged, not normalised
    data.SetLocalScale({4, 5, 6});
    EXPECT_EQ(local.localPosition, Vector3(1, 2, 3));
    EXPECT_EQ(local.localRotation.w, 2.0f);
    EXPECT_EQ(data.GetLocalScale(), Vector3(4, 5, 6));
}

TEST_F(TransformDataTest, ExtensionSetDataThenApplyRestoresTheLocalPose) {
    JournalData data;
    TransformDataExtension::SetData(data, child);
    EXPECT_EQ(data.journal, (std::vector<std::string>{"set position", "set rotation", "set scale"}));
    // Overwrites every part of the local pose, so the values checked further down can only come
    // from the stored data.
    child.SetLocalPosition({0, 0, 0});
    child.SetLocalRotation(IdentityQuaternion());
    child.SetLocalScale({1, 1, 1});

    // Drops the recorded writes so that the next comparison sees only what Apply reads.
    data.journal.clear();
    TransformDataExtension::Apply(data, child);
    EXPECT_EQ(data.journal, (std::vector<std::string>{"get position", "get rotation", "get scale"}));
    ExpectNear(child.LocalPosition(), Vector3(1, 2, 3));
    ExpectSameRotation(child.LocalRotation(), Euler(10, 20, 30));
    ExpectNear(child.LocalScale(), Vector3(1, 3, 0.5f));

    // Filled by hand and never taken from a transform: Apply needs nothing but the interface's
    // three values.
    TransformLocalData snapshot;
    snapshot.localPosition = {7, 8, 9};
    snapshot.localRotation = Euler(0, 45, 0);
    snapshot.localScale = {2, 2, 2};
    TransformDataExtension::Apply(snapshot, child);
    ExpectNear(child.LocalPosition(), Vector3(7, 8, 9));
    ExpectSameRotation(child.LocalRotation(), Euler(0, 45, 0));
    ExpectNear(child.LocalScale(), Vector3(2, 2, 2));
}
