// The interface's models (the counter's coin, the target's prize).

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "gameui/TargetPrizeModel.h"
#include "gameui/effects/InterfaceModel.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/screen/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

using platform::Engine;
using platform::GameObject;
using platform::Vector3;

namespace {

// An overlay canvas of the screen's size with one square rectangle, a camera looking along +z and a
// model standing for the rectangle.
struct InterfaceModelScene {
    // Owns the objects the pointers below refer to, so they are valid only while the engine lives.
    Engine engine;
    platform::Camera* camera = nullptr;
    platform::RectTransform* rect = nullptr;
    InterfaceModel* model = nullptr;

    InterfaceModelScene() {
        platform::Screen::SetSize(720, 1280);
        GameObject& cam = engine.CreateObject("Camera");
        // The camera stands off the origin and is turned, so a placement that ignored its position
        // or its rotation would miss the rectangle.
        cam.GetTransform().SetPosition({1.0f, 2.0f, -3.0f});
        cam.GetTransform().SetLocalEulerAngles({20.0f, 10.0f, 0.0f});
        camera = &cam.AddComponent<platform::Camera>();
        camera->SetMain(true);
        GameObject& canvasObject = engine.CreateObjectWith<platform::RectTransform>("Canvas");
        auto& canvas = canvasObject.AddComponent<platform::Canvas>();
        GameObject& icon =
            engine.CreateObjectWith<platform::RectTransform>("Icon", &canvasObject.GetTransform());
        rect = static_cast<platform::RectTransform*>(&icon.GetTransform());
        // Both anchors are the same point, so the size delta below is the whole size and not an
        // addition to a stretched one.
        rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        // The sides differ so that the size check can tell which one the model follows: the
        // smaller, 60.
        rect->SetSizeDelta({100.0f, 60.0f});
        rect->SetAnchoredPosition({150.0f, -100.0f});
        GameObject& holder = engine.CreateObject("IconModel");
        model = &holder.AddComponent<InterfaceModel>();
        model->rect = platform::MakeRef(rect);
        model->canvas = platform::MakeRef(&canvas);
        model->depth = 2.0f;
        model->model = platform::MakeRef(&engine.CreateObject("Mesh", &holder.GetTransform()));
        // The fields are filled after the component is added, so one step is run to place the
        // model before a test reads it.
        engine.Step();
    }
    // The screen's size is static and outlives the scene, so it is put back for whichever test
    // runs next.
    ~InterfaceModelScene() { platform::Screen::SetSize(720, 1280); }
    Vector3 ScreenOf(const Vector3& world) const { return camera->WorldToScreenPoint(world); }
};

}  // namespace

TEST(InterfaceModel, StandsUnderItsRectangleAsLargeAsItsSmallerSideAndFollowsItsScaleAndShowing) {
    InterfaceModelScene s;
    // A reference, so each later read sees where the latest step put the model.
    const platform::Transform& placed = s.model->GetTransform();
    const Vector3 centre = s.rect->Position();
    const Vector3 screen = s.ScreenOf(placed.Position());
    // The projected point has pixels in x and y and the distance from the camera in z, so it
    // compares directly with the rectangle's centre on the overlay canvas.
    EXPECT_NEAR(screen.x, centre.x, 0.5f);
    EXPECT_NEAR(screen.y, centre.y, 0.5f);
    EXPECT_NEAR(screen.z, 2.0f, 1e-3f) << "the given depth in front of the camera";
    // Measures the model in pixels by projecting its position and a point one scale length away
    // along the camera's up. Moving along up keeps the depth the same, so perspective does not
    // distort the length.
    auto seenSize = [&] {
        const float size = placed.LocalScale().x;
        const Vector3 top = placed.Position() + s.camera->GetTransform().Up() * size;
        return glm::length(platform::Vector2(s.ScreenOf(top) - s.ScreenOf(placed.Position())));
    };
    EXPECT_NEAR(seenSize(), 60.0f, 0.5f) << "the rectangle's smaller side, in pixels";

    // The smaller side is now 60 * 0.5 = 30 pixels, and the model takes that up at the next step.
    s.rect->SetLocalScale({0.5f, 0.5f, 1.0f});  // a punch half way
    s.engine.Step();
    EXPECT_NEAR(seenSize(), 30.0f, 0.5f);

    // The flag read is that of the mesh child. The component sits on the parent object and goes on
    // stepping, which is how the mesh comes back later.
    s.rect->GetGameObject().SetActive(false);
    s.engine.Step();
    EXPECT_FALSE(s.model->model->ActiveSelf()) << "hidden with its rectangle";
    s.rect->GetGameObject().SetActive(true);
    s.engine.Step();
    EXPECT_TRUE(s.model->model->ActiveSelf());
}

TEST(TargetPrizeModel, ShowsTheModelOfTheCountedKindAndThatOfEveryOtherPrizeForAKindWithoutOne) {
    Engine engine;
    GameObject& target = engine.CreateObject("Target");
    auto& models = target.AddComponent<TargetPrizeModel>();
    using Kind = ResultCheckers::TargetBlockType;
    const Kind ducks = static_cast<Kind>(2);
    // The entry under None is the fallback, shown for a kind that has no entry of its own.
    for (auto [kind, name] :
         {std::pair{Kind::Chest, "Chest"}, std::pair{Kind::None, "Coins"}, std::pair{ducks, "Duck"}})
        models.models.push_back(
            {kind, platform::MakeRef(&engine.CreateObject(name, &target.GetTransform()))});
    // Joins the names of all active models, so two shown together read as "Chest Coins" and fail
    // the comparison, just as an empty string does when none is shown.
    auto shown = [&] {
        std::string names;
        for (const auto& entry : models.models)
            if (entry.model->ActiveSelf())
                names += (names.empty() ? "" : " ") + entry.model->Name();
        return names;
    };
    // No kind has been told yet, so this step has to settle on the fallback by itself.
    engine.Step();
    EXPECT_EQ(shown(), "Coins") << "no game: every other prize";
    struct Case {
        Kind kind;
        const char* shown;
    };
    // Chest comes a second time to prove that a model hidden by a later kind can return. Kind 7
    // has no entry, so it ends at "Coins".
    for (const Case& c : {Case{Kind::Chest, "Chest"}, Case{Kind::None, "Coins"}, Case{ducks, "Duck"},
                          Case{Kind::Chest, "Chest"}, Case{static_cast<Kind>(7), "Coins"}}) {
        models.Show(c.kind);
        EXPECT_EQ(shown(), c.shown) << static_cast<int>(c.kind);
    }
}

// The model follows the kinds its source raises: a kind told before its first frame stays shown,
// a new source replaces the old one, and the source raising after the model is gone reaches nothing.
TEST(TargetPrizeModel, ShowsEachKindItsSourceRaisesFromTheFirstFrameOn) {
    using Kind = ResultCheckers::TargetBlockType;
    Engine engine;
    GameObject& target = engine.CreateObject("Target");
    auto& models = target.AddComponent<TargetPrizeModel>();
    for (auto [kind, name] : {std::pair{Kind::Chest, "Chest"}, std::pair{Kind::None, "Coins"}})
        models.models.push_back(
            {kind, platform::MakeRef(&engine.CreateObject(name, &target.GetTransform()))});
    auto chestShown = [&] { return models.ModelOf(Kind::Chest)->ActiveSelf(); };
    platform::Event<Kind> first;
    platform::Event<Kind> second;
    models.Follow(first.GetSink());
    // Raised before any step. The first step must not overwrite it with the fallback that a model
    // told nothing would show.
    first.Raise(Kind::Chest);
    engine.Step();
    EXPECT_TRUE(chestShown()) << "told before its first frame";
    // No step runs between the raise and the check, so the model has to switch within the raise
    // itself.
    first.Raise(Kind::None);
    EXPECT_FALSE(chestShown());
    models.Follow(second.GetSink());
    // Coins are showing at this point, so the chest would appear if the first source were still
    // connected.
    first.Raise(Kind::Chest);
    EXPECT_FALSE(chestShown()) << "the earlier source is dropped";
    second.Raise(Kind::Chest);
    EXPECT_TRUE(chestShown());
    EXPECT_EQ(second.Count(), 1u);
    // Destroying the component has to end its subscription at once, since the count is read
    // without another step.
    engine.Destroy(models);
    EXPECT_EQ(second.Count(), 0u) << "gone with the model";
    second.Raise(Kind::None);
    EXPECT_TRUE(chestShown());
}
