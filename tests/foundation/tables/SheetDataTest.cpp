/*
 * Turns JSON text into named tables of string cells and checks how those tables are read, grown
 * and walked, and that copied sheets share no storage. Create takes the text and reports success,
 * and GetTableData then gives a pointer to the table of a name, or null. Several tests fill a
 * TableData by hand instead, so cell access is checked apart from parsing. In coordinates x is the
 * column and y the row, while the table itself is indexed row first.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <tuple>
#include <vector>

#include "foundation/tables/CommonSheetData.h"
#include "foundation/tables/SerializeUtil.h"
#include "support/LogCapture.h"

using Table = std::vector<std::vector<std::string>>;

TEST(CommonSheetData, ReadsSheetsIntoTrimmedCells) {
    CommonSheetData sheets;
    ASSERT_TRUE(sheets.Create(R"({"data_list":[
        {"name":"S","data":["a, b ,c","d"]},
        {"name":"T","data":["a,,b ", "", "\u3000x\u00a0,\ty\n"]},
        {"name":"Empty"},
        {"data":["nameless"]}]})"));
    const CommonSheetData::TableData* s = sheets.GetTableData("S");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name, "S");
    EXPECT_EQ(s->table, (Table{{"a", "b", "c"}, {"d"}}));
    EXPECT_EQ(s->GetWidth(), 3);
    EXPECT_EQ(s->GetHeight(), 2);
    // Empty pieces are kept, an empty row is one empty cell, Unicode white space is trimmed.
    EXPECT_EQ(sheets.GetTableData("T")->table, (Table{{"a", "", "b"}, {""}, {"x", "y"}}));
    // A sheet without a data list still gets a table, one with no rows, so the pointer is not null
    // as it is for an unknown name.
    EXPECT_EQ(sheets.GetTableData("Empty")->GetHeight(), 0);
    EXPECT_EQ(sheets.GetTableData("Empty")->GetWidth(), 0);
    EXPECT_EQ(sheets.GetTableData("")->table, (Table{{"nameless"}}));
    EXPECT_EQ(sheets.GetTableData("missing"), nullptr);
}

TEST(CommonSheetData, CellReadsOutsideTheTableAreEmpty) {
    CommonSheetData::TableData t;
    t.table = {{"a", "b", "c"}, {"d"}};
    struct Case {
        int x, y;
        std::string expected;
    };
    // Rows keep their own lengths: (1, 1) is within the width of 3 and the height of 2, yet row 1
    // holds only "d". (0, 2) and (3, 0) are one step past the last row and the last column.
    const Case cases[] = {{1, 0, "b"}, {0, 1, "d"}, {1, 1, ""}, {-1, 0, ""},
                          {0, -1, ""}, {0, 2, ""},  {3, 0, ""}};
    for (const Case& c : cases)
        EXPECT_EQ(t.GetData(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(CommonSheetData, SetDataGrowsTheTable) {
    CommonSheetData::TableData t;
    t.SetData(2, 3, "s");
    // Writing at column 2 of row 3 adds rows 0 to 3 but pads only row 3, with two empty cells
    // before "s". The rows above stay without cells until something is written to them.
    EXPECT_EQ(t.table, (Table{{}, {}, {}, {"", "", "s"}}));
    t.SetData(0, 3, "first");
    t.SetData(1, 0, "top");
    EXPECT_EQ(t.table, (Table{{"", "top"}, {}, {}, {"first", "", "s"}}));
    // Negative coordinates are ignored without an exception, and the size stays as it was.
    t.SetData(-1, 0, "no");
    t.SetData(0, -1, "no");
    EXPECT_EQ(t.GetHeight(), 4);
    // The first row has two cells and the last has three, so the width is not read from the first
    // row.
    EXPECT_EQ(t.GetWidth(), 3);
}

TEST(CommonSheetData, WalksStopAtTheFirstFalse) {
    CommonSheetData::TableData t;
    t.table = {{"a", "b"}, {"c"}, {"d"}};
    std::vector<std::tuple<int, int, std::string>> cells;
    // The walk goes row by row and left to right over cells that exist. Row 1 has one cell, so (1,
    // 1) is not visited although row 0 is wider.
    t.Each([&](int x, int y, const std::string& cell) {
        cells.emplace_back(x, y, cell);
        return true;
    });
    using Cell = std::tuple<int, int, std::string>;
    EXPECT_EQ(cells, (std::vector<Cell>{{0, 0, "a"}, {1, 0, "b"}, {0, 1, "c"}, {0, 2, "d"}}));
    cells.clear();
    t.Each([&](int x, int y, const std::string& cell) {
        cells.emplace_back(x, y, cell);
        return cell != "b";  // stops the whole walk, not only the row
    });
    EXPECT_EQ(cells, (std::vector<Cell>{{0, 0, "a"}, {1, 0, "b"}}));
    std::vector<int> rows;
    t.EachY([&](int y, const CommonSheetData::TableData::Row&) {
        rows.push_back(y);
        return y < 1;
    });
    // Row 1 is listed because the callback records it before returning false; row 2 is never
    // reached.
    EXPECT_EQ(rows, (std::vector<int>{0, 1}));
}

TEST(CommonSheetData, BadTextLeavesNoTables) {
    const char* const bad[] = {
        "not json",
        "null",
        "[1,2]",
        R"({"data_list":{}})",
        R"({"data_list":[3]})",
        R"({"data_list":[{"name":5,"data":[]}]})",
        R"({"data_list":[{"name":"S","data":"a,b"}]})",
        R"({"data_list":[{"name":"S","data":[1]}]})",
        // A second sheet of one name: nothing of the first one is kept either.
        R"({"data_list":[{"name":"S","data":["a"]},{"name":"S","data":["b"]}]})",
    };
    for (const char* text : bad) {
        testing_support::LogCapture log;
        CommonSheetData sheets;
        // A good text is loaded first, so the failure that follows must also drop tables that were
        // already there. The capture covers this load too: the single warning counted below has to
        // come from the bad text alone.
        ASSERT_TRUE(sheets.Create(R"({"data_list":[{"name":"S","data":["old"]}]})"));
        EXPECT_FALSE(sheets.Create(text)) << text;
        EXPECT_EQ(sheets.GetTableData("S"), nullptr) << text;
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u) << text;
    }
}

TEST(CommonSheetData, MissingListsCountAsEmptyAndASecondTextReplacesTheFirst) {
    CommonSheetData sheets;
    EXPECT_TRUE(sheets.Create("{}"));
    EXPECT_TRUE(sheets.Create(R"({"data_list":null})"));
    ASSERT_TRUE(sheets.Create(R"({"data_list":[{"name":"A","data":["1"]},{"name":"B","data":null}]})"));
    EXPECT_EQ(sheets.GetTableData("B")->GetHeight(), 0);
    ASSERT_TRUE(sheets.Create(R"({"data_list":[{"name":"C","data":["2"]}]})"));
    EXPECT_EQ(sheets.GetTableData("A"), nullptr);
    EXPECT_EQ(sheets.GetTableData("C")->GetData(0, 0), "2");
}

TEST(SerializeUtil, DeepCopiesOwnTheirLists) {
    CommonSheetData::SHEETDATA original;
    original.name = "S";
    original.data = {"a,b", "c"};
    CommonSheetData::SHEETDATA copy = SerializeUtil::DeepCopy(original);
    EXPECT_EQ(copy.data, original.data);
    // Equal contents at different addresses show that the copy has its own buffer.
    EXPECT_NE(copy.data.data(), original.data.data());
    copy.data.push_back("d");
    EXPECT_EQ(original.data.size(), 2u);

    const std::any held = original;
    std::any copied = SerializeUtil::DeepCopyObject(held);
    // The cast is to a reference, so the list inside the any is cleared; a cast to a value would
    // clear a temporary and prove nothing.
    std::any_cast<CommonSheetData::SHEETDATA&>(copied).data.clear();
    EXPECT_EQ(std::any_cast<const CommonSheetData::SHEETDATA&>(held).data.size(), 2u);
    // An empty any has no type to copy by and gives an empty any back.
    EXPECT_FALSE(SerializeUtil::DeepCopyObject(std::any()).has_value());
}
