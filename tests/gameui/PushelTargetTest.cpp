/*
 * Drives a PushelTarget through whole engine frames and compares the model's local scale with the
 * same curve the target was given. Each test builds its own fixture, which wires the target by
 * hand, and works out the expected pulse time from the number of frames run. SetActiveClear and
 * Clear are called in mid-pulse to pin down how timer and scale come to rest, while the count
 * label is checked without running a frame.
 */
#include <gtest/gtest.h>

#include "content/effects/EffectAnimations.h"
#include "data/level/LevelData.h"
#include "gameui/PushelTarget.h"
#include "platform/scene/Engine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"

using platform::Engine;
using platform::GameObject;
using platform::Vector3;

namespace {

// The marker with the authored pulse, a 1 s pulse unless told, stepped at 1/8 s (exact in binary).
struct TargetFixture {
    // Has to stay the first member: the references below are initialised in declaration order from
    // objects this engine creates.
    Engine engine;
    GameObject& root = engine.CreateObjectWith<platform::RectTransform>("Target");
    GameObject& model = engine.CreateObject("Model", &root.GetTransform());
    GameObject& mark = engine.CreateObjectWith<platform::RectTransform>("Clear", &root.GetTransform());
    GameObject& count = engine.CreateObjectWith<platform::RectTransform>("Count", &root.GetTransform());
    platform::TextLabel& label = count.AddComponent<platform::TextLabel>();
    PushelTarget& target = root.AddComponent<PushelTarget>();
    platform::AnimationCurve curve = content::TargetPulseCurve();

    explicit TargetFixture(float duration = 1.0f) {
        engine.SetHeadlessFrameDelta(0.125f);
        target.modelParent = platform::MakeRef(&model.GetTransform());
        target.clearObject = platform::MakeRef(&mark);
        target.countText = platform::MakeRef(&label);
        target.scaleTransform = platform::MakeRef(&model.GetTransform());
        target.scaleAnimationCurve = curve;
        target.scaleDuration = duration;
        model.GetTransform().SetLocalScale(Vector3(1.0f, 1.0f, 3.0f));
        target.Clear();
        // Clear sets all three axes to 1, so the z of 3 is written again. That odd z shows whether
        // a pulse leaves z alone.
        model.GetTransform().SetLocalScale(Vector3(1.0f, 1.0f, 3.0f));
    }
    Vector3 Scale() const { return model.GetTransform().LocalScale(); }
    // The pulse value at `t` on x and y, the z kept.
    Vector3 Pulse(float t) const { return Vector3(curve.Evaluate(t), curve.Evaluate(t), 3.0f); }
};

void ExpectScale(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

}  // namespace

TEST(PushelTarget, TheCountReadsXnAndShowsOnlyAboveOne) {
    TargetFixture f;
    struct Case {
        int count;
        const char* text;
        bool shown;
    } cases[] = {{0, "x 0", false}, {1, "x 1", false}, {2, "x 2", true}, {12, "x 12", true}};
    for (const Case& c : cases) {
        f.target.SetCount(c.count);
        EXPECT_EQ(f.label.Text(), c.text);
        EXPECT_EQ(f.count.ActiveSelf(), c.shown) << c.count;
    }
    ResultCheckers::TargetData data;
    data.Count = 3;
    f.target.SetData(data);
    EXPECT_EQ(f.label.Text(), "x 3");
    f.target.Clear();
    EXPECT_EQ(f.label.Text(), "x 3") << "Clear keeps the count";
}

TEST(PushelTarget, PulsesInXAndYAlongTheCurveAndWraps) {
    TargetFixture f;
    f.engine.RunFrames(3);
    ExpectScale(f.Scale(), f.Pulse(0.375f));
    f.engine.RunFrames(5);  // 1.0 s: the frame that reaches the end reads the curve at 1, then wraps
    ExpectScale(f.Scale(), f.Pulse(1.0f));
    EXPECT_FLOAT_EQ(f.target.AnimationTimer(), 0.0f);
    // The timer restarted from 0, so two frames read the curve at 0.25.
    f.engine.RunFrames(2);
    ExpectScale(f.Scale(), f.Pulse(0.25f));
}

TEST(PushelTarget, TheClearMarkLetsThePulseUnderWayFinishThenTheModelRestsUntilItIsHidden) {
    TargetFixture f;
    f.engine.RunFrames(5);  // 0.625 s into the pulse
    f.target.SetActiveClear(true);
    // 0.625 + 0.25 = 0.875, so the mark does not cut the pulse short. One more frame reaches 1.0,
    // and the six after that would be 0.75 into a new pulse if the model did not rest.
    f.engine.RunFrames(2);
    ExpectScale(f.Scale(), f.Pulse(0.875f));
    f.engine.RunFrames(1);
    ExpectScale(f.Scale(), f.Pulse(1.0f));
    f.engine.RunFrames(6);
    ExpectScale(f.Scale(), f.Pulse(1.0f));
    EXPECT_FLOAT_EQ(f.target.AnimationTimer(), 0.0f);

    // Hiding the mark starts a new pulse from 0, not from where the old one was marked.
    f.target.SetActiveClear(false);
    f.engine.RunFrames(2);
    ExpectScale(f.Scale(), f.Pulse(0.25f));
}

TEST(PushelTarget, ClearRestsTheModelAtScaleOne) {
    TargetFixture f;
    f.engine.RunFrames(3);
    f.target.SetActiveClear(true);
    f.target.Clear();
    EXPECT_FALSE(f.mark.ActiveSelf());
    // No frame runs after Clear, so the call itself resets the scale, z included: 3 becomes 1.
    ExpectScale(f.Scale(), Vector3(1.0f));
    EXPECT_FLOAT_EQ(f.target.AnimationTimer(), 0.0f);
}

TEST(PushelTarget, APulseOfNoLengthReadsTheCurveAtOneAndNeverGoesUndefined) {
    // Dividing the elapsed time by such a duration would give an infinite or negative curve
    // position.
    for (float duration : {0.0f, -1.0f}) {
        TargetFixture f(duration);
        f.engine.RunFrames(3);
        ExpectScale(f.Scale(), f.Pulse(1.0f));
        EXPECT_FLOAT_EQ(f.target.AnimationTimer(), 0.0f);
    }
}
