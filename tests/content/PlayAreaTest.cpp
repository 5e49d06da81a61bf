// The camera, the tray and the tap collider in front of the authored machine.

#include <gtest/gtest.h>

#include "../prizes/PrizeTestKit.h"
#include "content/machine/Machine.h"
#include "content/prizes/PrizeScene.h"
#include "content/prizes/PrizeTemplates.h"
#include "content/scene/PlayArea.h"
#include "game/CoinSlotPositions.h"
#include "game/TapCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/screen/Screen.h"
#include "prizes/PrizePools.h"
#include "prizes/PrizeSpawnerPipline.h"

using platform::Vector3;

namespace {

// Members are built in declaration order and each takes the ones above it: the physics world
// attaches to the engine before any part exists, and the play area is built from the finished
// machine. Moving a line up would hand a builder something not yet constructed.
struct AreaScene {
    platform::Engine engine;
    platform::PhysicsWorld& world = platform::PhysicsWorld::Attach(engine);
    content::Machine machine = content::BuildMachine(engine);
    content::PlayArea area = content::BuildPlayArea(engine, machine);

    // Where the pointer's ray through the screen point of `world` meets the tap collider.
    bool Hit(const Vector3& worldPoint, Vector3& hitPoint) const {
        // Projecting the point and casting a ray back through the same pixel gives the camera's
        // line through worldPoint, so the hit lies on that line and not necessarily at the point.
        const Vector3 screen = area.camera->WorldToScreenPoint(worldPoint);
        platform::RaycastHit hit;
        const auto* box = area.tapCollider->GetGameObject().GetComponent<platform::BoxCollider>();
        // Only the tap box is tested, so a coin or a machine part in front of it cannot block the
        // ray. On a miss hitPoint is left unwritten, which is why callers assert the result before
        // reading it.
        if (!box->Raycast(area.camera->ScreenPointToRay({screen.x, screen.y}), hit,
                          TapCollider::kRayDistance))
            return false;
        hitPoint = hit.point;
        return true;
    }
    Vector3 ScreenOf(const Vector3& worldPoint) const { return area.camera->WorldToScreenPoint(worldPoint); }
};

}  // namespace

TEST(PlayArea, EveryAnchorIsOnScreenBelowTheMachineAndAPressOnItHitsTheTapPlaneThere) {
    AreaScene s;
    ASSERT_EQ(platform::Camera::Main(), s.area.camera.Get());
    ASSERT_EQ(s.area.slotPositions->Length(), 10);
    // The front edge of the board's top, as a screen height; screen y grows upward, so a smaller y
    // is lower on screen.
    const float frontEdgeY = s.ScreenOf({0.0f, 0.0f, content::machine::kBoardFrontZ}).y;
    for (int i = 0; i < s.area.slotPositions->Length(); ++i) {
        SCOPED_TRACE(i);
        const Vector3 anchor = s.area.slotPositions->GetWorldPosition(i);
        const Vector3 screen = s.ScreenOf(anchor);
        EXPECT_GT(screen.x, 0.05f * platform::Screen::Width());
        EXPECT_LT(screen.x, 0.95f * platform::Screen::Width());
        EXPECT_GT(screen.y, 0.1f * platform::Screen::Height()) << "room for the buttons below";
        EXPECT_LT(screen.y, frontEdgeY) << "the tray is below the machine on screen";
        EXPECT_GT(anchor.y, content::machine::kDropLineY) << "over the tray, not over the machine";
        Vector3 hit;
        ASSERT_TRUE(s.Hit(anchor, hit));
        // The ray passes through the anchor itself, so the two points coincide only if the anchor
        // lies on the face of the tap box that the ray meets.
        EXPECT_LT(glm::length(hit - anchor), 0.01f);
    }
}

// A player sees the ten places of the tray: under every anchor lies a mark on the tray, wider than
// the largest coin and below where that coin stands upright.
TEST(PlayArea, EverySlotHasAMarkUnderItsAnchorAsTheCameraSeesItWiderThanTheLargestCoin) {
    AreaScene s;
    // The last tier is taken as the largest, so the tier list has to stay in rising order of
    // radius.
    const float largest = content::CoinTiers().back().radius;
    const Vector3 eye = s.area.camera->GetTransform().Position();
    for (int i = 0; i < s.area.slotPositions->Length(); ++i) {
        SCOPED_TRACE(i);
        const platform::GameObject* mark = s.engine.FindObject("SlotMark_" + std::to_string(i));
        ASSERT_NE(mark, nullptr);
        const Vector3 anchor = s.area.slotPositions->GetWorldPosition(i);
        const Vector3 at = mark->GetTransform().Position();
        // On the camera's line through the anchor, past it: the coin standing there is seen in the
        // middle of its ring, whatever the screen's shape.
        const Vector3 sight = glm::normalize(anchor - eye);
        // With a unit sight vector, the length of the cross product is the mark's distance from
        // the line of sight in world units.
        EXPECT_LT(glm::length(glm::cross(at - eye, sight)), 0.01f);
        // The cross product is also zero for a mark between the eye and the anchor; a positive dot
        // product puts it beyond the anchor.
        EXPECT_GT(glm::dot(at - anchor, sight), 0.0f);
        EXPECT_LT(at.y, anchor.y - largest) << "below the coin standing in the slot";
        const auto* look = mark->GetComponent<platform::MeshRenderer>();
        ASSERT_NE(look, nullptr);
        float radius = 0.0f;
        // The outer radius is that of the farthest vertex, measured flat in x and z in the mesh's
        // own space, so it compares with a coin's radius only while the mark is unscaled.
        for (const Vector3& v : look->GetMesh()->vertices)
            radius = std::max(radius, glm::length(platform::Vector2(v.x, v.z)));
        EXPECT_GT(radius, largest);
        EXPECT_TRUE(mark->ActiveInHierarchy());
    }
}

TEST(PlayArea, EveryPointOverTheDropAreaHitsTheTapPlaneAtOrBelowTheDropLine) {
    AreaScene s;
    const content::DropArea drop = content::MachineDropArea();
    // Nine points, with the four corners of the drop area among them.
    for (float x : {drop.minX, 0.0f, drop.maxX}) {
        for (float z : {drop.minZ, 0.0f, drop.maxZ}) {
            SCOPED_TRACE(testing::Message() << x << "," << z);
            const Vector3 over{x, content::machine::kDropLineY, z};
            const Vector3 screen = s.ScreenOf(over);
            EXPECT_GT(screen.y, 0.0f);
            EXPECT_LT(screen.y, 0.92f * platform::Screen::Height()) << "room for the counter above";
            Vector3 hit;
            ASSERT_TRUE(s.Hit(over, hit));
            EXPECT_LE(hit.y, content::machine::kDropLineY);
            // The ray may slant sideways on its way between the point and the plane, so x may
            // shift, by less than a coin's usual aim of 0.2.
            EXPECT_NEAR(hit.x, x, 0.2f);
        }
    }
}

// The tap collider has to answer raycasts and yet not hold up a falling body.
TEST(PlayArea, ACoinFallsThroughTheTapColliderOntoTheBoard) {
    AreaScene s;
    content::PrizeScene prizes = content::BuildPrizeScene(s.engine, s.machine);
    PrizePools pools;
    pools.Init(*prizes.pools.prizePool, *prizes.pools.coinPool);
    prize_test::RecordingSink& sink = prize_test::AddRecordingSink(s.engine);
    MovableObject* coin =
        PrizeSpawnerPipline::SpawnForGame("Coin_03", {0.0f, 1.3f, 0.6f}, sink.AsPayout(), pools);
    ASSERT_NE(coin, nullptr);
    for (int i = 0; i < 90; ++i)
        s.engine.Step();
    // Accepts a centre from 0.007 to 0.027 above the board's top at 0; a coin caught higher up or
    // sunk through the board falls outside that range.
    EXPECT_NEAR(coin->GetTransform().Position().y, 0.017f, 0.01f) << "resting on the board";
}
