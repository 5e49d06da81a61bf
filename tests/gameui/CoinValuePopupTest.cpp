/*
 * Checks the popups that show the value of a paid coin, from a single one up to whole bursts on
 * screens of different shapes. A popup is lent by its pool, plays one clip that fades it, and
 * returns by itself when the clip is over, ready to be lent again with its text, alpha and clip
 * reset. The pool tests cover clearing, wrong returns and growth beyond the popups made at set-up.
 * The last test spawns many popups and checks in every frame that they stay inside the safe area
 * and apart from each other.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "../prizes/PrizeTestKit.h"
#include "content/effects/EffectAnimations.h"
#include "content/effects/PayoutEffects.h"
#include "content/machine/Machine.h"
#include "content/scene/PlayArea.h"
#include "gameui/effects/CoinValuePopupStacking.h"
#include "gameui/effects/MergeableCoinValueAnimation.h"
#include "gameui/effects/MergeableCoinValueAnimationPool.h"
#include "platform/animation/Animator.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/scene/Engine.h"
#include "platform/screen/Screen.h"
#include "prizes/MovableResultController.h"
#include "support/LogCapture.h"

using platform::Vector3;

namespace {

// The authored popup pool, stepped at 1/8 s: the 1.2 s clip has played through after 10 frames.
struct PopupFixture {
    // The list and the log stand before the engine, so they outlive it. The journals on the popups
    // write to this list when an object is hidden, which can still happen while the engine is
    // being torn down.
    std::vector<const platform::GameObject*> disabled;
    testing_support::LogCapture log;
    platform::Engine engine;
    content::Machine machine = content::BuildMachine(engine);
    content::PayoutEffects effects = content::BuildPayoutEffects(engine, machine);
    MergeableCoinValueAnimationPool& pool = *effects.coinValuePopups;

    PopupFixture() {
        engine.SetHeadlessFrameDelta(0.125f);
        // The template and the popups the pool made at set-up all note when they are hidden.
        for (platform::Transform* child : pool.GetTransform().Children())
            child->GetGameObject().AddComponent<prize_test::DeactivationJournal>(&disabled);
    }
    static float MeshAlpha(const MergeableCoinValueAnimation& p) { return p.coinMesh->GetColor().a; }
    static float IconAlpha(const MergeableCoinValueAnimation& p) { return p.iconDecoText->GetColor().a; }
    static float NormalizedTime(const MergeableCoinValueAnimation& p) {
        return p.animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
    }
};

}  // namespace

TEST(MergeableCoinValueAnimation, ShowsPlusTheCountAtThePointAndGoesBackAfterOnePlayOfItsClip) {
    PopupFixture f;
    const Vector3 at(0.4f, -1.1f, 1.85f);
    MergeableCoinValueAnimation& popup = f.pool.Spawn(5, at);
    EXPECT_EQ(popup.coinValueText->Text(), "+5");
    EXPECT_TRUE(popup.IsWorking());
    EXPECT_TRUE(popup.GetGameObject().ActiveSelf());
    EXPECT_EQ(f.pool.Workings().size(), 1u);
    // Nine frames of 1/8 s make 1.125 s, which is short of the 1.2 s clip, and ten make 1.25 s.
    // The popup must still be lent after the tenth, because it goes back in the frame after that.
    for (int frame = 1; frame <= 10; ++frame) {
        f.engine.Step();
        EXPECT_TRUE(popup.IsWorking()) << "frame " << frame;
        EXPECT_EQ(popup.GetTransform().Position(), at) << "the clip never moves the root";
    }
    f.engine.Step();
    EXPECT_FALSE(popup.IsWorking()) << "the first frame that sees normalised time 1";
    EXPECT_FALSE(popup.GetGameObject().ActiveSelf());
    EXPECT_TRUE(f.pool.Workings().empty());
}

TEST(MergeableCoinValueAnimation, TheClipFadesTheCoinAndTheIconTogetherAndALentAgainPopupStartsAfresh) {
    PopupFixture f;
    MergeableCoinValueAnimation& popup = f.pool.Spawn(3, Vector3(0.0f));
    EXPECT_FLOAT_EQ(f.MeshAlpha(popup), 1.0f);
    // Together with the single step below and the two frames further down this makes 12 frames.
    // That is past the eleventh, in which the popup goes back to the pool.
    f.engine.RunFrames(9);  // the clip's time 1.0 (of 1.2) is written, and copied at the next frame
    f.engine.Step();
    EXPECT_LT(f.MeshAlpha(popup), 0.5f);
    EXPECT_GT(f.MeshAlpha(popup), 0.0f);
    EXPECT_FLOAT_EQ(f.IconAlpha(popup), f.MeshAlpha(popup));
    EXPECT_FLOAT_EQ(popup.coinValueText->GetColor().a, 1.0f) << "the count itself does not fade";
    f.engine.RunFrames(2);
    ASSERT_FALSE(popup.IsWorking());

    // No frame is stepped before the checks, so Spawn itself must restore both alphas, rewind the
    // clip and set the new text. Without this the popup would start out as faded as its last clip
    // left it.
    MergeableCoinValueAnimation& again = f.pool.Spawn(8, Vector3(0.0f));
    EXPECT_EQ(&again, &popup) << "the returned popup is lent again";
    EXPECT_FLOAT_EQ(f.MeshAlpha(again), 1.0f);
    EXPECT_FLOAT_EQ(f.IconAlpha(again), 1.0f);
    EXPECT_FLOAT_EQ(f.NormalizedTime(again), 0.0f);
    EXPECT_EQ(again.coinValueText->Text(), "+8");
}

TEST(MergeableCoinValueAnimation, WithoutAnIconOnlyTheMeshFadesAndWithoutAMeshNothingDoes) {
    PopupFixture f;
    MergeableCoinValueAnimation& noIcon = f.pool.Spawn(1, Vector3(0.0f));
    // Kept before the field is cleared, so that the icon's alpha can still be read when the popup
    // no longer knows the icon.
    platform::TextMesh& icon = *noIcon.iconDecoText;
    noIcon.iconDecoText = {};
    noIcon.Animation_SetIconAlpha(0.25f);
    EXPECT_FLOAT_EQ(f.MeshAlpha(noIcon), 0.25f);
    EXPECT_FLOAT_EQ(icon.GetColor().a, 1.0f);

    MergeableCoinValueAnimation& noMesh = f.pool.Spawn(2, Vector3(0.0f));
    // The popup gives up what it holds before the mesh is taken away, and after both steps it has
    // no material. The alpha call must then change nothing, not even the icon that is still set.
    noMesh.ReleaseObjects();
    noMesh.coinMesh = {};
    noMesh.Animation_SetIconAlpha(0.25f);
    EXPECT_FALSE(noMesh.HasMaterial());
    EXPECT_FLOAT_EQ(f.IconAlpha(noMesh), 1.0f) << "no material: the icon keeps its alpha too";
    // One frame more than the eleven a popup needs, so the return does not depend on the mesh
    // being there.
    f.engine.RunFrames(12);
    EXPECT_FALSE(noMesh.IsWorking()) << "it still goes back when its clip ends";
}

TEST(MergeableCoinValueAnimation, TheCountReadsPlusItsValue) {
    PopupFixture f;
    // The plus sign is put in front of the number whatever it is, so -5 reads "+-5". The popups
    // are not returned between the values, so each value gets a popup of its own.
    for (auto [value, text] :
         std::vector<std::pair<int, std::string>>{{0, "+0"}, {120, "+120"}, {-5, "+-5"}}) {
        MergeableCoinValueAnimation& popup = f.pool.Spawn(value, Vector3(0.0f));
        EXPECT_EQ(popup.coinValueText->Text(), text);
    }
}

TEST(MergeableCoinValueAnimationPool, ClearReturnsEveryLentPopupLastFirstAndKeepsThemForReuse) {
    PopupFixture f;
    std::vector<MergeableCoinValueAnimation*> lent;
    for (int i = 0; i < 3; ++i)
        lent.push_back(&f.pool.Spawn(i, Vector3(0.0f)));
    // Drops whatever was noted before, so the list holds only what Clear hides, in the order it
    // hides it. The comparison needs journals on all three popups, so the pool must have made at
    // least three at set-up.
    f.disabled.clear();
    f.pool.Clear();
    EXPECT_EQ(f.disabled,
              (std::vector<const platform::GameObject*>{&lent[2]->GetGameObject(), &lent[1]->GetGameObject(),
                                                        &lent[0]->GetGameObject()}));
    EXPECT_TRUE(f.pool.Workings().empty());
    for (auto* popup : lent)
        EXPECT_FALSE(popup->IsWorking());

    std::vector<MergeableCoinValueAnimation*> relent;
    for (int i = 0; i < 3; ++i)
        relent.push_back(&f.pool.Spawn(i, Vector3(0.0f)));
    // Both lists are sorted because only the set of popups matters here, not the order in which
    // the pool lends them again.
    std::sort(lent.begin(), lent.end());
    std::sort(relent.begin(), relent.end());
    EXPECT_EQ(relent, lent) << "no new popup is made";
}

TEST(MergeableCoinValueAnimationPool, APopupDestroyedWhileLentIsSkippedByClear) {
    PopupFixture f;
    MergeableCoinValueAnimation& kept = f.pool.Spawn(1, Vector3(0.0f));
    MergeableCoinValueAnimation& gone = f.pool.Spawn(2, Vector3(0.0f));
    // The object is destroyed without being returned, and the step lets the engine finish with it.
    // Clear then has to take back the living popup, forget the other one and log no error on the
    // way.
    f.engine.Destroy(gone.GetGameObject());
    f.engine.Step();
    f.pool.Clear();
    EXPECT_FALSE(kept.IsWorking());
    EXPECT_TRUE(f.pool.Workings().empty());
    EXPECT_EQ(f.log.Count(platform::LogLevel::Error), 0u) << testing::PrintToString(f.log.Texts());
}

TEST(MergeableCoinValueAnimationPool, RefusesWhatIsNotItsPopupAndASecondReturn) {
    PopupFixture f;
    // A pool object with a plausible index but of another type. The pool must refuse it by
    // throwing, whereas a second return of its own popup is only logged.
    struct NotAPopup : IPoolObject {
        int PoolIndex() const override { return 0; }
        void SetPoolIndex(int) override {}
        void OnReleaseToPool() override {}
        void Destroy() override {}
    } stranger;
    EXPECT_THROW(f.pool.Release(stranger), std::invalid_argument);

    MergeableCoinValueAnimation& popup = f.pool.Spawn(1, Vector3(0.0f));
    f.pool.Spawn(2, Vector3(0.0f));
    popup.ReleaseToPool();
    // Clears the log after the first, proper return, so the message found below can only come from
    // the second one.
    f.log.Clear();
    popup.ReleaseToPool();
    EXPECT_TRUE(f.log.Contains("already back in the pool"));
    // Two popups were lent and one has gone back. The repeated return must not take the other one
    // away as well.
    EXPECT_EQ(f.pool.Workings().size(), 1u);
}

TEST(MergeableCoinValueAnimationPool, ThePopupsMadeAtSetUpAreHiddenAndServeThatManyOverlappingPayouts) {
    PopupFixture f;
    ASSERT_GT(f.pool.prewarmCount, 0);
    // The children include the template the copies are made from, which is why the count is one
    // more than the number of popups.
    const int made = f.pool.GetTransform().ChildCount();
    EXPECT_EQ(made, f.pool.prewarmCount + 1) << "the template and the popups made at set-up";
    for (platform::Transform* child : f.pool.GetTransform().Children())
        EXPECT_FALSE(child->GetGameObject().ActiveSelf());
    EXPECT_TRUE(f.pool.Workings().empty());
    for (int i = 0; i < f.pool.prewarmCount; ++i)
        f.pool.Spawn(i, Vector3(0.0f));
    EXPECT_EQ(f.pool.GetTransform().ChildCount(), made) << "no copy is made while they last";
    // One more popup than were made at set-up. The pool makes a new copy instead of refusing or
    // taking back one that is still showing.
    f.pool.Spawn(0, Vector3(0.0f));
    EXPECT_EQ(f.pool.GetTransform().ChildCount(), made + 1) << "beyond them the pool still grows";
}

namespace {

// The authored pool seen by the authored camera, at 1/60 s a frame, with the popup camera over it.
struct PopupOnScreenFixture {
    testing_support::LogCapture log;
    platform::Engine engine;
    content::Machine machine = content::BuildMachine(engine);
    content::PlayArea area = content::BuildPlayArea(engine, machine);
    content::PayoutEffects effects = content::BuildPayoutEffects(engine, machine);
    MergeableCoinValueAnimationPool& pool = *effects.coinValuePopups;

    PopupOnScreenFixture() { content::BuildPopupCamera(engine, *area.camera); }

    // The popups' boxes on the screen now.
    std::vector<platform::Rect> Boxes() const {
        // Measured anew at each call through the play area's camera. The list follows the pool's
        // lent popups, so an index belongs to another popup once an earlier one has gone back.
        std::vector<platform::Rect> boxes;
        for (const auto& popup : pool.Workings())
            boxes.push_back(
                popup->GetGameObject().GetComponent<CoinValuePopupStacking>()->ScreenBox(*area.camera));
        return boxes;
    }
};

}  // namespace

TEST(CoinValuePopupStacking,
     PopupsShownTogetherOrWhileOthersRiseStayWholeInTheSafeAreaAndApartTheirWholeLife) {
    struct Shape {
        int width, height;
        float notch;  // pixels of the top edge outside the safe area
    };
    struct Burst {
        const char* name;
        int count;
        float xFrom, xTo;  // machine x of the prizes paid
        int everyFrames;   // frames between two popups; 0: all in one frame
    };
    const Burst bursts[] = {
        {"20 in one column", 20, 0.0f, 0.0f, 0},
        {"48 across", 48, -0.9f, 0.9f, 0},
        {"20 at one point, one a frame", 20, 0.3f, 0.3f, 1},
        {"48 across, one each 3 frames", 48, -0.9f, 0.9f, 3},
    };
    // The last shape repeats the first one with 400 pixels taken off the top, which leaves 880 of
    // the 1280 for the popups.
    for (const Shape& shape : {Shape{720, 1280, 0}, Shape{1280, 720, 0}, Shape{1000, 1000, 0},
                               Shape{450, 1000, 0}, Shape{720, 1280, 400}}) {
        platform::Screen::SetSize(shape.width, shape.height);
        const platform::Rect safe{0.0f, 0.0f, static_cast<float>(shape.width),
                                  static_cast<float>(shape.height) - shape.notch};
        // Set before the fixture is built, so the popups are laid out for this shape from the
        // first frame. Size and safe area are shared by the whole program and are put back after
        // the loops.
        platform::Screen::SetSafeAreaOverride(safe);
        for (const Burst& burst : bursts) {
            SCOPED_TRACE(testing::Message() << burst.name << " on " << shape.width << "x" << shape.height
                                            << ", safe below " << safe.YMax());
            PopupOnScreenFixture f;
            f.engine.Step();
            const float z = f.pool.GetTransform().Position().z;
            const float lowest = MovableResultController::kPopupMinY,
                        highest = MovableResultController::kPopupMaxY;
            int spawned = 0, frame = 0;
            // Goes on until all popups have been spawned and the last has gone back, so every
            // frame of every popup's life is checked, including those in which old ones rise past
            // new ones.
            while (spawned < burst.count || !f.pool.Workings().empty()) {
                // With everyFrames 0 the inner loop spawns the whole burst before the first step.
                // Otherwise it makes one popup and breaks: with 3 they come at the frames 0, 3, 6
                // and so on, the 48th at frame 141.
                while (spawned < burst.count && (burst.everyFrames == 0 || frame % burst.everyFrames == 0)) {
                    // Runs from 0 for the first popup to 1 for the last, so 48 across covers x
                    // from -0.9 to 0.9. A burst needs at least two popups, or this would divide by
                    // zero.
                    const float along = static_cast<float>(spawned) / static_cast<float>(burst.count - 1);
                    // Multiplying by 7 modulo 11 visits eleven heights in a scattered order: 0, 7,
                    // 3, 10, 6 and so on. Neighbours in a burst thus start at different heights,
                    // and the remainder 10 gives exactly the highest one.
                    const float y =
                        lowest + (highest - lowest) * static_cast<float>((spawned * 7) % 11) / 10.0f;
                    // The values go round through 10, 40, 70 and 100, so the texts differ in width
                    // and the boxes do not all have the same size.
                    f.pool.Spawn(10 + 30 * (spawned % 4),
                                 {burst.xFrom + (burst.xTo - burst.xFrom) * along, y, z});
                    ++spawned;
                    if (burst.everyFrames != 0)
                        break;
                }
                // New popups may be spawned on top of each other, so the boxes are read only after
                // the step, once the stacking has had a frame to move them apart.
                f.engine.Step();
                ++frame;
                const std::vector<platform::Rect> boxes = f.Boxes();
                for (std::size_t i = 0; i < boxes.size(); ++i) {
                    const platform::Rect& b = boxes[i];
                    ASSERT_TRUE(b.x >= safe.x && b.y >= safe.y && b.XMax() <= safe.XMax() &&
                                b.YMax() <= safe.YMax())
                        << "frame " << frame << ": popup " << i << " at " << b.x << "," << b.y;
                    // Looks at each pair once. Two boxes are apart if one ends where the other
                    // begins, or before it, on at least one axis, so touching edges are allowed.
                    for (std::size_t j = 0; j < i; ++j) {
                        const platform::Rect& o = boxes[j];
                        ASSERT_TRUE(b.XMax() <= o.x || o.XMax() <= b.x || b.YMax() <= o.y || o.YMax() <= b.y)
                            << "frame " << frame << ": popups " << j << " and " << i
                            << " print over each other";
                    }
                }
            }
        }
    }
    platform::Screen::SetSize(720, 1280);
    platform::Screen::SetSafeAreaOverride(std::nullopt);
}
