/*
 * Spawns coins and other prizes from a PoolScene's two pools and checks what comes out: that a
 * copy is whole and owns its parts, that tiers and kinds differ from one another, and that the
 * level data names only prizes a pool can find. Each test builds a PoolScene of its own and takes
 * its prizes by tier index or by name. The first two tests share ExpectReferencesInside, which in
 * turn relies on the two Inside overloads. The last two judge the look, through transform
 * directions and material colours.
 */
#include <gtest/gtest.h>

#include <set>

#include "../prizes/PrizeTestKit.h"
#include "data/level/PrizeBluePrints.h"
#include "gameui/effects/MergePopAnimation.h"
#include "gameui/effects/MergeableEffect.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/TrailRenderer.h"
#include "platform/scene/Layers.h"
#include "prizes/MergeablePrizeBasic.h"
#include "prizes/MovableBasicGiveCoins.h"
#include "prizes/MovableChest.h"
#include "prizes/OutOfAreaChecker.h"
#include "support/LogCapture.h"

using platform::GameObject;
using platform::Transform;
using prize_test::PoolScene;

namespace {

// True when `object` is `root` or one of its descendants.
bool Inside(const platform::Component& c, const GameObject& root) {
    // Comparing addresses first settles the case of a component that sits on the root itself;
    // IsChildOf then covers the deeper ones.
    const Transform& t = c.GetTransform();
    return &t == &root.GetTransform() || t.IsChildOf(root.GetTransform());
}
bool Inside(const GameObject& o, const GameObject& root) {
    return Inside(o.GetTransform(), root);
}

// Every reference a prize holds must point into its own copy, never back at the template.
void ExpectReferencesInside(const MovableObject& prize) {
    const GameObject& root = prize.GetGameObject();
    // An empty list would let the loop below pass without checking anything. A failed ASSERT
    // leaves this helper only; the calling test goes on with its next line.
    ASSERT_FALSE(prize.colliders.empty());
    // Alive() stands before the dereference, so a dead reference is reported as a failure instead
    // of being followed.
    for (const auto& c : prize.colliders)
        EXPECT_TRUE(c.Alive() && Inside(*c, root));
    ASSERT_FALSE(prize.meshRenderer.empty());
    for (const auto& r : prize.meshRenderer)
        EXPECT_TRUE(r.Alive() && Inside(*r, root));
    EXPECT_NE(prize.GetRigidbody(), nullptr);
    EXPECT_NE(root.GetComponent<OutOfAreaChecker>(), nullptr);
}

}  // namespace

TEST(PrizeTemplates, EveryCoinTierCopiesIntoAWholeCoinOfItsOwn) {
    PoolScene s;
    testing_support::LogCapture log;
    const int prizeLayer = platform::Layers::NameToLayer("PrizeObject");
    ASSERT_GE(prizeLayer, 0);
    ASSERT_GE(s.Coins().PoolCount(), 8);
    // Starting at zero makes tier 0 prove a positive radius; after that each tier must be strictly
    // wider than the one before.
    float lastRadius = 0.0f;
    // Equal rewards collapse in the set: eight tiers of which two pay the same leave seven
    // entries, and the count after the loop fails.
    std::set<int> rewards;
    for (int tier = 0; tier < s.Coins().PoolCount(); ++tier) {
        SCOPED_TRACE(tier);
        // A cast to a reference throws std::bad_cast when the pool hands out another type, so the
        // test fails here and never works on a null coin.
        auto& coin = dynamic_cast<MergeablePrizeBasic&>(s.Coins().Spawn(tier, s.sink.AsPayout()));
        const GameObject& root = coin.GetGameObject();
        EXPECT_EQ(root.Layer(), prizeLayer);
        ExpectReferencesInside(coin);
        EXPECT_TRUE(coin.mergeNumberObj.Alive() && Inside(*coin.mergeNumberObj, root));
        EXPECT_TRUE(coin.numberText.Alive() && Inside(*coin.numberText, root));
        EXPECT_TRUE(coin.trailRenderer.Alive() && Inside(*coin.trailRenderer, root));
        // Tiers count from zero but are printed from one: tier 0 shows "1".
        EXPECT_EQ(coin.numberText->Text(), std::to_string(tier + 1));
        auto* effect = root.GetComponent<MergeableEffect>();
        ASSERT_NE(effect, nullptr);
        EXPECT_TRUE(effect->scalingBody.Alive() && Inside(*effect->scalingBody, root));
        EXPECT_FALSE(effect->scalingBody->GetGameObject().ActiveSelf()) << "the highlight starts hidden";
        EXPECT_NE(root.GetComponent<MergePopAnimation>(), nullptr);

        // The pointer form of the cast gives null for a collider of another shape, which the next
        // line turns into a clear failure. The width is read from the first collider, so its place
        // in the list matters.
        auto* cylinder = dynamic_cast<platform::CylinderCollider*>(coin.colliders[0].Get());
        ASSERT_NE(cylinder, nullptr);
        EXPECT_GT(cylinder->Radius(), lastRadius) << "a higher tier is a wider coin";
        lastRadius = cylinder->Radius();
        rewards.insert(coin.rewardCoin);
    }
    EXPECT_EQ(static_cast<int>(rewards.size()), s.Coins().PoolCount());
    EXPECT_EQ(log.Count(platform::LogLevel::Error) + log.Count(platform::LogLevel::Warning), 0u);
}

TEST(PrizeTemplates, TheChestAndTwoCoinPayingPrizesWithDifferentPayouts) {
    PoolScene s;
    auto& chest = s.SpawnPrize(content::kChestName);
    // typeid on a reference gives the type of the object itself and needs an exact match; a class
    // derived from MovableChest would fail here, though a dynamic_cast would accept it.
    EXPECT_EQ(typeid(chest), typeid(MovableChest));
    auto& duck = dynamic_cast<MovableBasicGiveCoins&>(s.SpawnPrize(content::kDuckName));
    auto& bar = dynamic_cast<MovableBasicGiveCoins&>(s.SpawnPrize(content::kGoldBarName));
    EXPECT_NE(duck.getCoin, bar.getCoin);
    // The casts give the list a single element type, since duck and bar are held as their derived
    // class.
    for (MovableObject* p : {&chest, static_cast<MovableObject*>(&duck), static_cast<MovableObject*>(&bar)}) {
        SCOPED_TRACE(p->PrizeName);
        ExpectReferencesInside(*p);
        // The layer is read from each collider's own object, which may be a child, so setting it
        // on the root alone need not be enough.
        for (const auto& c : p->colliders)
            EXPECT_EQ(c->GetGameObject().Layer(), platform::Layers::NameToLayer("PrizeObject"));
    }
}

TEST(PrizeTemplates, EveryAuthoredPlacementNamesATemplateThatThePoolsKnow) {
    PoolScene s;
    PrizeBluePrintsModel model;
    model.LoadLevelData(0);
    // Without any data the loop would pass having compared nothing.
    ASSERT_GT(model.DataLength(), 0);
    for (int i = 0; i < model.DataLength(); ++i) {
        auto list = model.Get(i);
        ASSERT_TRUE(list.has_value());
        for (int j = 0; j < list->Count(); ++j) {
            const std::string name = list->Item(j).GetMovableId();
            SCOPED_TRACE(name);
            // A negative index means that the coin pool has no prize of this name; the prize pool
            // is then asked.
            const int tier = s.Coins().IndexOfPrize(name);
            EXPECT_TRUE(tier >= 0 || s.Prizes().IndexOfPrize(name) >= 0);
            // For a coin, the pool index is the tier. A placement naming the coin at index 3 must
            // therefore carry tier 3, or the two would disagree about the same coin.
            if (tier >= 0) {
                EXPECT_EQ(list->Item(j).GetMergeableTier(), tier);
            }
        }
    }
}

// The player looks at the machine from its front (+z) and above, so that on screen right is world -x
// and up leans toward world -z. On the board the tier number is printed on both faces of a coin and
// reads upright from there, on a coin lying either way up; in the slot look (standing, facing the
// player) the slot number reads upright.
TEST(PrizeTemplates, EveryCoinPrintsItsTierReadablyFromThePlayersSide) {
    PoolScene s;
    const platform::Vector3 screenRight(-1.0f, 0.0f, 0.0f), boardUp(0.0f, 0.0f, -1.0f),
        standingUp(0.0f, 1.0f, 0.0f);
    // The label serves both as the name of the child to find and as the text of the failure trace,
    // so it must match the template's child name exactly.
    struct Look {
        const char* label;
        platform::Vector3 coinEuler;
        platform::Vector3 readUp;
    } looks[] = {
        {"FaceTop", {0.0f, 0.0f, 0.0f}, boardUp},
        {"FaceBottom", {180.0f, 0.0f, 0.0f}, boardUp},
        {"MergeNumber", {90.0f, 0.0f, 0.0f}, standingUp},
    };
    for (int tier = 0; tier < s.Coins().PoolCount(); ++tier) {
        auto& coin = dynamic_cast<MergeablePrizeBasic&>(s.Coins().Spawn(tier, s.sink.AsPayout()));
        coin.ShowNumber();
        for (const Look& look : looks) {
            SCOPED_TRACE(std::string(look.label) + " of tier " + std::to_string(tier));
            // The angles are set outright, not added, so no look depends on the one before it.
            coin.GetTransform().SetLocalEulerAngles(look.coinEuler);
            Transform* print = coin.GetTransform().Find(look.label);
            ASSERT_NE(print, nullptr);
            EXPECT_TRUE(print->GetGameObject().ActiveInHierarchy());
            const auto* text = print->GetGameObject().GetComponent<platform::TextMesh>();
            ASSERT_NE(text, nullptr);
            // The slot number is not tied to the tier, so its text is left unchecked.
            if (std::string(look.label) != "MergeNumber") {
                EXPECT_EQ(text->Text(), std::to_string(tier + 1));
            }
            // The dot product of two unit directions is the cosine of the angle between them, so
            // 0.99 allows about 8 degrees. Up alone would also accept a print seen from behind;
            // Right rules that out. In the FaceBottom look the half turn about x sends z to -z, so
            // that print's up must lie along the coin's own +z, while the top print's lies along
            // -z.
            EXPECT_GT(glm::dot(print->Up(), look.readUp), 0.99f);
            EXPECT_GT(glm::dot(print->Right(), screenRight), 0.99f);
            const platform::Color ink = text->GetColor();
            const platform::Color face = coin.meshRenderer.front()->GetColor();
            // The weights add up to 1, so brightness decides and not hue: full green (0.587) on
            // full red (0.299) differs by only 0.288 and fails.
            auto luminance = [](const platform::Color& c) {
                return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
            };
            EXPECT_GT(std::abs(luminance(ink) - luminance(face)), 0.3f) << "ink that stands out on the face";
        }
        // These are the angles of the MergeNumber look above; change one and the other has to
        // follow.
        EXPECT_EQ(coin.rotationForSlot, platform::Vector3(90.0f, 0.0f, 0.0f))
            << "the slot look the prints expect";
    }
}

// Each kind of prize stands apart at a glance: a look of several parts (not a plain disc), and a
// main colour (its first part's) away from every coin tier's and from every other prize's.
TEST(PrizeTemplates, EachPrizeKindStandsApartFromTheCoinsAndFromEachOther) {
    PoolScene s;
    // Distance in RGB below which two colours are taken for each other at a glance.
    constexpr float kApart = 0.2f;
    // Alpha is left out. Colours that differ by 0.1 in red and in green lie about 0.14 apart, too
    // close to pass.
    auto distance = [](const platform::Color& a, const platform::Color& b) {
        return glm::length(platform::Vector3(a.r - b.r, a.g - b.g, a.b - b.b));
    };
    std::vector<platform::Color> seen;
    for (const char* name : {content::kChestName, content::kDuckName, content::kGoldBarName}) {
        SCOPED_TRACE(name);
        MovableObject& prize = s.SpawnPrize(name);
        // The size check also guarantees that front() below has an element to return.
        ASSERT_GE(prize.meshRenderer.size(), 2u) << "a shape of several parts";
        const platform::Color main = prize.meshRenderer.front()->GetColor();
        for (const content::CoinTier& tier : content::CoinTiers())
            EXPECT_GT(distance(main, tier.color), kApart);
        for (const platform::Color& other : seen)
            EXPECT_GT(distance(main, other), kApart);
        // Added only after the comparisons, since a colour measured against itself is at distance
        // 0 and would fail. Each pair of prizes is still compared once.
        seen.push_back(main);
    }
}
