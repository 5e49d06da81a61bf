/*
 * Parses JSON text into sheet records, splits their rows into cells and serves the result as named
 * tables. Create drives the reading: ReadSheetList builds the records with the help of FindArray,
 * then SplitRow cuts up the row texts. Read errors travel as platform::JsonReadError to the one
 * handler in Create. GetTableData hands out pointers into the map, which the next Create
 * invalidates.
 */
#include "foundation/tables/CommonSheetData.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/services/Json.h"

namespace {

// GetData returns a reference, so the answer for a cell outside the table has to be an object that
// outlives the call.
const std::string kEmptyCell;

// The array under `key`, or null when it is missing or null.
const platform::Json* FindArray(const platform::Json& obj, const char* key) {
    const platform::Json* value = platform::FindMember(obj, key);
    if (value == nullptr || value->is_null())
        return nullptr;
    if (!value->is_array())
        throw platform::JsonReadError(std::string("\"") + key + "\" is not an array");
    return value;
}

CommonSheetData::SHEETDATA_LIST ReadSheetList(const platform::Json& json) {
    if (!json.is_object())
        throw platform::JsonReadError(std::string("expected an object, found ") + json.type_name());
    CommonSheetData::SHEETDATA_LIST list;
    const platform::Json* sheets = FindArray(json, "data_list");
    if (sheets == nullptr)
        return list;
    for (const platform::Json& item : *sheets) {
        // The size before the append is the zero-based index of this sheet: a bad third entry is
        // reported as sheet 2.
        if (!item.is_object())
            throw platform::JsonReadError("sheet " + std::to_string(list.data_list.size()) +
                                          " is not an object");
        CommonSheetData::SHEETDATA& sheet = list.data_list.emplace_back();
        platform::ReadString(item, "name", sheet.name);
        if (const platform::Json* rows = FindArray(item, "data"))
            for (const platform::Json& row : *rows)
                sheet.data.push_back(platform::AsString(row, "data"));
    }
    return list;
}

// A text with n commas gives n + 1 cells: "a, b,,c" becomes "a", "b", "" and "c", and an empty
// text gives one empty cell.
CommonSheetData::TableData::Row SplitRow(std::string_view text) {
    CommonSheetData::TableData::Row cells;
    for (;;) {
        const std::size_t comma = text.find(',');
        // After the last comma `comma` is npos, and substr then takes all the remaining text.
        cells.emplace_back(platform::Trim(text.substr(0, comma)));
        if (comma == std::string_view::npos)
            return cells;
        text.remove_prefix(comma + 1);
    }
}

}  // namespace

bool CommonSheetData::Create(std::string_view txt) {
    // Cleared before parsing, so that a failed read leaves no tables of the former text. The new
    // ones grow in a local map and are moved in after the last sheet has been read, so a failure
    // halfway leaves none of them either.
    data_tables.clear();
    std::map<std::string, TableData, std::less<>> tables;
    try {
        const platform::Json json = platform::ParseJson(txt);
        if (json.is_null())
            throw platform::JsonReadError("the text holds no record");
        for (const SHEETDATA& sheet : ReadSheetList(json).data_list) {
            TableData table;
            table.name = sheet.name;
            for (const std::string& row : sheet.data)
                table.table.push_back(SplitRow(row));
            // emplace keeps an existing entry and reports false, which is how a repeated sheet
            // name is noticed.
            if (!tables.emplace(sheet.name, std::move(table)).second)
                throw platform::JsonReadError("two sheets are named \"" + sheet.name + "\"");
        }
    } catch (const platform::JsonReadError& e) {
        platform::Log::Warning(std::string("CommonSheetData: the sheets cannot be read: ") + e.what());
        return false;
    }
    data_tables = std::move(tables);
    return true;
}

CommonSheetData::TableData* CommonSheetData::GetTableData(std::string_view sheet_name) {
    const auto it = data_tables.find(sheet_name);
    return it == data_tables.end() ? nullptr : &it->second;
}

const CommonSheetData::TableData* CommonSheetData::GetTableData(std::string_view sheet_name) const {
    const auto it = data_tables.find(sheet_name);
    return it == data_tables.end() ? nullptr : &it->second;
}

const std::string& CommonSheetData::TableData::GetData(int x, int y) const {
    if (x < 0 || y < 0 || y >= GetHeight())
        return kEmptyCell;
    const Row& row = table[static_cast<std::size_t>(y)];
    // The limit is the length of this row, not GetWidth: in a table whose widest row has 5 cells,
    // x = 3 is still outside a row of 3.
    if (x >= static_cast<int>(row.size()))
        return kEmptyCell;
    return row[static_cast<std::size_t>(x)];
}

void CommonSheetData::TableData::SetData(int x, int y, std::string s) {
    if (x < 0 || y < 0)
        return;
    // On an empty table, SetData(2, 1, s) makes two rows: row 0 stays without cells, and row 1
    // gets two empty cells before s.
    if (table.size() <= static_cast<std::size_t>(y))
        table.resize(static_cast<std::size_t>(y) + 1);
    Row& row = table[static_cast<std::size_t>(y)];
    if (row.size() <= static_cast<std::size_t>(x))
        row.resize(static_cast<std::size_t>(x) + 1);
    row[static_cast<std::size_t>(x)] = std::move(s);
}

int CommonSheetData::TableData::GetWidth() const {
    std::size_t width = 0;
    for (const Row& row : table)
        width = std::max(width, row.size());
    return static_cast<int>(width);
}

void CommonSheetData::TableData::EachY(const std::function<bool(int y, const Row& row)>& fnc) const {
    for (std::size_t y = 0; y < table.size(); ++y)
        if (!fnc(static_cast<int>(y), table[y]))
            return;
}

void CommonSheetData::TableData::Each(
    const std::function<bool(int x, int y, const std::string& cell)>& fnc) const {
    // A false from fnc is handed on to EachY, which then ends the row walk too. A row without
    // cells calls nothing and the walk goes on.
    EachY([&](int y, const Row& row) {
        for (std::size_t x = 0; x < row.size(); ++x)
            if (!fnc(static_cast<int>(x), y, row[x]))
                return false;
        return true;
    });
}
