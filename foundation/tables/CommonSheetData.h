#pragma once
// Spreadsheet-like sheets read from JSON text, {"data_list": [{"name": ..., "data": [row, ...]}]},
// into named tables of text cells. Each row text is split at every comma, empty pieces kept, and
// every piece is trimmed of Unicode white space.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class CommonSheetData {
public:
    // The records the JSON text is read into (the field names are its keys).
    class SHEETDATA {
    public:
        std::string name;
        // The rows, each one text of comma-separated cells.
        std::vector<std::string> data;
    };
    class SHEETDATA_LIST {
    public:
        std::vector<SHEETDATA> data_list;
    };

    // One sheet: rows by index y, cells by index x; rows may differ in length.
    class TableData {
    public:
        using Row = std::vector<std::string>;

        // The cell, or "" outside the table.
        const std::string& GetData(int x, int y) const;
        // Grows the table with empty rows and cells as needed; nothing for a negative x or y.
        void SetData(int x, int y, std::string s);
        int GetHeight() const { return static_cast<int>(table.size()); }
        // The length of the longest row; 0 without rows.
        int GetWidth() const;
        // Calls fnc(y, row) row by row; stops after the first false.
        void EachY(const std::function<bool(int y, const Row& row)>& fnc) const;
        // Calls fnc(x, y, cell) row by row, cell by cell; the first false stops the whole walk.
        void Each(const std::function<bool(int x, int y, const std::string& cell)>& fnc) const;

        std::string name;
        std::vector<Row> table;
    };

    CommonSheetData() = default;

    // Replaces the tables with the sheets of `txt`. Text that is not such a record (not JSON, not an
    // object, values of the wrong kind, two sheets of one name) is logged and gives false with no
    // tables at all. A missing or null sheet list, or row list, counts as empty.
    bool Create(std::string_view txt);
    // The sheet of that name, or null.
    TableData* GetTableData(std::string_view sheet_name);
    const TableData* GetTableData(std::string_view sheet_name) const;

private:
    std::map<std::string, TableData, std::less<>> data_tables;
};
