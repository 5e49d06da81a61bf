// The portrait camera and the game interface on screens of every shape, resized one after another in
// one scene: the machine, the tray's ten places, the counter, the target and both buttons whole, on
// screen and apart, and the pointer reaching the buttons and the tray places where they are drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "../game/PointerKit.h"
#include "content/machine/Machine.h"
#include "content/scene/GameInterface.h"
#include "content/scene/PlayArea.h"
#include "gameui/GameUI.h"
#include "gameui/PushelTarget.h"
#include "gameui/ResultUIAnimation.h"
#include "kit/buttons/AppButton.h"
#include "kit/buttons/PressingButton.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/screen/Screen.h"
#include "platform/ui/RectTransform.h"
#include "support/LogCapture.h"

using platform::Rect;
using platform::Vector2;
using platform::Vector3;
namespace machine = content::machine;
namespace play_area = content::play_area;

namespace {

struct Shape {
    int width;
    int height;
    std::optional<Rect> safeArea;  // the whole screen unless given
};

// Portrait, square and landscape windows, a phone with a notch and a home bar either way up and back
// again: each one a resize of the window before it.
const Shape kShapes[] = {
    {720, 1280, {}},
    {1280, 720, {}},
    {1000, 1000, {}},
    {450, 1000, {}},
    {800, 1000, {}},
    {1200, 700, {}},
    {2000, 900, {}},
    {1170, 2532, Rect{0, 102, 1170, 2532 - 102 - 88}},
    {2532, 1170, Rect{132, 63, 2532 - 264, 1170 - 63}},
    {2532, 1170, Rect{132, 63, 2532 - 132, 1170 - 63}},
    {300, 1000, {}},
    {1080, 1920, {}},
    {720, 1280, {}},
};
// Seconds given to each shape before it is measured: the interface settles within a few frames.
constexpr float kSettleSeconds = 1.0f;

struct LayoutScene {
    testing_support::LogCapture log;
    platform::Engine engine;
    platform::InputSystem input{engine};
    game_test::Pointer pointer{engine, input};
    platform::GameObject& space = engine.CreateObject("Machine");
    platform::Camera& camera = content::BuildMainCamera(engine, space.GetTransform());
    content::GameInterface ui;
    int added = 0;

    LayoutScene() {
        ui = content::BuildGameInterface(engine);
        ui.gameUI->GetGameObject().SetActive(true);
        ui.gameUI->OnAddCoin().Connect([this] { ++added; });
    }
    ~LayoutScene() {
        platform::Screen::SetSize(720, 1280);
        platform::Screen::SetSafeAreaOverride(std::nullopt);
    }
    void Resize(const Shape& shape) {
        platform::Screen::SetSize(shape.width, shape.height);
        platform::Screen::SetSafeAreaOverride(shape.safeArea);
        for (float t = 0.0f; t < kSettleSeconds; t += 1.0f / 60.0f)
            engine.Step();
    }
    Vector2 ScreenOf(const Vector3& machinePoint) const {
        const Vector3 p = camera.WorldToScreenPoint(space.GetTransform().TransformPoint(machinePoint));
        return {p.x, p.y};
    }
    // The screen rectangle of an element of the overlay canvas (world space is the screen's pixels).
    static Rect ScreenRect(const platform::Transform& element) {
        const auto c = static_cast<const platform::RectTransform&>(element).GetWorldCorners();
        const float x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
        const float x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
        const float y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
        const float y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // The screen box round the ring of slot `index`.
    Rect RingBox(int index) const {
        const Vector3 mark = content::SlotMarkLocalPosition(content::SlotAnchorLocalPosition(index));
        const float r = play_area::kSlotRingRadius;
        Vector2 low(1e9f), high(-1e9f);
        for (const Vector3& edge :
             {Vector3(r, 0, 0), Vector3(-r, 0, 0), Vector3(0, 0, r), Vector3(0, 0, -r)}) {
            low = glm::min(low, ScreenOf(mark + edge));
            high = glm::max(high, ScreenOf(mark + edge));
        }
        return {low.x, low.y, high.x - low.x, high.y - low.y};
    }
};

bool Inside(const Rect& inner, const Rect& outer) {
    constexpr float kPixel = 0.5f;
    return inner.x >= outer.x - kPixel && inner.y >= outer.y - kPixel &&
           inner.XMax() <= outer.XMax() + kPixel && inner.YMax() <= outer.YMax() + kPixel;
}
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.XMax() && b.x < a.XMax() && a.y < b.YMax() && b.y < a.YMax();
}
std::string Name(const Shape& shape) {
    return std::to_string(shape.width) + " x " + std::to_string(shape.height) +
           (shape.safeArea ? " with a notch" : "");
}

// The outermost points of the machine in its own space: the back corners of the side walls' tops, the
// ends of the side walls, the outer front corners of the gutters and the board's front corners.
std::vector<Vector3> MachineOutline() {
    std::vector<Vector3> points;
    const float board = machine::kBoardWidth * 0.5f;
    for (const float side : {-1.0f, 1.0f}) {
        const float wall = side * (board + machine::kWallThickness);
        points.push_back({wall, machine::kWallTopY, machine::kBackWallFrontZ - machine::kWallThickness});
        points.push_back({wall, machine::kWallTopY, machine::kGutterStartZ});
        points.push_back({side * (board + machine::kGutterWidth), 0.0f, machine::kBoardFrontZ});
        points.push_back({side * board, -machine::kBoardThickness, machine::kBoardFrontZ});
    }
    return points;
}

}  // namespace

TEST(ScreenLayout, AtEveryShapeTheMachineTheTrayTheCounterTheTargetAndTheButtonsAreWholeAndApart) {
    LayoutScene s;
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(Name(shape));
        s.Resize(shape);
        const Rect screen{0.0f, 0.0f, static_cast<float>(shape.width), static_cast<float>(shape.height)};
        const Rect safe = platform::Screen::SafeArea();
        for (const Vector3& point : MachineOutline())
            EXPECT_TRUE(screen.Contains(s.ScreenOf(point)))
                << "the machine's outline at " << point.x << ", " << point.y << ", " << point.z;

        const Rect add = LayoutScene::ScreenRect(s.ui.addCoinButton->GetTransform());
        const Rect bonus = LayoutScene::ScreenRect(s.ui.bonusCoinButton->GetTransform());
        const Rect counter = LayoutScene::ScreenRect(s.ui.gameUI->coinValueObject->GetTransform());
        const Rect target = LayoutScene::ScreenRect(s.ui.target->GetTransform());
        const std::vector<std::pair<const char*, Rect>> elements = {
            {"+ Coin", add}, {"Bonus", bonus}, {"the counter", counter}, {"the target", target}};
        for (const auto& [name, rect] : elements) {
            EXPECT_TRUE(Inside(rect, safe)) << name << " inside the safe area";
            EXPECT_GT(rect.height, 0.03f * std::min(screen.width, screen.height))
                << name << " big enough to use";
        }
        EXPECT_FALSE(Overlap(add, bonus));
        EXPECT_FALSE(Overlap(counter, target));

        for (int i = 0; i < play_area::kSlotColumns * play_area::kSlotRows; ++i) {
            SCOPED_TRACE("slot " + std::to_string(i));
            const Rect ring = s.RingBox(i);
            EXPECT_TRUE(Inside(ring, safe));
            for (const auto& [name, rect] : elements)
                EXPECT_FALSE(Overlap(ring, rect)) << name << " covers the place";
        }

        // A result panel dims the whole screen and keeps its Next button on it.
        platform::GameObject& panel = s.ui.successPanel->GetGameObject();
        panel.SetActive(true);
        s.engine.Step();
        EXPECT_TRUE(Inside(screen, LayoutScene::ScreenRect(*panel.GetTransform().Find("Backdrop"))));
        EXPECT_TRUE(Inside(LayoutScene::ScreenRect(s.ui.successNextButton->GetTransform()), safe));
        panel.SetActive(false);
    }
}

TEST(ScreenLayout, ThePointerReachesTheButtonsAndTheTrayPlacesWhereTheyAreDrawnAtEveryShape) {
    LayoutScene s;
    for (const Shape& shape : kShapes) {
        SCOPED_TRACE(Name(shape));
        s.Resize(shape);
        const int before = s.added;
        s.pointer.Click(*s.ui.addCoinButton);
        EXPECT_EQ(s.added, before + 1) << "+ Coin answers a click on its middle";
        s.pointer.Hold(*s.ui.bonusCoinButton);
        EXPECT_TRUE(s.ui.gameUI->IsBonusCoinButtonPressing());
        s.pointer.ReleaseScreen(game_test::Pointer::ScreenOf(*s.ui.bonusCoinButton));
        EXPECT_FALSE(s.ui.gameUI->IsBonusCoinButtonPressing());

        // The pointer's ray through the screen point of each anchor meets the tap plane at the anchor.
        const platform::Transform& space = s.space.GetTransform();
        for (int i = 0; i < play_area::kSlotColumns * play_area::kSlotRows; ++i) {
            const Vector3 anchor = content::SlotAnchorLocalPosition(i);
            const platform::Ray ray = s.camera.ScreenPointToRay(s.ScreenOf(anchor));
            const Vector3 origin = space.InverseTransformPoint(ray.origin);
            const Vector3 direction = space.InverseTransformDirection(ray.direction);
            // Step along the ray to the plane y = TapPlaneHeight(z).
            const float slope = play_area::kTapSlope;
            const float t =
                (content::TapPlaneHeight(origin.z) - origin.y) / (direction.y - slope * direction.z);
            const Vector3 hit = origin + direction * t;
            EXPECT_NEAR(glm::length(hit - anchor), 0.0f, 1e-3f) << "slot " << i;
        }
    }
}
