/*
 * Steps a real engine headlessly and compares what small effect components leave behind: active
 * flags, transforms, light intensity and camera matrices. The fixtures set a fixed frame time or
 * place objects at known points, configure the component under test, then hand it to a test. A
 * test changes one input, steps the engine and reads the result, so the order is always change,
 * step, check. The particle pool and billboard fixtures keep their object inactive until its
 * fields are set. The billboard finds its camera through the global main camera, so its fixtures
 * must not overlap in lifetime.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "content/effects/EffectAnimations.h"
#include "content/effects/PayoutEffects.h"
#include "gameui/effects/OffsetBillBoardObject.h"
#include "gameui/effects/OneShotParticlePool.h"
#include "gameui/effects/OverlayCamera.h"
#include "gameui/effects/PrizeReflectionDirectionalLight.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/Engine.h"
#include "support/LogCapture.h"
#include "support/MathExpect.h"

using platform::Engine;
using platform::GameObject;
using platform::ParticleSystem;
using platform::Quaternion;
using platform::Vector3;
using testing_support::ExpectNear;
using testing_support::ExpectRotation;

namespace {

// A NaN or an infinity in any component fails the check. A plain comparison of the rotation with
// an expected value would not say which kind of failure it was.
bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

// A pool of `count` copies of a particle template, stepped at 1/4 s.
struct ParticlePoolFixture {
    // The engine is declared first because the initializer of `object` already creates something
    // in it, and members are initialized in declaration order.
    Engine engine;
    GameObject& object = engine.CreateObject("pool");
    OneShotParticlePool* pool = nullptr;

    explicit ParticlePoolFixture(int count = 10) {
        engine.SetHeadlessFrameDelta(0.25f);
        // The owner stays inactive until the template and the count are set, so it becomes active
        // with its final configuration. Setting them after activation would leave a pool
        // configured too late.
        object.SetActive(false);
        GameObject& effect = engine.CreateObject("effect", &object.GetTransform());
        // A position away from the origin makes the later check meaningful: a copy that ignored
        // its template's placement would sit at the origin and fail.
        effect.GetTransform().SetPosition(Vector3(1.0f, 2.0f, 3.0f));
        auto& particles = effect.AddComponent<ParticleSystem>();
        content::ConfigureConfetti(particles);
        pool = &object.AddComponent<OneShotParticlePool>();
        pool->_particleSystem = platform::MakeRef(&particles);
        pool->MaxParticleCount = count;
        object.SetActive(true);
    }
    // A pointer found in no slot gives -1, so a null result of Play() appears as -1 in the index
    // lists that the tests compare.
    int IndexOf(const ParticleSystem* played) const {
        for (int i = 0; i < pool->SlotCount(); ++i)
            if (pool->Slot(i) == played)
                return i;
        return -1;
    }
};

}  // namespace

TEST(OneShotParticlePool, PlaysTheLowestFreeCopyAndNeverABusyOne) {
    ParticlePoolFixture f;
    ASSERT_EQ(f.pool->SlotCount(), 10);
    // The loop begins at 1 because slot 0 belongs to the template itself; the other nine have to
    // match its placement.
    for (int i = 1; i < 10; ++i)
        ExpectNear(f.pool->Slot(i)->GetTransform().Position(), Vector3(1.0f, 2.0f, 3.0f));
    std::vector<int> played;
    // No frame is stepped between the calls, so no copy can finish and become free. Ten calls use
    // up slots 0 to 9 and the eleventh finds nothing, which gives the final -1.
    for (int i = 0; i < 11; ++i)
        played.push_back(f.IndexOf(f.pool->Play()));
    EXPECT_EQ(played, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, -1}));
    EXPECT_TRUE(f.pool->Slot(0)->IsPlaying()) << "a copy plays when it is shown";
}

TEST(OneShotParticlePool, ACopyIsHiddenOnceItsDurationHasPassedAndIsTheFirstCandidateAgain) {
    ParticlePoolFixture f;
    // Playing at 5.0 rather than 0 shows that the duration counts from the moment of the call. A
    // deadline measured from time zero would hide the copies in the first frame.
    f.engine.RunFrames(20);  // game time 5.0
    ParticleSystem* first = f.pool->Play();
    ParticleSystem* second = f.pool->Play();
    // Seven frames of 0.25 s add 1.75 s, which is still within the duration; the eighth brings it
    // to 2.0 s and both copies disappear.
    f.engine.RunFrames(7);  // 6.75
    EXPECT_TRUE(first->GetGameObject().ActiveSelf());
    f.engine.Step();  // 7.0
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());
    EXPECT_FALSE(second->GetGameObject().ActiveSelf());
    // Both copies are free again at this point, and the search restarts from the lowest slot
    // instead of continuing after the last one used.
    EXPECT_EQ(f.pool->Play(), first);
}

TEST(OneShotParticlePool, DisablingHidesEveryCopyAndEnablingPlaysNothing) {
    ParticlePoolFixture f;
    f.pool->Play();
    f.pool->Play();
    f.object.SetActive(false);
    // ActiveSelf reads the copy's own flag, so this proves that each copy was switched off itself
    // and is not just invisible under an inactive parent. Otherwise re-enabling the owner would
    // show them again.
    for (int i = 0; i < f.pool->SlotCount(); ++i)
        EXPECT_FALSE(f.pool->Slot(i)->GetGameObject().ActiveSelf());
    f.object.SetActive(true);
    for (int i = 0; i < f.pool->SlotCount(); ++i)
        EXPECT_FALSE(f.pool->Slot(i)->GetGameObject().ActiveSelf());
}

TEST(OneShotParticlePool, ACountBelowOneStillGivesTheTemplatesSlotAndADestroyedCopyIsNeverFree) {
    // Zero and negative counts are both raised to one slot. The second Play() returns null because
    // that single copy is still busy.
    for (int count : {0, -3}) {
        ParticlePoolFixture f(count);
        EXPECT_EQ(f.pool->SlotCount(), 1);
        EXPECT_EQ(f.IndexOf(f.pool->Play()), 0);
        EXPECT_EQ(f.pool->Play(), nullptr);
    }
    ParticlePoolFixture f(3);
    // Slot 0 loses its object while the pool still counts it, so the search must step over it and
    // take slot 1.
    f.engine.Destroy(f.pool->Slot(0)->GetGameObject());
    EXPECT_EQ(f.IndexOf(f.pool->Play()), 1);
    // Twelve frames are 3.0 s, longer than the 2.0 s a copy stays visible. Slot 1 is therefore
    // free again, while slot 0 is still passed over.
    f.engine.RunFrames(12);
    EXPECT_EQ(f.IndexOf(f.pool->Play()), 1);
}

namespace {

// A parent at (1, 2, 3) with the billboard on its child, and a camera at (0, 0, -10).
struct BillboardFixture {
    Engine engine;
    GameObject& cameraObject = engine.CreateObject("Main Camera");
    platform::Camera& camera = cameraObject.AddComponent<platform::Camera>();
    GameObject& parent = engine.CreateObject("parent");
    GameObject& marker = engine.CreateObject("marker", &parent.GetTransform());
    OffsetBillBoardObject* billboard = nullptr;

    explicit BillboardFixture(const Vector3& offset = Vector3(0.0f), bool inverse = false) {
        camera.SetMain(true);
        cameraObject.GetTransform().SetPosition(Vector3(0.0f, 0.0f, -10.0f));
        parent.GetTransform().SetPosition(Vector3(1.0f, 2.0f, 3.0f));
        // The marker is inactive while the offset and direction flags are written, so the
        // billboard never runs with half its settings.
        marker.SetActive(false);
        billboard = &marker.AddComponent<OffsetBillBoardObject>();
        billboard->offsetWorld = offset;
        billboard->inverseForwardRotate = inverse;
        marker.SetActive(true);
    }
    platform::Transform& Marker() { return marker.GetTransform(); }
    // Computed afresh on each call because the billboard moves the marker. The camera must not
    // stand on the marker, since normalizing a zero vector gives NaN.
    Vector3 ToCamera() {
        return glm::normalize(cameraObject.GetTransform().Position() - Marker().Position());
    }
};

}  // namespace

TEST(OffsetBillBoardObject, KeepsItsWorldScaleAgainstTheParentsScale) {
    // The expected local scale is one world unit divided by the parent's scale on each axis: for
    // (1, 4, 0.5) that is 1/1 = 1, 1/4 = 0.25 and 1/0.5 = 2.
    struct Case {
        Vector3 parentScale;
        Vector3 expectedLocal;
    } cases[] = {
        {Vector3(2.0f), Vector3(0.5f)},
        {Vector3(1.0f, 4.0f, 0.5f), Vector3(1.0f, 0.25f, 2.0f)},
        {Vector3(2.0f, 0.0f, 2.0f), Vector3(0.7f)},  // a zero axis: the old local scale stays
    };
    for (const Case& c : cases) {
        BillboardFixture f;  // one at a time: the main camera is looked up across engines
        // 0.7 matches none of the computed quotients, so a scale left unwritten can be told from
        // one that was written.
        f.Marker().SetLocalScale(Vector3(0.7f));
        f.parent.GetTransform().SetLocalScale(c.parentScale);
        f.engine.Step();
        ExpectNear(f.Marker().LocalScale(), c.expectedLocal);
    }
    BillboardFixture f;
    // A zero target over a zero parent gives NaN, whereas the zero axis in the table above gives
    // infinity. Both have to be kept out of the transform.
    f.billboard->scaleWorld = Vector3(0.0f);
    f.parent.GetTransform().SetLocalScale(Vector3(0.0f));
    f.Marker().SetLocalScale(Vector3(0.7f));
    f.engine.Step();
    ExpectNear(f.Marker().LocalScale(), Vector3(0.7f));  // 0 / 0 is not written
}

TEST(OffsetBillBoardObject, StaysOneUnitAlongTheCamerasUpAxisWhereverTheCameraTurnsAndFacesIt) {
    BillboardFixture f(Vector3(0.0f, 1.0f, 0.0f));
    // The offset is measured along the camera's axes. With a roll of 90 degrees the camera's up
    // lies horizontally in the world, so an offset applied along world up would fail on that case.
    for (const Vector3& euler : {Vector3(0.0f), Vector3(0.0f, 0.0f, 90.0f), Vector3(30.0f, 45.0f, 10.0f)}) {
        f.cameraObject.GetTransform().SetLocalEulerAngles(euler);
        f.engine.Step();
        ExpectNear(f.Marker().Position(), Vector3(1.0f, 2.0f, 3.0f) + f.cameraObject.GetTransform().Up());
        ExpectNear(f.Marker().Forward(), f.ToCamera());
        EXPECT_GT(f.Marker().Up().y, 0.0f) << "world up stays up";
    }
}

// One fixture at a time: the main camera is looked up across engines.
TEST(OffsetBillBoardObject, TurnsAwayWhenInversedAndNeverTurnsToUndefined) {
    {
        BillboardFixture inverse(Vector3(0.0f), true);
        inverse.engine.Step();
        ExpectNear(inverse.Marker().Forward(), -inverse.ToCamera());
    }
    {
        // The marker at (1, 2, 3) has the camera ten units above it, so the facing direction (0,
        // 1, 0) is parallel to world up and the two span no plane to build a rotation from.
        BillboardFixture above;
        // Straight above, looking down: the world up is no help, the camera's own up serves.
        above.cameraObject.GetTransform().SetPosition(Vector3(1.0f, 12.0f, 3.0f));
        above.cameraObject.GetTransform().SetLocalEulerAngles(Vector3(90.0f, 0.0f, 0.0f));
        above.engine.Step();
        EXPECT_TRUE(Finite(above.Marker().Rotation()));
        ExpectNear(above.Marker().Forward(), Vector3(0.0f, 1.0f, 0.0f));
        ExpectNear(above.Marker().Up(), above.cameraObject.GetTransform().Up());
    }
    {
        // The first step gives a valid rotation to compare with. Once the camera sits on the
        // marker there is no direction to face, and that rotation has to be kept.
        BillboardFixture onIt;
        onIt.engine.Step();
        const Quaternion before = onIt.Marker().Rotation();
        onIt.cameraObject.GetTransform().SetPosition(Vector3(1.0f, 2.0f, 3.0f));  // on the marker itself
        onIt.engine.Step();
        ExpectRotation(onIt.Marker().Rotation(), before);
    }
}

TEST(OffsetBillBoardObject, WithoutACameraNothingMoves) {
    BillboardFixture f;
    f.engine.Destroy(f.cameraObject);
    // The marker is moved away after the camera is gone. A billboard that still ran would pull it
    // back to its parent at (1, 2, 3).
    f.Marker().SetPosition(Vector3(9.0f));
    f.engine.Step();
    ExpectNear(f.Marker().Position(), Vector3(9.0f));
}

namespace {

// The log capture is declared before the engine, so it exists before the first engine call and
// outlives the engine's teardown.
struct GlintFixture {
    testing_support::LogCapture log;
    Engine engine;
    PrizeReflectionDirectionalLight& glint = content::BuildPrizeGlintLight(engine);
    platform::Light& light = *glint.GetGameObject().GetComponent<platform::Light>();

    // 0.125 has an exact binary form, so the summed timer hits 0.75 and the wrap at 1.0 without
    // rounding drift.
    GlintFixture() { engine.SetHeadlessFrameDelta(0.125f); }
    Quaternion Rotation() const { return glint.GetTransform().LocalRotation(); }
};

}  // namespace

TEST(PrizeReflectionDirectionalLight, RestsDarkThenSweepsItsRotationAndBrightnessEachCycle) {
    GlintFixture f;
    EXPECT_FLOAT_EQ(f.light.Intensity(), 0.0f) << "dimmed at first activation";
    // These frames take the timer to 0.375. The sweep fills the second half of the one second
    // cycle, so the light still rests dark at its minimum rotation.
    for (int frame = 1; frame <= 3; ++frame) {
        f.engine.Step();
        EXPECT_FLOAT_EQ(f.light.Intensity(), 0.0f);
        ExpectRotation(f.Rotation(), platform::Euler(f.glint.minRotation));
    }
    f.engine.RunFrames(3);  // timer 0.75: halfway through the sweep
    EXPECT_FLOAT_EQ(f.glint.Timer(), 0.75f);
    ExpectRotation(f.Rotation(), platform::Lerp(platform::Euler(f.glint.minRotation),
                                                platform::Euler(f.glint.maxRotation), 0.5f));
    // The timer at 0.75 is 0.25 s into a sweep of 0.5 s, which gives the curve argument 0.5. The
    // curve's value is then scaled by 0.4.
    EXPECT_NEAR(f.light.Intensity(), 0.4f * f.glint.intensityCurve.Evaluate(0.5f), 1e-6f);
    f.engine.RunFrames(2);  // timer 1.0 wraps to 0: dark again
    EXPECT_FLOAT_EQ(f.glint.Timer(), 0.0f);
    EXPECT_FLOAT_EQ(f.light.Intensity(), 0.0f);
}

TEST(PrizeReflectionDirectionalLight, WithoutASweepOrACycleItRestsAndStaysDefined) {
    // A zero sweep would divide by zero when progress is computed, and a zero interval leaves no
    // cycle to wrap the timer in. Both must end in the resting state instead of NaN.
    struct Case {
        float interval, rotation;
    } cases[] = {{0.5f, 0.0f}, {0.0f, 0.0f}};
    for (const Case& c : cases) {
        GlintFixture f;
        f.glint.intervalSec = c.interval;
        f.glint.rotationDuration = c.rotation;
        // Nine frames cover 1.125 s, so the 0.5 s interval wraps twice within the loop.
        for (int frame = 0; frame < 9; ++frame) {
            f.engine.Step();
            EXPECT_FLOAT_EQ(f.light.Intensity(), 0.0f);
            EXPECT_FALSE(std::isnan(f.glint.Timer()));
            ExpectRotation(f.Rotation(), platform::Euler(f.glint.minRotation));
        }
    }
}

TEST(PopupCamera, DrawsOnlyThePopupsAfterTheMainCameraThroughItsLensAsTheLensChanges) {
    Engine engine;
    GameObject& mainObject = engine.CreateObject("Main Camera");
    mainObject.GetTransform().SetPosition({1.0f, 5.0f, -3.0f});
    mainObject.GetTransform().SetLocalEulerAngles({50.0f, 10.0f, 0.0f});
    platform::Camera& main = mainObject.AddComponent<platform::Camera>();
    main.SetMain(true);
    OverlayCamera& overlay = content::BuildPopupCamera(engine, main);
    const platform::Camera& popups = *overlay.GetGameObject().GetComponent<platform::Camera>();
    // A culling mask holds one bit per layer. The popup layer's bit must be the whole mask of the
    // overlay and absent from the main camera's, or popups would be drawn twice.
    const unsigned popupLayer = 1u << static_cast<unsigned>(content::PopupLayer(engine));
    EXPECT_EQ(popups.CullingMask(), popupLayer);
    EXPECT_EQ(main.CullingMask() & popupLayer, 0u);
    EXPECT_NE(main.CullingMask(), 0u);
    // Cameras draw in order of depth, so the higher value puts the popups on top. The overlay must
    // still not take over as the main camera, which other code looks up globally.
    EXPECT_GT(popups.Depth(), main.Depth());
    EXPECT_EQ(platform::Camera::Main(), &main);

    struct Lens {
        bool orthographic;
        float fieldOfView, size, nearPlane, farPlane, aspect;
    };
    for (const Lens& lens :
         {Lens{false, 48.0f, 5.0f, 0.3f, 100.0f, 0.5625f}, Lens{false, 30.0f, 5.0f, 0.1f, 50.0f, 1.78f},
          Lens{true, 60.0f, 2.5f, 0.5f, 20.0f, 1.0f}}) {
        // The setters touch the main camera alone. The step that follows is what lets the overlay
        // take on the new lens, so checking before it would see the previous one.
        main.SetOrthographic(lens.orthographic);
        main.SetFieldOfView(lens.fieldOfView);
        main.SetOrthographicSize(lens.size);
        main.SetNearClipPlane(lens.nearPlane);
        main.SetFarClipPlane(lens.farPlane);
        main.SetAspect(lens.aspect);
        engine.Step();
        const Vector3 point{0.4f, 1.0f, 2.0f};
        ExpectNear(popups.WorldToScreenPoint(point), main.WorldToScreenPoint(point), 1e-3f);
        // The matrices are compared exactly, while the screen points get a small tolerance. The
        // overlay has to use the very same lens and pose, for both perspective and orthographic
        // projection.
        EXPECT_EQ(popups.ProjectionMatrix(), main.ProjectionMatrix());
        EXPECT_EQ(popups.ViewMatrix(), main.ViewMatrix());
    }
}
