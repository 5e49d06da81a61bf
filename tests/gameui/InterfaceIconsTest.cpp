// The interface's models (the counter's coin, the target's prize) and the stacking of popups paid
// out together.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "gameui/TargetPrizeModel.h"
#include "gameui/effects/CoinValuePopupStacking.h"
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
    Engine engine;
    platform::Camera* camera = nullptr;
    platform::RectTransform* rect = nullptr;
    InterfaceModel* model = nullptr;

    InterfaceModelScene() {
        platform::Screen::SetSize(720, 1280);
        GameObject& cam = engine.CreateObject("Camera");
        cam.GetTransform().SetPosition({1.0f, 2.0f, -3.0f});
        cam.GetTransform().SetLocalEulerAngles({20.0f, 10.0f, 0.0f});
        camera = &cam.AddComponent<platform::Camera>();
        camera->SetMain(true);
        GameObject& canvasObject = engine.CreateObjectWith<platform::RectTransform>("Canvas");
        auto& canvas = canvasObject.AddComponent<platform::Canvas>();
        GameObject& icon =
            engine.CreateObjectWith<platform::RectTransform>("Icon", &canvasObject.GetTransform());
        rect = static_cast<platform::RectTransform*>(&icon.GetTransform());
        rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        rect->SetSizeDelta({100.0f, 60.0f});
        rect->SetAnchoredPosition({150.0f, -100.0f});
        GameObject& holder = engine.CreateObject("IconModel");
        model = &holder.AddComponent<InterfaceModel>();
        model->rect = platform::MakeRef(rect);
        model->canvas = platform::MakeRef(&canvas);
        model->depth = 2.0f;
        model->model = platform::MakeRef(&engine.CreateObject("Mesh", &holder.GetTransform()));
        engine.Step();
    }
    ~InterfaceModelScene() { platform::Screen::SetSize(720, 1280); }
    Vector3 ScreenOf(const Vector3& world) const { return camera->WorldToScreenPoint(world); }
};

}  // namespace

TEST(InterfaceModel, StandsUnderItsRectangleAsLargeAsItsSmallerSideAndFollowsItsScaleAndShowing) {
    InterfaceModelScene s;
    const platform::Transform& placed = s.model->GetTransform();
    const Vector3 centre = s.rect->Position();
    const Vector3 screen = s.ScreenOf(placed.Position());
    EXPECT_NEAR(screen.x, centre.x, 0.5f);
    EXPECT_NEAR(screen.y, centre.y, 0.5f);
    EXPECT_NEAR(screen.z, 2.0f, 1e-3f) << "the given depth in front of the camera";
    auto seenSize = [&] {
        const float size = placed.LocalScale().x;
        const Vector3 top = placed.Position() + s.camera->GetTransform().Up() * size;
        return glm::length(platform::Vector2(s.ScreenOf(top) - s.ScreenOf(placed.Position())));
    };
    EXPECT_NEAR(seenSize(), 60.0f, 0.5f) << "the rectangle's smaller side, in pixels";

    s.rect->SetLocalScale({0.5f, 0.5f, 1.0f});  // a punch half way
    s.engine.Step();
    EXPECT_NEAR(seenSize(), 30.0f, 0.5f);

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
    for (auto [kind, name] :
         {std::pair{Kind::Chest, "Chest"}, std::pair{Kind::None, "Coins"}, std::pair{ducks, "Duck"}})
        models.models.push_back(
            {kind, platform::MakeRef(&engine.CreateObject(name, &target.GetTransform()))});
    auto shown = [&] {
        std::string names;
        for (const auto& entry : models.models)
            if (entry.model->ActiveSelf())
                names += (names.empty() ? "" : " ") + entry.model->Name();
        return names;
    };
    engine.Step();
    EXPECT_EQ(shown(), "Coins") << "no game: every other prize";
    struct Case {
        Kind kind;
        const char* shown;
    };
    for (const Case& c : {Case{Kind::Chest, "Chest"}, Case{Kind::None, "Coins"}, Case{ducks, "Duck"},
                          Case{Kind::Chest, "Chest"}, Case{static_cast<Kind>(7), "Coins"}}) {
        models.Show(c.kind);
        EXPECT_EQ(shown(), c.shown) << static_cast<int>(c.kind);
    }
}

namespace {

// Popups under one pool object; each is shown (as a pool lends it) at a point of the caller's.
struct PopupScene {
    Engine engine;
    GameObject& pool = engine.CreateObject("Pool");
    std::vector<CoinValuePopupStacking*> popups;

    CoinValuePopupStacking& Show(const Vector3& at) {
        GameObject& root = engine.CreateObject("Popup", &pool.GetTransform());
        GameObject& body = engine.CreateObject("Body", &root.GetTransform());
        body.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
        auto& stacking = root.AddComponent<CoinValuePopupStacking>();
        stacking.body = platform::MakeRef(&body.GetTransform());
        root.GetTransform().SetPosition(at);
        popups.push_back(&stacking);
        return stacking;
    }
    float BodyY(const CoinValuePopupStacking& p) const { return p.body->Position().y; }
};

}  // namespace

TEST(CoinValuePopupStacking, PopupsPaidTogetherRiseClearOfEachOtherAndPopupsApartStay) {
    PopupScene s;
    const Vector3 point{0.3f, -1.0f, 2.0f};
    CoinValuePopupStacking& first = s.Show(point);
    CoinValuePopupStacking& second = s.Show(point + Vector3(0.1f, 0.05f, 0.0f));
    CoinValuePopupStacking& third = s.Show(point);
    CoinValuePopupStacking& apart = s.Show(point + Vector3(1.0f, 0.0f, 0.0f));
    s.engine.Step();
    for (auto* p : s.popups)
        EXPECT_TRUE(p->Placed());
    std::vector<float> heights{s.BodyY(first), s.BodyY(second), s.BodyY(third)};
    std::sort(heights.begin(), heights.end());
    EXPECT_FLOAT_EQ(heights[0], point.y + 1.0f) << "the lowest stays where it was put";
    for (std::size_t i = 1; i < heights.size(); ++i)
        EXPECT_GE(heights[i] - heights[i - 1], first.height - 1e-4f) << "no two print over each other";
    EXPECT_FLOAT_EQ(s.BodyY(apart), point.y + 1.0f) << "a popup beside the others keeps its place";
    EXPECT_FLOAT_EQ(apart.GetTransform().Position().x, point.x + 1.0f);

    // Shown again later at the same point, a popup stacks over those still shown.
    third.GetGameObject().SetActive(false);
    third.GetTransform().SetPosition(point);
    third.GetGameObject().SetActive(true);
    s.engine.Step();
    EXPECT_GE(s.BodyY(third), std::max(s.BodyY(first), s.BodyY(second)) + first.height - 1e-4f);
}
