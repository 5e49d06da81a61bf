// Animation curves and the animator: normalised time, reset on enable, events, bindings.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/animation/AnimationCurve.h"
#include "platform/animation/Animator.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"

namespace {

using namespace platform;

// Times outside the keys clamp to the nearest end value: the line gives 0 at t = -1 and 4 at t =
// 9, while t = 1 lies halfway, at 2.
TEST(AnimationCurveTest, EvaluatesKeysBetweenAndOutside) {
    AnimationCurve linear = AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 4.0f);
    // Flat tangents at both ends make this 3t² - 2t³: at t = 0.25 that is 0.1875 - 0.03125 =
    // 0.15625, where a straight line would give 0.25.
    AnimationCurve eased = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
    // A slope of 1 leaving (0, 0) towards a flat (1, 1): h10 * 1 + h01 at s = 0.5 is 0.125 + 0.5.
    AnimationCurve tangent({{0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    const float inf = std::numeric_limits<float>::infinity();
    // An infinite outgoing slope turns the segment into a step: the value stays 1 up to t = 0.99
    // and becomes 5 exactly at the second key.
    AnimationCurve stepped({{0.0f, 1.0f, 0.0f, inf}, {1.0f, 5.0f, 0.0f, 0.0f}});
    // These keys give no tangents, so the cases sample this curve only at its keys, where the
    // result does not depend on the slopes chosen for it.
    AnimationCurve pulse({{0.0f, 1.0f}, {0.5f, 1.12f}, {1.0f, 1.0f}});
    struct Case {
        const AnimationCurve* curve;
        float t, expected;
    } cases[] = {
        {&linear, -1.0f, 0.0f},  {&linear, 0.0f, 0.0f},  {&linear, 1.0f, 2.0f},     {&linear, 2.0f, 4.0f},
        {&linear, 9.0f, 4.0f},   {&eased, 0.5f, 0.5f},   {&eased, 0.25f, 0.15625f}, {&tangent, 0.5f, 0.625f},
        {&stepped, 0.99f, 1.0f}, {&stepped, 1.0f, 5.0f}, {&pulse, 0.5f, 1.12f},     {&pulse, 1.0f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(c.curve->Evaluate(c.t), c.expected, 1e-5f) << "t = " << c.t;
    // A curve without keys has nothing to clamp to and evaluates to 0.
    EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0.0f);
}

// A popup with one animated child and a two-second clip. With frames of 0.1 s, ten frames are half
// of the clip.
class AnimatorFixture : public ::testing::Test {
protected:
    AnimatorFixture() {
        engine.SetHeadlessFrameDelta(0.1f);
        root = &engine.CreateObject("Popup");
        body = &engine.CreateObject("Body", &root->GetTransform());
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "Pop";
        clip->length = 2.0f;
        // The path is relative to the animator's object, so it finds the child created above.
        // Scale x is 0.5 at the start, 1.0 after one second and 1.5 at the end.
        clip->Track("Body", AnimatedProperty::LocalScaleX, AnimationCurve::Linear(0.0f, 0.5f, 2.0f, 1.5f));
        // The first key lies at 1 s, so the value is held at 1 before it and the start pose
        // already yields 1.
        clip->Float("MeshAlpha", AnimationCurve::Linear(1.0f, 1.0f, 2.0f, 0.0f));
        // Added out of time order on purpose: sorted by time, the values read 0, 2, 1, 7.
        clip->Event(0.2f, 0).Event(1.5f, 1).Event(0.8f, 2).Event(2.0f, 7);
        animator = &root->AddComponent<Animator>();
        // The first state added is the default one: it runs without a call to Play.
        animator->AddState("Pop", clip);
        animator->BindFloat("MeshAlpha", [this](float v) { meshAlpha = v; });
        connections.emplace_back(animator->AnimationEvents().Connect([this](int v) { events.push_back(v); }));
    }
    float Normalized() const { return animator->GetCurrentAnimatorStateInfo(0).normalizedTime; }

    Engine engine;
    GameObject* root;
    GameObject* body;
    Animator* animator;
    // Lies outside the curve's range of 0 to 1, so a binding that was not called shows.
    float meshAlpha = -1.0f;
    std::vector<int> events;
    // Declared after the engine and the event list, so it is destroyed before both.
    std::vector<platform::ScopedConnection> connections;
};

TEST_F(AnimatorFixture, NormalisedTimeGrowsPastOneWhileTheLastPoseHolds) {
    engine.RunFrames(10);
    EXPECT_NEAR(Normalized(), 0.5f, 1e-4f);
    EXPECT_NEAR(body->GetTransform().LocalScale().x, 1.0f, 1e-4f);
    // 25 frames make 2.5 s, and 2.5 / 2 = 1.25: the time runs on although the clip does not loop,
    // while the pose stays at the last key.
    engine.RunFrames(15);
    EXPECT_NEAR(Normalized(), 1.25f, 1e-4f);
    EXPECT_NEAR(body->GetTransform().LocalScale().x, 1.5f, 1e-4f);
    EXPECT_FLOAT_EQ(meshAlpha, 0.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Pop"));
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).shortNameHash, Animator::StringToHash("Pop"));
}

TEST_F(AnimatorFixture, EnableResetsToTheDefaultStateAtTimeZeroAtOnce) {
    engine.RunFrames(25);
    root->SetActive(false);
    engine.RunFrames(5);
    EXPECT_NEAR(Normalized(), 1.25f, 1e-4f) << "an inactive animator keeps its time";
    // No frame runs between this call and the checks, so both the reset and the sampling at time
    // zero must happen inside it.
    root->SetActive(true);
    EXPECT_EQ(Normalized(), 0.0f);
    EXPECT_NEAR(body->GetTransform().LocalScale().x, 0.5f, 1e-5f)
        << "the start pose is applied in the same call";
    // The bound value had reached 0 at the clip's end, so a 1 here shows that float bindings are
    // sampled again too, not just transforms.
    EXPECT_FLOAT_EQ(meshAlpha, 1.0f);
}

TEST_F(AnimatorFixture, EventsFireInClipOrderWhenTheirTimeIsPassed) {
    engine.RunFrames(2);  // 0.2 s: the event at 0.2 is in (0.1, 0.2]
    EXPECT_EQ(events, (std::vector<int>{0}));
    engine.RunFrames(18);  // to 2.0 s, the clip's end included
    EXPECT_EQ(events, (std::vector<int>{0, 2, 1, 7}));
    engine.RunFrames(10);
    EXPECT_EQ(events.size(), 4u) << "a clip that holds fires nothing more";
}

TEST_F(AnimatorFixture, ReceiversOnTheObjectGetTheEventsAndAnEventAtZeroFiresOnTheFirstUpdate) {
    // Being a component on the animator's own object is enough to receive events: nothing is
    // connected by hand.
    struct Receiver : Component, IAnimationEventReceiver {
        std::vector<int> got;
        void OnAnimationEvent(int v) override { got.push_back(v); }
    };
    Receiver& receiver = root->AddComponent<Receiver>();
    auto clip = std::make_shared<AnimationClip>();
    clip->length = 1.0f;
    clip->loop = true;
    clip->Event(0.0f, 5).Event(0.5f, 6);
    animator->AddState("Loop", clip);
    // Leaves the fixture's default clip, whose events 0, 2, 1 and 7 would otherwise reach the
    // receiver.
    animator->Play("Loop");
    engine.RunFrames(25);  // 2.5 s: three passes of 0, three of 0.5
    EXPECT_EQ(receiver.got, (std::vector<int>{5, 6, 5, 6, 5, 6}));
    // For a looping clip the whole part counts the finished passes: 2.5 is halfway through the
    // third.
    EXPECT_NEAR(Normalized(), 2.5f, 1e-4f);
}

TEST_F(AnimatorFixture, GroupAlphaAndActiveTracksAndAnEmptyClip) {
    CanvasGroup& group = body->AddComponent<CanvasGroup>();
    GameObject& flag = engine.CreateObject("Flag", &body->GetTransform());
    auto clip = std::make_shared<AnimationClip>();
    clip->length = 1.0f;
    clip->Track("Body", AnimatedProperty::GroupAlpha, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    // The value switches between 0.5 s and 0.51 s, which falls between two frames: the flag is off
    // at 0.4 s and on at 0.6 s.
    clip->Track("Body/Flag", AnimatedProperty::Active,
                AnimationCurve({{0.0f, 0.0f}, {0.5f, 0.0f}, {0.51f, 1.0f}}));
    animator->AddState("Show", clip);
    animator->Play("Show");
    // Play applies the pose at time zero at once, so the flag is off before a frame has run.
    EXPECT_FALSE(flag.ActiveSelf());
    engine.RunFrames(4);
    EXPECT_NEAR(group.Alpha(), 0.4f, 1e-4f);
    engine.RunFrames(2);
    EXPECT_TRUE(flag.ActiveSelf());

    auto empty = std::make_shared<AnimationClip>();
    // With no length there is nothing to divide the time by; such a clip counts as finished, at 1,
    // from the start.
    empty->length = 0.0f;
    animator->AddState("Empty", empty);
    animator->Play("Empty");
    EXPECT_EQ(Normalized(), 1.0f);
}

}  // namespace
