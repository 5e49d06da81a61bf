// The table of the kinds a level's target can count: a prize is of the kind of the template it was
// spawned from, by exact name, and a table that could not say which row a prize belongs to is refused.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "data/level/PrizeKinds.h"

using ResultCheckers::TargetBlockType;

namespace {

// Takes the kind as an int so that tests can use values such as 2 and 3 without a named
// enumerator.
PrizeKind Row(const char* templateName, int kind, PrizeKindFailure failure = PrizeKindFailure::OpeningCount) {
    return {templateName, static_cast<TargetBlockType>(kind), failure, {}};
}

}  // namespace

TEST(PrizeKinds, APrizeIsOfTheKindOfItsTemplateByExactName) {
    // The row with the empty template is the fallback: a name that no other row lists gets its
    // kind, 0.
    const PrizeKindTable kinds({Row("", 0), Row("Chest", 1, PrizeKindFailure::OutOfReach), Row("Duck", 2)});
    struct Case {
        const char* templateName;
        int kind;
    };
    // The near misses differ by case, a trailing space, extra letters or a missing one, so a
    // prefix or case-blind match would fail here.
    for (const Case& c :
         {Case{"Chest", 1}, Case{"Duck", 2}, Case{"Coin_00", 0}, Case{"GoldBar", 0}, Case{"", 0},
          Case{"chest", 0}, Case{"Chest ", 0}, Case{"ChestOfGold", 0}, Case{"Ches", 0}}) {
        EXPECT_EQ(kinds.KindOf(c.templateName), static_cast<TargetBlockType>(c.kind))
            << '"' << c.templateName << '"';
    }
    ASSERT_NE(kinds.Find(TargetBlockType::Chest), nullptr);
    EXPECT_EQ(kinds.Find(TargetBlockType::Chest)->failure, PrizeKindFailure::OutOfReach);
    EXPECT_EQ(kinds.Find(static_cast<TargetBlockType>(2))->templateName, "Duck");
    // Find gives null for a kind without a row, so its result needs a check before use; KindOf
    // falls back to None instead.
    EXPECT_EQ(kinds.Find(static_cast<TargetBlockType>(3)), nullptr);
    EXPECT_EQ(PrizeKindTable().KindOf("Chest"), TargetBlockType::None) << "an empty table lists nothing";
}

TEST(PrizeKinds, ATableThatCannotTellWhichRowAPrizeBelongsToIsRefused) {
    struct Case {
        const char* fault;
        std::vector<PrizeKind> rows;
        const char* named;  // in the message
    };
    // The rules: kinds are unique, templates are unique, and the empty template is present under
    // kind 0. The last table needs no rule of its own, since the fallback already holds kind 0 and
    // "Duck" repeats it.
    const Case cases[] = {
        {"two rows of one kind", {Row("", 0), Row("Chest", 1), Row("Duck", 1)}, "two rows count kind 1"},
        {"two rows of one template", {Row("", 0), Row("Chest", 1), Row("Chest", 2)}, "template \"Chest\""},
        {"no row for every other prize", {Row("Chest", 1), Row("Duck", 2)}, "no row for every other prize"},
        {"every other prize under another kind", {Row("", 3), Row("Chest", 1)}, "is of kind 3, not 0 (None)"},
        {"a template under the kind None", {Row("", 0), Row("Duck", 0)}, "two rows count kind 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        try {
            // The constructor does the checking, so a refused table never exists.
            PrizeKindTable table(c.rows);
            ADD_FAILURE() << "accepted";
        } catch (const std::logic_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
    }
}
