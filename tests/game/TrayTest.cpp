// The tray through the real pointer path: the add-coin button, then a scripted pointer whose ray
// meets the tap collider, on the authored scene with real physics.

#include <gtest/gtest.h>

#include "GameTestKit.h"
#include "game/PrizeDragger.h"
#include "gameui/effects/MergePopAnimation.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "prizes/MergeablePrize.h"
#include "prizes/MergeablePrizePool.h"
#include "support/MathExpect.h"

using game_test::GameWorld;
using platform::Vector3;
using testing_support::ExpectNear;

namespace {

// Level 0: nothing on the board, one prize to collect. Level 1: one coin tipping over the front edge.
const std::vector<game_test::TestLevel> kEmptyLevel{
    {{}, 1, false, 0, 0},
    {{{"Coin_00", {0.0f, 0.1f, content::machine::kBoardFrontZ + 0.03f}}}, 1, false, 0, 0}};

// The index is given for any prize, coin or not, so a test that has another kind of prize in the
// tray compares against this function instead of a written number.
int Tier(const MovableObject* prize) {
    return prize == nullptr ? -1 : prize->PoolIndex();
}

// The tray as tiers by slot, -1 for empty.
std::vector<int> Tiers(const GameWorld& w) {
    // One entry for each slot, so comparing with a shorter list fails unless the result is cut to
    // length first.
    std::vector<int> tiers;
    for (int i = 0; i < w.Game().GetSlotModel().SlotCount(); ++i)
        tiers.push_back(Tier(w.Slot(i)));
    return tiers;
}

// Writes to the saved records and not to a running tray, so the tests call it before Start. Slots
// past the end of the list keep what the records already hold, and the list must not be longer
// than the tray.
void FillTray(GameWorld& w, const std::vector<int>& tiers) {
    for (std::size_t i = 0; i < tiers.size(); ++i)
        w.records.slots[i] = SlotData{tiers[i], ""};
}

}  // namespace

TEST(Tray, BuyingTakesExactlyThePriceAndFillsTheLowestFreeSlot) {
    struct Case {
        const char* name;
        int coins;
        std::vector<int> tray;  // saved tiers by slot
        int expectedCoins;
        std::vector<int> expectedTray;
    };
    const std::vector<int> empty(10, -1);
    const std::vector<int> full(10, 0);
    // The rows fix the price at 10: 10 coins leave 0, 25 leave 15, and 9 buy nothing. The row with
    // 100 coins has enough to pay, so only the full tray can be the reason for its refusal. In {3,
    // -1, 2} the new tier 0 coin goes to slot 1, before the free slots behind it.
    const Case cases[] = {
        {"exactly the price", 10, {}, 0, {0, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"the lowest free slot", 25, {3, -1, 2}, 15, {3, 0, 2, -1, -1, -1, -1, -1, -1, -1}},
        {"too few coins", 9, {}, 9, empty},
        {"a full tray", 100, full, 100, full},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld w(kEmptyLevel);
        w.records.coin = c.coins;
        FillTray(w, c.tray);
        w.Start(0);
        w.Buy();
        w.Run(0.3f);
        EXPECT_EQ(w.Game().GetCoinModel().Coin(), c.expectedCoins);
        EXPECT_EQ(Tiers(w), c.expectedTray);
        // A purchase always lowers the coins in these rows, so an unchanged count marks the
        // refused ones. Calling the handler directly passes by the button, so the refusal cannot
        // rest on the button's state alone.
        if (c.expectedCoins == c.coins) {
            w.Game().OnAddCoin();  // the handler refuses too, button or not
            EXPECT_EQ(w.Game().GetCoinModel().Coin(), c.coins);
            EXPECT_EQ(Tiers(w), c.expectedTray);
        }
    }
}

// The two presses, 0.2 and 0.1 from the anchor, put the pick-up radius between those distances. A
// changed radius outside that range fails one half of the test.
TEST(Tray, APressPicksTheCoinWithinItsPickUpRadiusOnly) {
    GameWorld w(kEmptyLevel);
    FillTray(w, {1});
    w.Start(0);
    const Vector3 anchor = w.Anchor(0);
    w.pointer.Press(anchor + Vector3(0.2f, 0.0f, 0.0f));
    ExpectNear(w.Slot(0)->GetTransform().Position(), anchor);  // 0.2 away picks nothing
    // Ends the first press, so that the second one starts a gesture of its own instead of
    // continuing one that picked nothing.
    w.pointer.Release(anchor + Vector3(0.2f, 0.0f, 0.0f));
    w.pointer.Press(anchor + Vector3(0.1f, 0.0f, 0.0f));
    // The pointer ends about 0.14 from the anchor and about 0.10 from where it was pressed. Both
    // are well over the 0.05 asked for below, so the check does not depend on where the coin was
    // gripped.
    w.pointer.Move(anchor + Vector3(0.1f, 0.02f, 0.1f));
    EXPECT_GT(glm::length(w.Slot(0)->GetTransform().Position() - anchor), 0.05f) << "0.1 away: it follows";
    EXPECT_FALSE(w.scene->ui.addCoinButton->GetGameObject().ActiveSelf()) << "hidden while dragging";
    w.pointer.Release(anchor + Vector3(0.1f, 0.02f, 0.1f));
    ExpectNear(w.Slot(0)->GetTransform().Position(),
               anchor);  // released over its own slot: back at the anchor
    EXPECT_TRUE(w.scene->ui.addCoinButton->GetGameObject().ActiveSelf());
}

TEST(Tray, OverTheMachineTheCoinTakesTheGameLookAndDropsInBackOverTheTrayTheSlotLook) {
    GameWorld w(kEmptyLevel);
    FillTray(w, {2});
    w.Start(0);
    // Keeps the coin itself, because Slot(0) is null once the coin has left the tray. The cast to
    // a reference throws if the slot holds a prize of another type.
    auto& coin = dynamic_cast<MergeablePrize&>(*w.Slot(0));
    w.pointer.Press(w.Anchor(0));
    // The button stays down from the press to the release below, so the coin goes over the
    // machine, back over the tray and out again within one drag. The look has to follow the place
    // each time, not just the first.
    w.pointer.Move(w.OverMachine(0.0f, 0.3f));
    EXPECT_TRUE(coin.IsScaleModeGame());
    EXPECT_FALSE(coin.mergeNumberObj->ActiveSelf()) << "number hidden over the machine";
    EXPECT_NEAR(coin.GetTransform().Position().y, w.Game().Parts().coinDropLineY, 1e-4f)
        << "never below the line";
    w.pointer.Move(w.Anchor(3));
    EXPECT_FALSE(coin.IsScaleModeGame());
    EXPECT_TRUE(coin.mergeNumberObj->ActiveSelf());
    w.pointer.Move(w.OverMachine(0.2f, 0.3f));
    // The slot is empty and the body dynamic right after the release, before the physics run that
    // lets the coin fall.
    w.pointer.Release(w.OverMachine(0.2f, 0.3f));
    EXPECT_EQ(w.Slot(0), nullptr) << "it left the tray";
    EXPECT_FALSE(coin.GetRigidbody()->IsKinematic());
    // Time for the fall from the drop line. The checks afterwards want the coin low down, not
    // behind the machine, and still working, so it has not gone back to its pool.
    w.Run(1.5f);
    EXPECT_LT(coin.GetTransform().Position().y, 0.2f) << "it fell onto the pusher floor or the board";
    EXPECT_GT(coin.GetTransform().Position().z, -1.5f);
    EXPECT_TRUE(coin.IsWorking());
}

TEST(Tray, ReleasingOverTheTrayMovesMergesOrReturnsTheCoin) {
    struct Case {
        const char* name;
        std::vector<int> tray;
        int from;
        Vector3 offset;  // from the target anchor
        int target;
        std::vector<int> expected;
        bool popped;
    };
    const Vector3 none{0.0f};
    // Tier 2 on tier 2 leaves one coin of tier 3 in the target slot and empties the slot it came
    // from. Two coins of tier 7 stay as they are, since there is no higher tier. In the last row
    // the target slot 0 is free, so only the offset of -0.42 in z keeps the coin from moving
    // there.
    const Case cases[] = {
        {"onto a free slot", {2, -1, -1}, 0, none, 2, {-1, -1, 2}, false},
        {"onto an equal coin: one coin of the next tier", {2, -1, 2}, 0, none, 2, {-1, -1, 3}, true},
        {"onto another tier: back to its own slot", {2, 1}, 0, none, 1, {2, 1, -1}, false},
        {"top tier never merges", {7, 7}, 0, none, 1, {7, 7, -1}, false},
        {"beyond the drop radius of every slot: back to its own",
         {-1, 2},
         1,
         Vector3(0.0f, 0.0f, -0.42f),
         0,
         {-1, 2, -1},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld w(kEmptyLevel);
        FillTray(w, c.tray);
        w.Start(0);
        MergeablePrizePool& pool = *w.scene->prizes.pools.coinPool;
        // Counted after Start, so the coins restored to the tray are included. A merge returns two
        // coins and lends one, which makes the count one lower; a move or a return leaves it
        // unchanged.
        const std::size_t before = pool.Workings().size();
        const Vector3 from = w.Anchor(c.from);
        w.pointer.Drag(from, w.Anchor(c.target) + c.offset);
        std::vector<int> tiers = Tiers(w);
        // Cuts the ten slots down to the few that the row writes out. The slots behind them are
        // free in these rows.
        tiers.resize(c.expected.size());
        EXPECT_EQ(tiers, c.expected);
        // Whatever the outcome, a coin left in the tray must rest on the anchor of the slot that
        // now holds it. This catches a slot model that changed while the coin itself was not moved
        // along.
        for (int i = 0; i < 10; ++i)
            if (MovableObject* prize = w.Slot(i))
                ExpectNear(prize->GetTransform().Position(), w.Anchor(i));
        // May be null in the rows without a merge, as in the last one, where the target slot stays
        // free. It is used only when a merge is expected.
        auto* merged = dynamic_cast<MergeablePrize*>(w.Slot(c.target));
        if (c.popped) {
            ASSERT_NE(merged, nullptr);
            auto* pop = merged->GetGameObject().GetComponent<MergePopAnimation>();
            ASSERT_NE(pop, nullptr);
            EXPECT_TRUE(pop->IsPlaying()) << "the merged coin pops in";
            EXPECT_EQ(pool.Workings().size(), before - 1) << "both old coins went back";
        } else {
            EXPECT_EQ(pool.Workings().size(), before);
        }
        EXPECT_EQ(w.Game().GetSlotModel().SlotCount(), 10);
    }
}

TEST(Tray, ARestoredPrizeGoesBackToItsAnchorAndNoMergeHappensWhileTheModeChanges) {
    GameWorld w(kEmptyLevel);
    // A slot saved with a prize name and tier -1 brings back a prize that is not a coin. The two
    // slots after it hold equal coins, which would merge if one were released over the other.
    w.records.slots[0] = SlotData{-1, content::kDuckName};
    w.records.slots[1] = SlotData{1, ""};
    w.records.slots[2] = SlotData{1, ""};
    // Level 1 is the one with a coin at the front edge. One collected prize meets its target, so
    // that coin alone can bring about the change of mode below.
    w.Start(1);
    ASSERT_NE(w.Slot(0), nullptr);
    EXPECT_EQ(w.Slot(0)->PrizeName, content::kDuckName);
    w.pointer.Drag(w.Anchor(0), w.OverMachine(0.0f, 0.2f));
    ExpectNear(w.Slot(0)->GetTransform().Position(), w.Anchor(0));  // a prize that is not a coin goes back
    EXPECT_TRUE(w.Slot(0)->GetRigidbody()->IsKinematic());

    // The opening coin falls in and reaches the target while a coin is held over its equal: the tap
    // input goes off during the change of mode, which ends the drag there without a merge.
    w.pointer.Press(w.Anchor(1));
    // There is no release after this move: the coin is still held over its equal when the mode
    // changes.
    w.pointer.Move(w.Anchor(2));
    // Stops at the first change away from the Game mode. The five seconds are only an upper limit,
    // and reaching it fails the test instead of letting it run on.
    ASSERT_TRUE(w.RunUntil(5.0f, [&] { return w.Game().UIMode() != PushelGameUIControlMode::Game; }));
    // Slot 0 is compared with itself, because its index does not matter here. What counts is that
    // both tier 1 coins are still there and no tier 2 coin has appeared.
    EXPECT_EQ(Tiers(w), (std::vector<int>{Tier(w.Slot(0)), 1, 1, -1, -1, -1, -1, -1, -1, -1}));
    ExpectNear(w.Slot(1)->GetTransform().Position(), w.Anchor(1));  // back in its own slot
}

TEST(Tray, AtEveryWindowShapeCoinsAreBoughtMergedAndDroppedInThroughThePointer) {
    struct Shape {
        int width, height;
    };
    // Each one a resize of the window before it.
    const Shape shapes[] = {{1280, 720}, {1000, 1000}, {450, 1000}, {2000, 900}, {800, 1000}, {720, 1280}};
    // One world serves all the shapes. Each round buys two coins, merges them and drops the result
    // into the machine, so the tray is empty again for the next shape.
    GameWorld w(kEmptyLevel);
    w.records.coin = 1000;
    w.Start(0);
    for (const Shape& shape : shapes) {
        SCOPED_TRACE(testing::Message() << shape.width << " x " << shape.height);
        platform::Screen::SetSize(shape.width, shape.height);
        // Gives the game a second to follow the new window before the button and the anchors are
        // used. The anchors are asked for again in every round, not kept from the shape before.
        w.Run(1.0f);
        const int coins = w.Game().GetCoinModel().Coin();
        w.Buy();
        w.Buy();
        EXPECT_EQ(w.Game().GetCoinModel().Coin(), coins - 2 * w.Game().spawnCoinCost)
            << "+ Coin answers the pointer";
        ASSERT_EQ(Tiers(w), (std::vector<int>{0, 0, -1, -1, -1, -1, -1, -1, -1, -1}));
        w.pointer.Drag(w.Anchor(0), w.Anchor(1));
        ASSERT_EQ(Tiers(w), (std::vector<int>{-1, 1, -1, -1, -1, -1, -1, -1, -1, -1})) << "merged by a drag";
        // Taken before the drag, since the slot no longer leads to the coin once it has been
        // dropped.
        auto* coin = w.Slot(1);
        w.pointer.Drag(w.Anchor(1), w.OverMachine(0.3f, 0.2f));
        EXPECT_EQ(w.Slot(1), nullptr) << "dropped into the machine";
        w.Run(1.5f);
        EXPECT_LT(coin->GetTransform().Position().y, 0.2f) << "it fell onto the pusher floor or the board";
    }
    // The screen size is shared by the whole test program, so it goes back to 720 x 1280 for the
    // tests that run after this one.
    platform::Screen::SetSize(720, 1280);
}

// The tap plane reaches past the walls and the front edge; a coin let go there still falls into the
// machine, from the nearest point where it falls clear of the walls, and stays on the board.
TEST(Tray, ACoinLetGoOverAWallOrTheFrontEdgeFallsInsideTheMachine) {
    struct Release {
        const char* where;
        float x, z;  // machine space, at the drop line
    };
    const Release releases[] = {
        {"over the left wall", -1.1f, -0.6f},   {"past the left wall", -1.5f, 0.3f},
        {"over the right wall", 1.1f, -0.6f},   {"past the right wall", 1.5f, 0.3f},
        {"over the left gutter", -1.15f, 1.2f}, {"over the right gutter", 1.15f, 1.2f},
        {"over the front edge", -0.5f, 1.45f},  {"just behind the front edge", 0.5f, 1.35f},
        {"over the back wall", 0.0f, -1.4f},    {"past the right wall at the front", 1.4f, 1.45f},
    };
    GameWorld w(kEmptyLevel);
    // Ten coins for the ten releases: release i uses the coin in slot i, so the two lists must
    // have the same length.
    FillTray(w, {0, 1, 2, 3, 0, 1, 2, 3, 0, 1});
    w.Start(0);
    const content::DropArea area = content::MachineDropArea();
    // The drop area is given in machine space and the coins have world positions, so each position
    // goes through this transform before it is compared.
    const platform::Transform& space = w.scene->machine.root->GetTransform();
    std::vector<MovableObject*> dropped;
    for (int slot = 0; slot < static_cast<int>(std::size(releases)); ++slot) {
        const Release& r = releases[slot];
        SCOPED_TRACE(r.where);
        MovableObject* coin = w.Slot(slot);
        ASSERT_NE(coin, nullptr);
        w.pointer.Drag(w.Anchor(slot), w.OverMachine(r.x, r.z), 3);
        EXPECT_EQ(w.Slot(slot), nullptr) << "let go over the machine: it left the tray";
        // Read straight after the release, before the long run below, so it shows where the coin
        // was let go and not where it came to rest.
        const Vector3 at = space.InverseTransformPoint(coin->GetTransform().Position());
        EXPECT_GE(at.x, area.minX - 1e-3f);
        EXPECT_LE(at.x, area.maxX + 1e-3f);
        EXPECT_GE(at.z, area.minZ - 1e-3f);
        EXPECT_LE(at.z, area.maxZ + 1e-3f);
        // The nearest point inside: a side past the area is held at its edge, the other side kept.
        if (std::abs(r.x) > area.maxX) {
            EXPECT_NEAR(std::abs(at.x), area.maxX, 1e-3f);
        }
        if (r.z > area.maxZ) {
            EXPECT_NEAR(at.z, area.maxZ, 1e-3f);
        }
        dropped.push_back(coin);
    }
    // All ten coins fall and settle together, so they may also push each other. They must still
    // end up on the board.
    w.Run(3.0f);
    for (std::size_t i = 0; i < dropped.size(); ++i) {
        SCOPED_TRACE(releases[i].where);
        const Vector3 at = space.InverseTransformPoint(dropped[i]->GetTransform().Position());
        EXPECT_EQ(dropped[i]->GetStatus(), MovableObject::eGetStatus::None) << "neither collected nor lost";
        EXPECT_LT(std::abs(at.x), 0.5f * content::machine::kBoardWidth) << "on the board";
        EXPECT_LT(std::abs(at.z), content::machine::kBoardFrontZ);
        // The lower limit allows for a coin sinking slightly into the board, the upper one for a
        // coin that lies on the pusher or on other coins.
        EXPECT_GT(at.y, -0.05f);
        EXPECT_LT(at.y, content::machine::kPusherHeight + 0.3f);
    }
}
