// Tweens: start values, sequences and their ease, complete and kill, punch-scale, liveness.

#include <gtest/gtest.h>

#include "platform/scene/Engine.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"

namespace {

using namespace platform;

// Every test gets a fresh engine with a fixed frame length, so tween time is counted in frames:
// 0.05 s for each Step unless a test changes it, and a tween of 0.2 s ends on the fourth.
class TweenFixture : public ::testing::Test {
protected:
    TweenFixture() { engine.SetHeadlessFrameDelta(0.05f); }
    Transform& NewTransform() { return engine.CreateObject("T").GetTransform(); }
    void ExpectScale(const Transform& t, float x, float y, float z, float tol = 1e-4f) {
        EXPECT_NEAR(t.LocalScale().x, x, tol);
        EXPECT_NEAR(t.LocalScale().y, y, tol);
        EXPECT_NEAR(t.LocalScale().z, z, tol);
    }
    Engine engine;
};

TEST_F(TweenFixture, ScaleToTakesItsStartAtTheFirstUpdateAndEndsExactly) {
    Transform& t = NewTransform();
    Tween tween = Tweens::ScaleTo(t, Vector3(3.0f), 0.2f).SetEase(Tweens::Linear);
    t.SetLocalScale(Vector3(2.0f));  // before the first update: this is where it starts from
    engine.Step();
    // A quarter of the way from 2 to 3. Had the start been taken at creation, from 1, this would
    // be 1.5.
    ExpectScale(t, 2.25f, 2.25f, 2.25f);
    engine.Step();
    ExpectScale(t, 2.5f, 2.5f, 2.5f);
    engine.RunFrames(2);
    ExpectScale(t, 3.0f, 3.0f, 3.0f);
    EXPECT_FALSE(tween.IsActive());
    // The handle still answers for its duration after the tween has ended.
    EXPECT_FLOAT_EQ(tween.Duration(), 0.2f);
}

TEST_F(TweenFixture, DefaultEaseIsOutQuad) {
    Transform& t = NewTransform();
    t.SetLocalScale(Vector3(0.0f));
    Tweens::ScaleTo(t, Vector3(1.0f), 0.2f);
    engine.RunFrames(2);  // half way: OutQuad(0.5) = 0.75
    // A linear ease would give 0.5 here.
    ExpectScale(t, 0.75f, 0.75f, 0.75f);
}

TEST_F(TweenFixture, SequenceEaseRemapsTheSequenceTimeAndStepsRunInOrder) {
    Transform& t = NewTransform();
    Sequence seq = Tweens::CreateSequence();
    seq.Append(Tweens::ScaleTo(t, {0.95f, 0.95f, 1}, 0.1f).SetEase(Tweens::Linear));
    seq.Append(Tweens::ScaleTo(t, {1.05f, 1.05f, 1}, 0.2f).SetEase(Tweens::Linear));
    seq.Append(Tweens::ScaleTo(t, {0.95f, 0.95f, 1}, 0.1f).SetEase(Tweens::Linear));
    seq.Append(Tweens::ScaleTo(t, {1, 1, 1}, 0.1f).SetEase(Tweens::Linear));
    seq.SetEase([](float x) { return x * x; });
    EXPECT_FLOAT_EQ(seq.Duration(), 0.5f);
    EXPECT_EQ(Tweens::ActiveCount(), 1) << "steps belong to the sequence";
    engine.RunFrames(5);  // sequence time 0.25 s of 0.5: eased to 0.125 s, a quarter into step 2
    // Step 2 runs from 0.1 s to 0.3 s, so at 0.125 s it has done 0.025 / 0.2 = 0.125 of its way:
    // 0.95 + 0.1 * 0.125 = 0.9625.
    ExpectScale(t, 0.9625f, 0.9625f, 1.0f);
    engine.RunFrames(5);
    ExpectScale(t, 1.0f, 1.0f, 1.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(TweenFixture, AStepAfterAnIntervalStartsFromTheValueWhenItBegins) {
    GameObject& go = engine.CreateObject("Group");
    CanvasGroup& group = go.AddComponent<CanvasGroup>();
    group.SetAlpha(0.8f);
    Sequence seq = Tweens::CreateSequence();
    seq.AppendInterval(0.15f).Append(Tweens::FadeTo(group, 1.0f, 0.35f).SetEase(Tweens::Linear));
    engine.Step();
    group.SetAlpha(0.3f);  // changed during the interval
    engine.RunFrames(2);   // 0.15 s: the fade begins here, from 0.3
    EXPECT_NEAR(group.Alpha(), 0.3f, 1e-4f);
    engine.RunFrames(3);
    // The fade has run 0.15 s of its 0.35 s, which gives 0.6. Starting from the 0.8 set before the
    // sequence was built would give about 0.89.
    EXPECT_NEAR(group.Alpha(), 0.3f + 0.7f * (0.15f / 0.35f), 1e-3f);
    engine.RunFrames(4);
    EXPECT_FLOAT_EQ(group.Alpha(), 1.0f);
}

TEST_F(TweenFixture, CompleteWritesEveryRemainingEndAndKillWritesNothing) {
    Transform& a = NewTransform();
    GameObject& go = engine.CreateObject("Group");
    CanvasGroup& group = go.AddComponent<CanvasGroup>();
    int completions = 0;
    Sequence seq = Tweens::CreateSequence();
    seq.Append(Tweens::ScaleTo(a, Vector3(2.0f), 0.1f))
        .AppendInterval(0.2f)
        .Append(Tweens::FadeTo(group, 0.25f, 0.1f));
    seq.OnComplete([&] { ++completions; });
    engine.Step();
    // One frame in, the scale is part way and the fade has not begun. Complete passes over the
    // interval and writes both end values.
    seq.Complete();
    ExpectScale(a, 2, 2, 2);
    EXPECT_FLOAT_EQ(group.Alpha(), 0.25f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(seq.IsActive());
    seq.Complete();
    seq.Kill();
    EXPECT_EQ(completions, 1) << "an ended tween ignores both";

    Transform& b = NewTransform();
    Tween killed = Tweens::ScaleTo(b, Vector3(5.0f), 0.2f).OnComplete([&] { ++completions; });
    engine.Step();
    // The scale has left 1 but is well short of 5, so both a jump to the end and a return to the
    // start would show up below.
    Vector3 before = b.LocalScale();
    killed.Kill();
    engine.RunFrames(5);
    EXPECT_EQ(b.LocalScale(), before);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(killed.IsActive());
}

TEST_F(TweenFixture, PunchScaleDipsAndSpringsBackToRest) {
    // (-0.3) over 0.3 s with vibrato 1: two legs, down to 0.7 in 0.1 s and back to 1 in 0.2 s.
    engine.SetHeadlessFrameDelta(0.1f);
    Transform& t = NewTransform();
    Tween punch = Tweens::PunchScale(t, Vector3(-0.3f), 0.3f, 1, 1.0f);
    engine.Step();
    // The first leg ends exactly on this frame: 1 - 0.3 = 0.7.
    ExpectScale(t, 0.7f, 0.7f, 0.7f);
    engine.Step();
    // Half way through the second leg the value is only bounded, so the check does not depend on
    // the curve used for the way back.
    EXPECT_GT(t.LocalScale().x, 0.7f);
    EXPECT_LT(t.LocalScale().x, 1.0f);
    engine.Step();
    ExpectScale(t, 1, 1, 1);
    EXPECT_FALSE(punch.IsActive());
}

TEST_F(TweenFixture, PunchKilledMidwayStaysWhereItWas) {
    Transform& t = NewTransform();
    Tween punch = Tweens::PunchScale(t, Vector3(-0.3f), 0.3f, 1, 1.0f);
    engine.Step();
    Vector3 mid = t.LocalScale();
    EXPECT_LT(mid.x, 1.0f);
    punch.Kill(false);
    engine.RunFrames(10);
    // Killing does not bring the scale back to 1. A caller that wants the rest value after a kill
    // has to write it itself.
    EXPECT_EQ(t.LocalScale(), mid);
    punch.Kill(false);  // a stale handle is harmless
}

// Two tweens share the doomed target, one on its own and one as the first step of a sequence whose
// second step has a living target. The lone one ends without its callback, while the sequence
// carries on.
TEST_F(TweenFixture, DestroyedTargetDropsTheTweenSilently) {
    GameObject& go = engine.CreateObject("Doomed");
    bool called = false;
    Tween tween = Tweens::ScaleTo(go.GetTransform(), Vector3(2.0f), 0.2f).OnComplete([&] { called = true; });
    Sequence seq = Tweens::CreateSequence();
    Transform& survivor = NewTransform();
    seq.Append(Tweens::ScaleTo(go.GetTransform(), Vector3(3.0f), 0.1f));
    seq.Append(Tweens::ScaleTo(survivor, Vector3(4.0f), 0.1f));
    engine.Step();
    engine.Destroy(go);
    // The handle reports the end straight after Destroy, with no frame in between.
    EXPECT_FALSE(tween.IsActive());
    // With the frame before, this makes 0.35 s, more than the 0.2 s of both steps together.
    engine.RunFrames(6);
    EXPECT_FALSE(called);
    ExpectScale(survivor, 4, 4, 4);  // the sequence skips the dead step and goes on
    tween.Complete();
    EXPECT_FALSE(called);
}

TEST_F(TweenFixture, LaterTweenOnTheSamePropertyWinsAndInactiveTargetsStillRun) {
    Transform& t = NewTransform();
    t.GetGameObject().SetActive(false);
    Tweens::ScaleTo(t, {1.1f, 0.95f, 1.0f}, 0.1f);
    Tweens::ScaleTo(t, Vector3(0.95f), 0.24f);
    engine.RunFrames(2);
    // On this frame the first tween reaches its end of 1.1 while the second is between 1 and 0.95.
    // A value below 1 therefore shows that the tween made later is also updated later.
    EXPECT_LT(t.LocalScale().x, 1.0f) << "the second tween writes last";
    engine.RunFrames(4);
    ExpectScale(t, 0.95f, 0.95f, 0.95f);
}

TEST_F(TweenFixture, ScaledTimeDrivesTweens) {
    Transform& t = NewTransform();
    Tween tween = Tweens::ScaleTo(t, Vector3(2.0f), 0.1f);
    // At scale 0 the frames still run but add no tween time, so ten of them, far more than the two
    // needed, leave the tween waiting at its start.
    engine.SetTimeScale(0.0f);
    engine.RunFrames(10);
    ExpectScale(t, 1, 1, 1);
    EXPECT_TRUE(tween.IsActive());
    engine.SetTimeScale(1.0f);
    engine.RunFrames(2);
    ExpectScale(t, 2, 2, 2);
}

TEST_F(TweenFixture, EmptySequenceEndsAtTheFirstUpdate) {
    bool done = false;
    Sequence seq = Tweens::CreateSequence();
    seq.OnComplete([&] { done = true; });
    // A sequence with no length stays active until a frame runs, which leaves time to set
    // OnComplete after creating it.
    EXPECT_TRUE(seq.IsActive());
    engine.Step();
    EXPECT_TRUE(done);
    EXPECT_FALSE(seq.IsActive());
}

}  // namespace
