// The tray anchors: the nearest anchor to a point, and the announcements of moves and switches.

#include <gtest/gtest.h>

#include <vector>

#include "game/CoinSlotPositions.h"
#include "game/SlotModel.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

using platform::Vector3;

namespace {

// The anchors are children of the tray's object, so moving that object moves them all in world
// space. Both signals write to one list, which lets a test check their order. The connections are
// declared after seen and slots and so are dropped before them, and their handlers hold this, so a
// Tray must stay where it was built.
struct Tray {
    platform::Engine engine;
    platform::GameObject& object = engine.CreateObject("CoinSlotPositions");
    CoinSlotPositions& slots = object.AddComponent<CoinSlotPositions>();
    std::vector<std::string> seen;
    platform::ScopedConnection moved = slots.OnUpdateTransform().Connect([this] { seen.push_back("moved"); });
    platform::ScopedConnection switched =
        slots.OnUpdateEnable().Connect([this](bool on) { seen.push_back(on ? "on" : "off"); });

    explicit Tray(const std::vector<Vector3>& anchors) {
        for (const Vector3& p : anchors) {
            platform::GameObject& anchor = engine.CreateObject("Anchor", &object.GetTransform());
            anchor.GetTransform().SetLocalPosition(p);
            slots.positions.push_back(platform::MakeRef(&anchor.GetTransform()));
        }
    }
};

}  // namespace

TEST(CoinSlotPositions, TheNearestAnchorWithinTheDistanceTheLowerIndexOnATie) {
    // Anchors one unit apart along x, so an anchor's index equals its x.
    Tray tray({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {2.0f, 0.0f, 0.0f}});
    struct Case {
        Vector3 point;
        float distance;
        int expected;
    };
    const Case cases[] = {
        {{0.5f, 0.0f, 0.0f}, 0.6f, 0},     // between 0 and 1: the lower index
        {{1.1f, 0.1f, 0.0f}, 0.15f, 1},    // within 0.15 (0.141)
        {{1.1f, 0.12f, 0.0f}, 0.15f, -1},  // just beyond (0.156)
        {{9.0f, 0.0f, 0.0f}, -1.0f, 2},    // no limit
        {{2.0f, 0.0f, 0.35f}, 0.35f, 2},   // on the limit counts
    };
    for (const Case& c : cases)
        EXPECT_EQ(tray.slots.SearchNearestIndex(c.point, c.distance), c.expected)
            << c.point.x << "," << c.point.y << "," << c.point.z << " within " << c.distance;
    // With no anchors the answer is -1 even without a limit, the same value as when none is near
    // enough.
    EXPECT_EQ(Tray({}).slots.SearchNearestIndex({0.0f, 0.0f, 0.0f}, -1.0f), -1);
    EXPECT_THROW(tray.slots.GetWorldPosition(3), std::out_of_range);
}

TEST(CoinSlotPositions, AFrameWithAMoveIsAnnouncedOnceAndSwitchingIsAnnouncedAtOnce) {
    Tray tray({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}});
    // Takes up whatever the setup itself announces, so that the silence checked next is that of an
    // unmoved tray.
    tray.engine.Step();
    tray.seen.clear();
    tray.engine.Step();
    EXPECT_TRUE(tray.seen.empty()) << "nothing moved";

    tray.object.GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    tray.slots.positions[1]->SetLocalPosition({2.0f, 0.0f, 0.0f});
    tray.engine.Step();
    // A second frame without a move; a repeated announcement would show as an extra entry in the
    // comparison below.
    tray.engine.Step();
    EXPECT_EQ(tray.seen, std::vector<std::string>{"moved"}) << "the tray and an anchor: one announcement";
    // The anchor's local (2, 0, 0) plus the tray's (0, 1, 0).
    EXPECT_EQ(tray.slots.GetWorldPosition(1), Vector3(2.0f, 1.0f, 0.0f));

    tray.seen.clear();
    tray.slots.positions[0]->SetLocalPosition({0.0f, 0.5f, 0.0f});
    tray.engine.Step();
    // No frame is stepped after this, so "off" and "on" can only come from within the SetActive
    // calls, while "moved" comes from the step before.
    tray.object.SetActive(false);
    tray.object.SetActive(true);
    EXPECT_EQ(tray.seen, (std::vector<std::string>{"moved", "off", "on"}));
}

TEST(SlotModel, IndicesOutsideTheTrayThrowAndATrayOfNoSlotsIsFull) {
    platform::Engine engine;
    SlotModel slots;
    slots.Initialize(2);
    EXPECT_FALSE(slots.IsFull());
    EXPECT_THROW(slots.Get(2), std::out_of_range);
    // The index is one below the range and must throw although the prize is null too.
    EXPECT_THROW(slots.Attach(nullptr, -1), std::out_of_range);
    SlotModel none;
    none.Initialize(0);
    EXPECT_TRUE(none.IsFull());
}
