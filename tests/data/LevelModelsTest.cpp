#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <deque>
#include <map>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "FiveLevelSequence.h"
#include "data/level/LevelModels.h"
#include "foundation/random/SeedRandom.h"
#include "platform/services/Resources.h"
#include "support/TempFolder.h"

using ResultCheckers::TargetBlockType;
using ResultCheckers::TargetData;

namespace {

// The kinds a game counts here: every other prize and the chest.
const PrizeKindTable& Kinds() {
    static const PrizeKindTable kinds({{"", TargetBlockType::None, PrizeKindFailure::OpeningCount, {}},
                                       {"Chest", TargetBlockType::Chest, PrizeKindFailure::OutOfReach, {}}});
    return kinds;
}

// A stream that replays a script from its start at every setSeed.
class ScriptedStream : public ILevelRandomStream {
public:
    explicit ScriptedStream(std::vector<int> script) : _script(std::move(script)) {}
    void setSeed(int seed) override {
        seeds.push_back(seed);
        _next = 0;
    }
    int Range(int min, int max) override {
        int v = _script.at(_next++ % _script.size());
        EXPECT_GE(v, min);
        EXPECT_LT(v, max);
        return v;
    }
    platform::Random::State GetState() const override { return {static_cast<std::uint32_t>(_next)}; }
    void SetState(const platform::Random::State& state) override { _next = state.s0; }
    std::vector<int> seeds;

private:
    std::vector<int> _script;
    std::size_t _next = 0;
};

// Tables written by the test into their own resource folder.
class LevelTablesTest : public ::testing::Test {
protected:
    void SetUp() override { platform::Resources::SetRoot(resources.Path().string()); }
    void TearDown() override { platform::Resources::ResetRoot(); }
    void Put(const std::string& path, const std::string& json) {
        testing_support::TempFolder::Write(resources / (path + ".json"), json);
    }
    // A level table of `count` levels whose positionDataIndex is the level's own index.
    void PutLevels(int count, int dataMode = 0) {
        std::string json = "{\"list\":[";
        for (int i = 0; i < count; ++i)
            json += (i ? "," : "") + std::string("{\"positionDataIndex\":") + std::to_string(i) + "}";
        Put(TableResourcePath("PushelLevelData/Level_{0:D2}", dataMode), json + "]}");
    }
    testing_support::TempFolder resources{"pushel-levels"};
};

// The three tables of one data mode, loaded together.
struct Tables {
    explicit Tables(int dataMode) {
        levels.LoadData(dataMode);
        targets.LoadData(dataMode);
        modes.LoadData(dataMode);
    }
    PushelLevelModel levels;
    PushelTargetDataModel targets;
    PushelGameModeModel modes;
};

}  // namespace

TEST(LevelResources, TheAuthoredDataModeZeroLoadsAndIsConsistent) {
    Tables tables(0);
    auto& [levels, targets, modes] = tables;
    EXPECT_EQ(levels.LoadedPath(), "PushelLevelData/Level_00");
    EXPECT_EQ(targets.LoadedPath(), "PushelLevelData/Target_00");
    EXPECT_EQ(modes.LoadedPath(), "PushelLevelData/Mode_00");
    EXPECT_GE(levels.DataLength(), 12);
    EXPECT_NO_THROW(ValidateLevelTables(levels, targets, modes, levels.DataLength(), Kinds()));
    EXPECT_EQ(targets.Get(8), (TargetData{ResultCheckers::TargetType::Get, 1, true, TargetBlockType::Chest}));
    EXPECT_EQ(modes.Get(2)->modeType, ModeType::RefillTargetOnGet);
}

TEST(LevelResources, LevelsPastTheLastNeverRepeatAndAreStable) {
    PushelLevelModel levels;
    levels.LoadData(0);
    const int count = levels.DataLength();
    EXPECT_NE(levels.Get(count)->positionDataIndex, levels.Get(count - 1)->positionDataIndex);
    std::vector<int> forward;
    for (int k = count; k <= count + 501; ++k)
        forward.push_back(levels.Get(k)->positionDataIndex);
    for (std::size_t i = 0; i + 1 < forward.size(); ++i)
        EXPECT_NE(forward[i], forward[i + 1]) << i;
    for (int k = count + 501; k >= count; k -= 7)
        EXPECT_EQ(levels.Get(k)->positionDataIndex, forward[k - count]);
}

TEST(LevelModel, TheCountingRuleWithAScriptedStream) {
    testing_support::TempFolder resources("pushel-scripted");
    auto stream = std::make_unique<ScriptedStream>(std::vector<int>{2, 2, 0, 0, 1, 1, 2});
    ScriptedStream* script = stream.get();
    PushelLevelModel levels(std::move(stream));
    platform::Resources::SetRoot(resources.Path().string());
    testing_support::TempFolder::Write(
        resources / "PushelLevelData/Level_00.json",
        R"({"list":[{"positionDataIndex":0},{"positionDataIndex":1},{"positionDataIndex":2}]})");
    levels.LoadData(0);
    platform::Resources::ResetRoot();
    EXPECT_EQ(levels.Get(2)->positionDataIndex, 2);
    EXPECT_TRUE(script->seeds.empty());  // authored levels never touch the stream
    EXPECT_EQ(levels.Get(3)->positionDataIndex, 0);
    EXPECT_EQ(levels.Get(4)->positionDataIndex, 1);
    EXPECT_EQ(levels.Get(5)->positionDataIndex, 2);
    EXPECT_EQ(levels.Get(3)->positionDataIndex, 0);
    // Seeded for the first walk and for the walk back to level 3; level 4 and 5 went on from there.
    EXPECT_EQ(script->seeds, (std::vector<int>{923746, 923746}));
}

// Pins the order of the levels past the last authored one: a change here moves every player whose
// saved level index lies past the authored levels to another level. Five levels, as authored by the
// test, so that authoring the game's own levels does not move the pin.
TEST_F(LevelTablesTest, LevelsPastTheLastFollowTheFrozenSequence) {
    PutLevels(5);
    PushelLevelModel levels;
    levels.LoadData(0);
    std::vector<int> picked;
    for (int k = 5; k < 25; ++k)
        picked.push_back(levels.Get(k)->positionDataIndex);
    EXPECT_EQ(picked, (std::vector<int>{3, 0, 4, 2, 3, 4, 0, 1, 0, 3, 1, 0, 4, 1, 0, 3, 0, 3, 1, 3}));
}

// The engine generator as a level stream, counting its draws.
class CountingStream : public SeedRandomLevelStream {
public:
    int Range(int min, int max) override {
        ++draws;
        return SeedRandomLevelStream::Range(min, max);
    }
    long long draws = 0;
};

// The level past the last as the plain rule gives it, walked once from the start: the level of each
// index in `indices` (ascending) for a table of `count` levels.
std::map<int, int> WalkedFromTheStart(int count, const std::vector<int>& indices) {
    SeedRandom stream(PushelLevelModel::RandomSeed);
    std::map<int, int> out;
    int prev = count - 1, n = count - 1;
    for (int index : indices) {
        while (n < index) {
            const int a = stream.Range(0, count);
            if (a != prev)
                ++n;
            prev = a;
        }
        out[index] = prev;
    }
    return out;
}

// Far levels are the same whether the walk starts at the beginning, at a position known ahead, or at
// one the model remembered, in whatever order they are asked for.
TEST_F(LevelTablesTest, FarLevelsAreTheSameWhereverTheWalkStarts) {
    PutLevels(5);
    const int s = kLevelSequenceSpacing;
    std::vector<int> indices = {5,         6,    4 + s - 1, 4 + s, 4 + s + 1, 4 + 2 * s, 4 + 2 * s + 3,
                                3 * s - 7, 3 * s};
    for (int i = 0; i < 40; ++i)
        indices.push_back(5 + (i * 2654435761u) % static_cast<unsigned>(3 * s));
    std::sort(indices.begin(), indices.end());
    const std::map<int, int> expected = WalkedFromTheStart(5, indices);
    std::vector<int> asked = indices;
    std::reverse(asked.begin(), asked.end());
    std::rotate(asked.begin(), asked.begin() + 17, asked.end());

    PushelLevelModel known(nullptr, &FiveLevelSequencePositions);  // the engine generator, positions known
    PushelLevelModel remembering(std::make_unique<CountingStream>());
    known.LoadData(0);
    remembering.LoadData(0);
    for (int index : asked) {
        EXPECT_EQ(known.Get(index)->positionDataIndex, expected.at(index)) << index;
        EXPECT_EQ(remembering.Get(index)->positionDataIndex, expected.at(index)) << index;
    }
}

// Any index up to the largest int costs at most one spacing of levels to walk on a first lookup.
TEST_F(LevelTablesTest, AFirstLookupOfAnyIndexWalksAtMostOneSpacing) {
    PutLevels(5);
    PushelLevelModel reference(nullptr, &FiveLevelSequencePositions);
    reference.LoadData(0);
    for (int index : {INT32_MAX, INT32_MAX - 1, 4 + kLevelSequenceSpacing - 1, 1000000000, 5}) {
        auto stream = std::make_unique<CountingStream>();
        CountingStream* counting = stream.get();
        PushelLevelModel levels(std::move(stream), &FiveLevelSequencePositions);
        levels.LoadData(0);
        EXPECT_EQ(levels.Get(index), reference.Get(index)) << index;
        // A pick repeats its predecessor one time in five: 1.25 draws a level, with room to spare.
        EXPECT_LE(counting->draws, kLevelSequenceSpacing * 3LL / 2) << index;
        counting->draws = 0;
        EXPECT_EQ(levels.Get(index), reference.Get(index)) << index;
        EXPECT_EQ(counting->draws, 0) << "asked again: " << index;
    }
}

// The positions known ahead are those of the sequence: sampled ones follow from the one before them
// by the plain walk, one spacing apart, and together they reach the largest int index. The game's
// table, which the build computes for the authored level count, and the five levels' of these tests.
TEST(LevelSequence, ThePositionsKnownAheadFollowFromTheSequence) {
    PushelLevelModel authored;
    authored.LoadData(0);
    const int count = authored.DataLength();
    const std::pair<int, std::span<const LevelSequencePosition>> tables[] = {
        {count, KnownLevelSequencePositions(count)}, {5, FiveLevelSequencePositions(5)}};
    EXPECT_TRUE(KnownLevelSequencePositions(5).empty()) << "the game's table is for the authored count";
    for (const auto& [levels, known] : tables) {
        ASSERT_FALSE(known.empty()) << levels;
        const int last = levels - 1;
        EXPECT_EQ(known.size(), static_cast<std::size_t>((INT32_MAX - last) / kLevelSequenceSpacing))
            << levels;
        CountingStream stream;
        stream.setSeed(PushelLevelModel::RandomSeed);
        const LevelSequencePosition start{stream.GetState(), last, last};
        for (std::size_t k : {std::size_t{0}, std::size_t{1}, known.size() / 2, known.size() - 1}) {
            const LevelSequencePosition from = k == 0 ? start : known[k - 1];
            stream.SetState(from.state);
            EXPECT_EQ(WalkLevelSequence(stream, levels, from, known[k].index, nullptr), known[k])
                << levels << " levels, position " << k;
            EXPECT_EQ(known[k].index, last + static_cast<int>(k + 1) * kLevelSequenceSpacing) << k;
        }
    }
}

TEST_F(LevelTablesTest, EdgesOfTheLevelTable) {
    PushelLevelModel levels;
    EXPECT_EQ(levels.DataLength(), 0);
    EXPECT_EQ(levels.Get(0), std::nullopt);
    PutLevels(1);
    levels.LoadData(0);
    for (int k : {0, 1, 2, 1000})
        EXPECT_EQ(levels.Get(k)->positionDataIndex, 0) << k;
    EXPECT_EQ(levels.Get(-1), std::nullopt);
    EXPECT_EQ(levels.Require(-3).positionDataIndex, 0);  // a negative saved index plays level 0

    PutLevels(0);
    levels.LoadData(0);
    EXPECT_EQ(levels.Get(0), std::nullopt);
    try {
        levels.Require(4);
        FAIL() << "an empty level table gave a level";
    } catch (const AuthoringError& e) {
        EXPECT_NE(std::string(e.what()).find("PushelLevelData/Level_00"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("index 4"), std::string::npos) << e.what();
    }
}

TEST_F(LevelTablesTest, LoadingReplacesTheTableOnlyOnSuccess) {
    PutLevels(3);
    PushelLevelModel levels;
    levels.LoadData(0);
    EXPECT_THROW(levels.LoadData(7), platform::ResourceNotFound);
    EXPECT_EQ(levels.DataLength(), 3);
    for (const char* bad :
         {"", "{", "[]", R"({"list":{}})", R"({"list":[1]})", R"({"list":[null]})",
          R"({"list":[{"targetDataIndex":2.5}]})", R"({"list":[{"targetDataIndex":3000000000}]})"}) {
        Put("PushelLevelData/Level_07", bad);
        EXPECT_THROW(levels.LoadData(7), platform::JsonReadError) << bad;
        EXPECT_EQ(levels.DataLength(), 3) << bad;
    }
    PutLevels(2, 123);
    levels.LoadData(123);
    EXPECT_EQ(levels.LoadedPath(), "PushelLevelData/Level_123");
    EXPECT_EQ(levels.DataLength(), 2);
    Put("PushelLevelData/Level_07", "null");
    levels.LoadData(7);
    EXPECT_EQ(levels.DataLength(), 0);
    EXPECT_EQ(levels.Get(0), std::nullopt);
}

TEST_F(LevelTablesTest, TargetAndModeRecordsAndTheirLookups) {
    Put("PushelLevelData/Target_00", R"({"list":[{"Count":4,"CountTargetBlockType":1,"Extra":"x"},{}]})");
    Put("PushelLevelData/Mode_00", R"({"list":[{"modeType":1},{}]})");
    PushelTargetDataModel targets;
    PushelGameModeModel modes;
    EXPECT_EQ(targets.DataLength(), 0);
    targets.LoadData(0);
    modes.LoadData(0);
    EXPECT_EQ(targets.Get(0),
              (TargetData{ResultCheckers::TargetType::Get, 4, false, TargetBlockType::Chest}));
    EXPECT_EQ(targets.Get(1), TargetData{});
    EXPECT_EQ(modes.Get(0)->modeType, ModeType::RefillTargetAlways);
    EXPECT_EQ(modes.Get(1)->modeType, ModeType::NoRefillTarget);
    for (int bad : {-1, 2}) {
        EXPECT_EQ(targets.Get(bad), std::nullopt);
        EXPECT_EQ(modes.Get(bad), std::nullopt);
        EXPECT_THROW(targets.Require(bad), AuthoringError);
        EXPECT_THROW(modes.Require(bad), AuthoringError);
    }
    Put("PushelLevelData/Target_00", R"({"list":[{"TargetBlockOnlyFirstSet":1}]})");
    EXPECT_THROW(targets.LoadData(0), platform::JsonReadError);  // a bool must be true or false
}

TEST_F(LevelTablesTest, ValidationNamesTheFirstBrokenReference) {
    Put("PushelLevelData/Level_00",
        R"({"list":[{},{"targetDataIndex":1},{"gameModeDataIndex":0,"positionDataIndex":2}]})");
    Put("PushelLevelData/Target_00", R"({"list":[{},{}]})");
    Put("PushelLevelData/Mode_00", R"({"list":[{}]})");
    Tables tables(0);
    auto& [levels, targets, modes] = tables;
    EXPECT_NO_THROW(ValidateLevelTables(levels, targets, modes, 3, Kinds()));
    EXPECT_NO_THROW(ValidateLevelTables(levels, targets, modes, -1, Kinds()));
    try {
        ValidateLevelTables(levels, targets, modes, 2, Kinds());
        FAIL();
    } catch (const AuthoringError& e) {
        EXPECT_NE(std::string(e.what()).find("level 2"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("positionDataIndex 2"), std::string::npos) << e.what();
    }
    Put("PushelLevelData/Mode_00", R"({"list":[]})");
    modes.LoadData(0);
    EXPECT_THROW(ValidateLevelTables(levels, targets, modes, 3, Kinds()), AuthoringError);
}

// The kinds a target may count are those of the table the game is given, no others.
TEST_F(LevelTablesTest, ValidationAcceptsExactlyTheKindsOfTheTableItIsGiven) {
    Put("PushelLevelData/Level_00", R"({"list":[{}]})");
    Put("PushelLevelData/Mode_00", R"({"list":[{}]})");
    const PrizeKindTable threeKinds({{"", TargetBlockType::None, PrizeKindFailure::OpeningCount, {}},
                                     {"Chest", TargetBlockType::Chest, PrizeKindFailure::OutOfReach, {}},
                                     {"Duck", TargetBlockType{2}, PrizeKindFailure::OpeningCount, {}}});
    const PrizeKindTable none;
    struct Case {
        int kind;
        const PrizeKindTable& kinds;
        std::string refusal;  // the end of the message; empty: accepted
    };
    const Case cases[] = {
        {0, Kinds(), ""},
        {1, Kinds(), ""},
        {2, Kinds(), "has CountTargetBlockType 2, but it must be 0 (None) or 1 (Chest)"},
        {2, threeKinds, ""},
        {3, threeKinds, "has CountTargetBlockType 3, but it must be 0 (None), 1 (Chest) or 2 (Duck)"},
        {-1, threeKinds, "has CountTargetBlockType -1, but it must be 0 (None), 1 (Chest) or 2 (Duck)"},
        {0, none, "has CountTargetBlockType 0, but it must be a counted kind, and no kinds are known"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " of " << c.kinds.Kinds().size());
        Put("PushelLevelData/Target_00",
            R"({"list":[{"Count":2,"CountTargetBlockType":)" + std::to_string(c.kind) + "}]}");
        Tables tables(0);
        try {
            ValidateLevelTables(tables.levels, tables.targets, tables.modes, -1, c.kinds);
            EXPECT_EQ(c.refusal, "");
        } catch (const AuthoringError& e) {
            const std::string what = e.what();
            EXPECT_NE(c.refusal, "") << what;
            EXPECT_NE(what.find("record 0 of \"PushelLevelData/Target_00\" " + c.refusal), std::string::npos)
                << what;
        }
    }
}

TEST_F(LevelTablesTest, ValidationRefusesValuesNoGameCanPlay) {
    Put("PushelLevelData/Level_00", R"({"list":[{}]})");
    struct Case {
        const char* targets;
        const char* modes;
        const char* named;  // table, record and field in the message
    };
    const Case cases[] = {
        {R"({"list":[{}]})", R"({"list":[{},{"modeType":77}]})",
         "record 1 of \"PushelLevelData/Mode_00\" has modeType 77"},
        {R"({"list":[{}]})", R"({"list":[{"modeType":-3}]})",
         "record 0 of \"PushelLevelData/Mode_00\" has modeType -3"},
        {R"({"list":[{},{},{"TargetType":9}]})", R"({"list":[{}]})",
         "record 2 of \"PushelLevelData/Target_00\" has TargetType 9"},
        {R"({"list":[{"CountTargetBlockType":42}]})", R"({"list":[{}]})",
         "record 0 of \"PushelLevelData/Target_00\" has CountTargetBlockType 42"},
        {R"({"list":[{"Count":-1}]})", R"({"list":[{}]})",
         "record 0 of \"PushelLevelData/Target_00\" has Count -1"},
    };
    for (const Case& c : cases) {
        Put("PushelLevelData/Target_00", c.targets);
        Put("PushelLevelData/Mode_00", c.modes);
        Tables tables(0);
        try {
            ValidateLevelTables(tables.levels, tables.targets, tables.modes, -1, Kinds());
            ADD_FAILURE() << "accepted: " << c.named;
        } catch (const AuthoringError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
    Put("PushelLevelData/Target_00", R"({"list":[{"Count":0,"CountTargetBlockType":1}]})");
    Put("PushelLevelData/Mode_00", R"({"list":[{"modeType":2}]})");
    Tables playable(0);
    EXPECT_NO_THROW(ValidateLevelTables(playable.levels, playable.targets, playable.modes, -1, Kinds()));

    // A table that failed to load is named by its path, never as "".
    PushelLevelModel levels;
    levels.LoadData(0);
    PushelTargetDataModel unloaded;
    try {
        ValidateLevelTables(levels, unloaded, playable.modes, -1, Kinds());
        FAIL();
    } catch (const AuthoringError& e) {
        EXPECT_NE(std::string(e.what()).find("\"PushelLevelData/Target_{0:D2}\" has 0 records"),
                  std::string::npos)
            << e.what();
    }
}

TEST(TableResourcePath, DataModeHasAtLeastTwoDigits) {
    EXPECT_EQ(TableResourcePath("P/Level_{0:D2}", 0), "P/Level_00");
    EXPECT_EQ(TableResourcePath("P/Level_{0:D2}", 7), "P/Level_07");
    EXPECT_EQ(TableResourcePath("P/Level_{0:D2}", 123), "P/Level_123");
    EXPECT_EQ(TableResourcePath("P/Level_{0:D2}", -1), "P/Level_-01");
}
