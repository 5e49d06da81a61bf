/*
 * Pins how prize placements are read from two sources: a JSON table loaded as a resource, and
 * layout components in a scene. The model tests turn data into JSON and back, or load tables from
 * a temporary resource root. The access tests build an engine, attach an access component and ask
 * it for lists by index. The two accesses differ on a bad index: the table one returns null, the
 * scene one throws. A scene placement can be copied into the data type the table uses.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "data/level/PrizeBluePrints.h"
#include "data/level/PrizeBluePrintsAccess.h"
#include "platform/scene/Engine.h"
#include "platform/services/Json.h"
#include "platform/services/Resources.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using platform::QuaternionXYZW;
using platform::Vector3;

namespace {

// Leaves `OnPushel` as the struct sets it, so a test that needs a riding prize sets the mark
// itself.
PrizeDataBluePrint Placement(int tier, std::string id, Vector3 pos, platform::Quaternion rot, Vector3 scale) {
    PrizeDataBluePrint p;
    p.MergeableTier = tier;
    p.MovableId = std::move(id);
    p.localPosition = pos;
    p.localRotation = rot;
    p.localScale = scale;
    return p;
}

// The resource root is reached through static calls and outlives a test. Without the reset in
// TearDown, a later test that reads the authored table would look in this temporary folder.
class BluePrintResourceTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Resources::SetRoot(resources.Path().string()); }
    void TearDown() override { platform::Resources::ResetRoot(); }
    void Put(const std::string& json) {
        testing_support::TempFolder::Write(resources / "PushelLevelData/BluePrints_00.json", json);
    }
    testing_support::TempFolder resources{"pushel-blueprints"};
};

}  // namespace

TEST(PrizeBluePrintsModel, JsonRoundTripIsExactAndKeepsKeyOrder) {
    PrizeBluePrintsList data;
    PrizeDataBluePrintList first;
    first.bluePrints.push_back(
        Placement(0, "CoinTier1", {0.1f, 0.5f, -0.25f}, QuaternionXYZW(0, 0, 0, 1), {1, 1, 1}));
    // Floats without a short exact decimal, a negative tier and a non-ASCII id: the text must
    // carry enough digits for each float to come back equal.
    first.bluePrints.push_back(Placement(-1, "日本", {1e-7f, 3.3333333f, 12345.678f},
                                         QuaternionXYZW(0.1f, 0.2f, 0.3f, 0.9f), {0.7f, 2, 0}));
    // One that rides on the pusher: the mark is written after the pose, and only where it is set.
    first.bluePrints.push_back(
        Placement(2, "CoinTier3", {0, 0.13f, -0.5f}, QuaternionXYZW(0, 0, 0, 1), {1, 1, 1}));
    first.bluePrints.back().OnPushel = true;
    data.list.emplace_back(first);
    data.list.emplace_back(PrizeDataBluePrintList{});
    // A null entry differs from an empty list. They are written as null and {"bluePrints":[]} and
    // must come back as they were.
    data.list.emplace_back(std::nullopt);
    const std::string json = PrizeBluePrintsModel::CreateJson(data);
    // 0.1f is written as 0.1, not as the longer expansion of its binary value, and whole floats
    // keep one decimal, while the tier is a plain integer.
    const std::string head =
        R"({"list":[{"bluePrints":[{"MergeableTier":0,"MovableId":"CoinTier1","localPosition":{"x":0.1,"y":0.5,"z":-0.25},)"
        R"("localRotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},"localScale":{"x":1.0,"y":1.0,"z":1.0}},{)";
    EXPECT_EQ(json.substr(0, head.size()), head);
    EXPECT_NE(json.find(R"("localScale":{"x":1.0,"y":1.0,"z":1.0},"OnPushel":true}]})"), std::string::npos)
        << json;
    // Equal first and last positions mean one occurrence; the find above rules out that both are
    // npos.
    EXPECT_EQ(json.find("OnPushel"), json.rfind("OnPushel")) << "written for the one placement that rides";
    EXPECT_NE(json.find(R"({"bluePrints":[]},null]})"), std::string::npos) << json;
    EXPECT_EQ(PrizeBluePrintsModel::CreateData(json), data);
    EXPECT_EQ(PrizeBluePrintsModel::CreateData("null"), std::nullopt);
}

TEST(PrizeBluePrintsModel, TheLargestFloatsRoundTrip) {
    constexpr float kMax = std::numeric_limits<float>::max();
    PrizeBluePrintsList data;
    PrizeDataBluePrintList list;
    // At these limits a decimal rounded up too far would leave the float range when read back, and
    // one with too few digits could lose the smallest denormal.
    list.bluePrints.push_back(Placement(0, "Edge", {kMax, -kMax, std::numeric_limits<float>::denorm_min()},
                                        QuaternionXYZW(-kMax, kMax, 0, 1), {kMax, kMax, -kMax}));
    data.list.emplace_back(list);
    EXPECT_EQ(PrizeBluePrintsModel::CreateData(PrizeBluePrintsModel::CreateJson(data)), data);
}

TEST_F(BluePrintResourceTest, MissingPartsAndNullsAndLookups) {
    PrizeBluePrintsModel model;
    EXPECT_EQ(model.DataLength(), 0);
    EXPECT_EQ(model.Get(0), std::nullopt);
    // Four entries, one for each shape: a partial placement, an empty list, an object without the
    // key, and null.
    Put(R"({"list":[{"bluePrints":[{"MovableId":"Chest","localPosition":{"y":2}}]},{"bluePrints":[]},{},null]})");
    testing_support::LogCapture log;
    model.LoadLevelData(0);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u);  // rotation and scale were not authored
    EXPECT_EQ(model.DataLength(), 4);
    const std::optional<PrizeDataBluePrintList> first = model.Get(0);
    // Absent numbers become 0, the w of the rotation included, so a rotation left out is all zeros
    // and not the identity (0, 0, 0, 1).
    EXPECT_EQ(first->bluePrints.at(0),
              Placement(0, "Chest", {0, 2, 0}, QuaternionXYZW(0, 0, 0, 0), {0, 0, 0}));
    EXPECT_EQ(model.Get(1)->Count(), 0);
    EXPECT_EQ(model.Get(2)->Count(), 0);  // no "bluePrints": an empty list
    // A null entry and an index past either end both give nullopt; only DataLength tells them
    // apart.
    EXPECT_EQ(model.Get(3), std::nullopt);
    EXPECT_EQ(model.Get(4), std::nullopt);
    EXPECT_EQ(model.Get(-1), std::nullopt);
    EXPECT_THROW(model.Get(0)->Item(1), std::out_of_range);

    // Most of these have the wrong type in one place. 1e39 is a valid JSON number but exceeds the
    // float maximum of about 3.4e38, so it is refused rather than read as infinity.
    for (const char* bad :
         {"[]", R"({"list":[{"bluePrints":{}}]})", R"({"list":[{"bluePrints":[{"localScale":{"x":"1"}}]}]})",
          R"({"list":[{"bluePrints":[{"localScale":{"x":1e39}}]}]})", R"({"list":[5]})",
          R"({"list":[{"bluePrints":[{"OnPushel":1}]}]})"}) {
        Put(bad);
        EXPECT_THROW(model.LoadLevelData(0), platform::JsonReadError) << bad;
        // The kept table is replaced only by a load that succeeds, so the four entries of the good
        // file outlast each throw.
        EXPECT_EQ(model.DataLength(), 4) << bad;
    }
    EXPECT_THROW(model.LoadLevelData(3), platform::ResourceNotFound);
    EXPECT_EQ(model.DataLength(), 4);
    EXPECT_EQ(model.TablePath(), "PushelLevelData/BluePrints_00") << "the table kept is the one named";
}

TEST(PrizeBluePrintsModel, TheAuthoredDataModeZeroLoads) {
    platform::Engine engine;
    auto& access = engine.CreateObject("source").AddComponent<PrizeDataBluePrintsAccess>();
    EXPECT_EQ(access.GetBluePrintCount(), 0);
    EXPECT_EQ(access.GetBluePrint(0), nullptr);
    // Until Init runs there is no table: the count is 0 and even index 0 gives null.
    access.Init(0);
    EXPECT_EQ(access.SourceName(), "placement table \"PushelLevelData/BluePrints_00\"");
    const int count = access.GetBluePrintCount();
    // A lower bound, so adding layouts keeps this passing.
    EXPECT_GE(count, 12);
    for (int i = 0; i < count; ++i) {
        IPresentPositionBluePrintList* list = access.GetBluePrint(i);
        ASSERT_NE(list, nullptr);
        EXPECT_GT(list->Count(), 0) << i;
        EXPECT_FALSE(list->Item(0).GetMovableId().empty()) << i;
    }
    EXPECT_EQ(access.GetBluePrint(count), nullptr);
    EXPECT_EQ(access.GetBluePrint(-1), nullptr);
}

namespace {

// A component, so it has a transform to take a pose from, and an IPlacedPrize, so a layout can
// refer to it.
struct FakePrize : platform::Component, IPlacedPrize {
    explicit FakePrize(std::string prizeName) : name(std::move(prizeName)) {}
    std::string GetPrizeName() const override { return name; }
    std::string name;
};

}  // namespace

TEST(PrizeBluePrintsAccess, GathersSortsAndHidesTheSceneLayouts) {
    platform::Engine engine;
    auto& root = engine.CreateObject("source");
    // Held inactive until the tree is complete. Nothing here calls an Init, as the table access
    // needs; the layouts are there to be gathered when the root is switched on.
    root.SetActive(false);
    // Children at sibling positions 0, 1, 2; the layouts are created in the order 2, 0, 1.
    auto& a = engine.CreateObject("a", &root.GetTransform());
    auto& b = engine.CreateObject("b", &root.GetTransform());
    auto& c = engine.CreateObject("c", &root.GetTransform());
    // Created before the prizes under "a", which is what gives it sibling index 0 there.
    auto& nested = engine.CreateObject("nested", &a.GetTransform());
    auto& listC = c.AddComponent<PositionBluePrintList>();
    auto& listA = a.AddComponent<PositionBluePrintList>();
    auto& listB = b.AddComponent<PositionBluePrintList>();
    // Sibling index 0 under "a": ties with "a" and keeps its later discovery order.
    auto& listNested = nested.AddComponent<PositionBluePrintList>();
    auto& prize0 = engine.CreateObject("p0", &a.GetTransform()).AddComponent<FakePrize>("Chest");
    auto& prize1 = engine.CreateObject("p1", &a.GetTransform()).AddComponent<FakePrize>("Coin_01");
    prize1.GetTransform().SetLocalPosition({1, 2, 3});
    listA.SetMovableObjects({platform::Ref<IPlacedPrize>(&prize0), platform::Ref<IPlacedPrize>(&prize1)});
    auto& access = root.AddComponent<PrizeBluePrintsAccess>();
    root.SetActive(true);

    ASSERT_EQ(access.GetBluePrintCount(), 4);
    EXPECT_EQ(access.SourceName(), "the placement layouts under \"source\"");
    // The order follows the sibling index, not creation: a 0, nested 0, b 1, c 2. The tie holds
    // only if sorting keeps equal entries in the order they were found.
    EXPECT_EQ(access.GetBluePrint(0), &listA);
    EXPECT_EQ(access.GetBluePrint(1), &listNested);
    EXPECT_EQ(access.GetBluePrint(2), &listB);
    EXPECT_EQ(access.GetBluePrint(3), &listC);
    // ActiveSelf is an object's own flag, so "nested" must be switched off itself and not merely
    // hidden through its parent.
    for (auto* go : {&a, &b, &c, &nested})
        EXPECT_FALSE(go->ActiveSelf()) << go->Name();
    for (int bad : {-1, 4}) {
        try {
            access.GetBluePrint(bad);
            FAIL() << bad;
        } catch (const InvalidIndexError& e) {
            EXPECT_STREQ(e.what(), "Invalid index");
        }
    }

    IPrizeBluePrint& item = listA.Item(1);
    EXPECT_EQ(&listA.Item(1), &item);
    // A scene prize is known by its name, so the tier reads -1.
    EXPECT_EQ(item.GetMergeableTier(), -1);
    EXPECT_EQ(item.GetMovableId(), "Coin_01");
    EXPECT_EQ(item.GetLocalPosition(), Vector3(1, 2, 3));
    // An untouched transform has scale 1, whereas a scale missing from the table reads as 0.
    EXPECT_EQ(listA.Item(0).GetLocalScale(), Vector3(1, 1, 1));
    EXPECT_THROW(item.SetMovableId("x"), NotImplementedError);
    EXPECT_THROW(item.SetMergeableTier(1), NotImplementedError);
    try {
        listA.Item(2);
        FAIL();
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ(e.what(), "PositionBluePrint index out of range:2");
    }
    // A data copy of a scene placement.
    PrizeDataBluePrint copy(item);
    EXPECT_EQ(copy.MovableId, "Coin_01");
    EXPECT_EQ(copy.MergeableTier, -1);
    EXPECT_EQ(copy.localPosition, Vector3(1, 2, 3));
}
