/*
 * Checks two scale animations frame by frame: a highlight that grows and shrinks a child body, and
 * a pop that scales the coin's own object. Each test builds its own fixture, starts the effect,
 * advances the engine by chosen frame times and reads the transform, so the expected scales follow
 * from elapsed time over duration. Play sets the start scale at once, before a frame has run. The
 * highlight counts as playing until it is stopped, even when fully grown, and stopping it begins
 * the shrink. The pop ends by itself and reports through its complete or cancel event.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "gameui/effects/MergePopAnimation.h"
#include "gameui/effects/MergeableEffect.h"
#include "platform/scene/Engine.h"

using platform::Engine;
using platform::GameObject;
using platform::Vector3;

namespace {

// Compares with a tolerance because the scales come from summed float frame times. Tests that
// demand an exact end scale compare with EXPECT_EQ instead.
void ExpectVecNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A coin object with a highlight body child, set up while inactive and then activated, as a pooled
// copy is.
struct HighlightFixture {
    Engine engine;
    GameObject& coin = engine.CreateObject("coin");
    GameObject& body = engine.CreateObject("highlight", &coin.GetTransform());
    MergeableEffect* effect = nullptr;
    // The three axes differ, so a mixed up or uniformly applied component would show.
    const Vector3 start{0.1f, 0.2f, 0.3f};
    const Vector3 end{2.0f, 4.0f, 6.0f};

    explicit HighlightFixture(float upDuration = 0.1f, float downDuration = 0.1f) {
        // The first activation applies the start scale and hides the body, so the fields have to
        // be filled before the object is switched on.
        coin.SetActive(false);
        effect = &coin.AddComponent<MergeableEffect>();
        effect->scalingBody = platform::MakeRef(&body.GetTransform());
        effect->startScale = start;
        effect->endScale = end;
        effect->SetScaleDurations(upDuration, downDuration);
        coin.SetActive(true);
    }
    Vector3 BodyScale() const { return body.GetTransform().LocalScale(); }
    bool BodyShown() const { return body.ActiveSelf(); }
    Vector3 Lerp(const Vector3& a, const Vector3& b, float t) const { return a + (b - a) * t; }
};

}  // namespace

TEST(MergeableEffect, FirstActivationHidesTheBodyAtItsStartScale) {
    HighlightFixture f;
    EXPECT_FALSE(f.BodyShown());
    ExpectVecNear(f.BodyScale(), f.start);
    EXPECT_FALSE(f.effect->IsPlaying());
}

TEST(MergeableEffect, GrowsToTheSlotSizedEndInATenthOfASecondAndStays) {
    HighlightFixture f;
    // The slot scale applies to the end only. In x the end is 2.0 * 0.8 = 1.6, and half way from
    // 0.1 the body stands at 0.85.
    f.effect->SetSlotScale(0.8f);
    f.effect->Play();
    EXPECT_TRUE(f.effect->IsPlaying());
    EXPECT_TRUE(f.BodyShown());
    ExpectVecNear(f.BodyScale(), f.start);

    f.engine.Frame(0.05f);
    ExpectVecNear(f.BodyScale(), f.Lerp(f.start, f.end * 0.8f, 0.5f));
    f.engine.Frame(0.05f);
    ExpectVecNear(f.BodyScale(), f.end * 0.8f);
    f.engine.RunFrames(10);
    ExpectVecNear(f.BodyScale(), f.end * 0.8f);
    EXPECT_TRUE(f.BodyShown());
    EXPECT_TRUE(f.effect->IsPlaying());
}

TEST(MergeableEffect, StopDuringTheGrowthJumpsToFullSizeAndHidesATenthOfASecondLater) {
    HighlightFixture f;
    f.effect->Play();
    f.engine.Frame(0.05f);
    // Half grown at this point. The shrink starts from the full end scale and not from the current
    // one, so it takes its whole duration.
    f.effect->Stop();
    EXPECT_FALSE(f.effect->IsPlaying());
    ExpectVecNear(f.BodyScale(), f.end);
    EXPECT_TRUE(f.BodyShown());

    f.engine.Frame(0.05f);
    ExpectVecNear(f.BodyScale(), f.Lerp(f.end, f.start, 0.5f));
    EXPECT_TRUE(f.BodyShown());
    f.engine.Frame(0.05f);
    ExpectVecNear(f.BodyScale(), f.start);
    EXPECT_FALSE(f.BodyShown());
}

TEST(MergeableEffect, KillDuringTheShrinkHidesAtOnceAndNoLaterFrameChangesTheBody) {
    HighlightFixture f;
    f.effect->Play();
    f.engine.Frame(0.1f);
    f.effect->Stop();
    // Stops partway through the shrink, where the scale is at neither end. A shrink still running
    // after the kill would move it on to the start scale.
    f.engine.Frame(0.03f);
    const Vector3 scaleAtKill = f.BodyScale();
    f.effect->Kill();
    EXPECT_FALSE(f.BodyShown());
    f.engine.RunFrames(20);
    EXPECT_FALSE(f.BodyShown());
    ExpectVecNear(f.BodyScale(), scaleAtKill);
}

TEST(MergeableEffect, PlayDuringTheShrinkRestartsTheGrowthFromTheStartScale) {
    HighlightFixture f;
    f.effect->Play();
    f.engine.Frame(0.1f);
    f.effect->Stop();
    f.engine.Frame(0.05f);
    f.effect->Play();
    ExpectVecNear(f.BodyScale(), f.start);
    f.engine.Frame(0.05f);
    ExpectVecNear(f.BodyScale(), f.Lerp(f.start, f.end, 0.5f));
    // Runs past the time at which the cancelled shrink would have ended and hidden the body.
    f.engine.Frame(0.1f);
    EXPECT_TRUE(f.BodyShown()) << "the cancelled shrink must not hide the body later";
}

TEST(MergeableEffect, ZeroDurationsFinishAtTheFirstFrameInsteadOfDividingByZero) {
    HighlightFixture f(0.0f, 0.0f);
    f.effect->Play();
    f.engine.Frame(0.0f);  // a frame of no time: 0 / 0 must not reach the scale
    ExpectVecNear(f.BodyScale(), f.end);
    EXPECT_TRUE(f.BodyShown());
    f.effect->Stop();
    f.engine.Frame(0.0f);
    ExpectVecNear(f.BodyScale(), f.start);
    EXPECT_FALSE(f.BodyShown());
}

namespace {

// A coin with the pop on its own object.
struct PopFixture {
    Engine engine;
    GameObject& coin = engine.CreateObject("coin");
    MergePopAnimation& pop = coin.AddComponent<MergePopAnimation>();
    int completes = 0;
    int cancels = 0;
    // Declared after the engine and so destroyed before it, which disconnects the handlers while
    // the pop still exists.
    std::vector<platform::ScopedConnection> connections;
    const Vector3 end{1.0f, 2.0f, 3.0f};

    PopFixture() {
        pop.endScale = end;
        // The handlers capture this fixture's address, so it must not be moved.
        connections.emplace_back(pop.OnComplete().Connect([this] { ++completes; }));
        connections.emplace_back(pop.OnCancel().Connect([this] { ++cancels; }));
    }
    Vector3 Scale() const { return coin.GetTransform().LocalScale(); }
};

}  // namespace

TEST(MergePopAnimation, OvershootsWithTheOutBackEaseAndEndsExactlyAtTheSlotSizedEnd) {
    PopFixture f;
    f.pop.Play(0.8f);
    ExpectVecNear(f.Scale(), Vector3(0.0f));
    f.engine.Frame(0.15f);
    EXPECT_NEAR(f.pop.NormalizedPlayTime(), 0.5f, 1e-5f);
    // The out-back ease at t = 0.5 is 1 + 2.70158 * (-0.5)^3 + 1.70158 * (-0.5)^2 = 1.0876975, so
    // x is about 0.87, already beyond its end of 0.8.
    ExpectVecNear(f.Scale(), f.end * (0.8f * 1.0876975f), 1e-4f);
    EXPECT_EQ(f.completes, 0);

    f.engine.Frame(0.15f);
    // Exact equality: the last frame has to land on the end scale itself, with no rounding left
    // over from the ease.
    EXPECT_EQ(f.Scale(), f.end * 0.8f);
    EXPECT_FALSE(f.pop.IsPlaying());
    EXPECT_EQ(f.completes, 1);
    f.engine.RunFrames(5);
    EXPECT_EQ(f.completes, 1);
    EXPECT_EQ(f.cancels, 0);
    EXPECT_EQ(f.Scale(), f.end * 0.8f);
}

TEST(MergePopAnimation, TheOvershootIsNotClampedAndPeaksNearTenPercent) {
    PopFixture f;
    f.pop.Play();
    float peak = 0.0f;
    while (f.pop.IsPlaying()) {
        // Steps this small, about 100 over the 0.3 seconds, put a sample close to the peak, which
        // the ease reaches at about 0.58 of the duration.
        f.engine.Frame(0.003f);
        peak = std::max(peak, f.Scale().x / f.end.x);
    }
    EXPECT_NEAR(peak, 1.1f, 0.002f);
}

TEST(MergePopAnimation, CancelHalfwayRaisesOnlyOnCancelAndKeepsTheLastScale) {
    PopFixture f;
    f.pop.Play(1.0f);
    f.engine.Frame(0.15f);
    const Vector3 halfway = f.Scale();
    // The scale is past the end here, at about 1.088 times it, so a cancel that snapped to the end
    // would be noticed.
    f.pop.Cancel();
    EXPECT_EQ(f.cancels, 1);
    EXPECT_FALSE(f.pop.IsPlaying());
    // A pop that is no longer playing reads as finished, even though it was cancelled half way.
    EXPECT_FLOAT_EQ(f.pop.NormalizedPlayTime(), 1.0f);
    f.engine.RunFrames(30);
    EXPECT_EQ(f.Scale(), halfway);
    EXPECT_EQ(f.completes, 0);
}

TEST(MergePopAnimation, SkipEndsAtTheEndScaleWithOnCompleteAndIdleSkipOrCancelDoNothing) {
    PopFixture f;
    // Nothing has been played yet, so neither call may raise an event.
    f.pop.Skip();
    f.pop.Cancel();
    EXPECT_EQ(f.completes + f.cancels, 0);

    f.pop.Play(0.5f);
    f.engine.Frame(0.05f);
    f.pop.Skip();
    EXPECT_EQ(f.Scale(), f.end * 0.5f);
    EXPECT_EQ(f.completes, 1);
    EXPECT_FLOAT_EQ(f.pop.PlayTime(), f.pop.Duration());
    // The pop has already completed, so these must not raise a second complete or a late cancel.
    f.pop.Skip();
    f.pop.Cancel();
    EXPECT_EQ(f.completes, 1);
    EXPECT_EQ(f.cancels, 0);
}

TEST(MergePopAnimation, PlayWhilePlayingRestartsFromTheStartScale) {
    PopFixture f;
    // A start scale other than zero shows that the restart uses the configured value.
    f.pop.startScale = Vector3(0.5f);
    f.pop.Play(1.0f);
    f.engine.Frame(0.2f);
    f.pop.Play(2.0f);
    EXPECT_EQ(f.Scale(), Vector3(0.5f));
    EXPECT_FLOAT_EQ(f.pop.PlayTime(), 0.0f);
    // One full duration after the restart. The 0.2 seconds already played must not count, and the
    // second call's slot scale of 2 replaces the first one's.
    f.engine.Frame(0.3f);
    EXPECT_EQ(f.Scale(), f.end * 2.0f);
    EXPECT_EQ(f.completes, 1) << "the restarted pop completes once, the first one never";
}

TEST(MergePopAnimation, AZeroDurationCompletesAtTheFirstFrameWithoutNaN) {
    PopFixture f;
    f.pop.duration = 0.0f;
    f.pop.Play(0.8f);
    // Read before a frame has run: a duration of zero gives 1 instead of 0 / 0.
    EXPECT_FLOAT_EQ(f.pop.NormalizedPlayTime(), 1.0f);
    // Even a frame of no time has to complete the pop, because no time is left to play.
    f.engine.Frame(0.0f);
    EXPECT_EQ(f.Scale(), f.end * 0.8f);
    EXPECT_EQ(f.completes, 1);
    EXPECT_FALSE(std::isnan(f.pop.NormalizedPlayTime()));
}
