#pragma once
// A read-only table loaded from the JSON text resource {"list":[ records... ]} of one data mode.

#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "data/level/LevelData.h"
#include "platform/services/Json.h"

// A lookup that finds no record in authored data; the message names the table and the index.
class AuthoringError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The resource path of a template such as "PushelLevelData/Level_{0:D2}" for a data mode.
std::string TableResourcePath(std::string_view pathTemplate, int dataMode);

// Reads one record object; missing keys keep the record's defaults. Throws platform::JsonReadError.
void ReadRecord(const platform::Json& json, PushelLevelData& record);
void ReadRecord(const platform::Json& json, PushelGameModeData& record);
void ReadRecord(const platform::Json& json, ResultCheckers::TargetData& record);

// A table root such as PushelLevelList from its JSON text; none for a JSON null. A missing or null
// "list" is an empty table. Throws platform::JsonReadError.
template <class Root>
std::optional<Root> ParseTable(std::string_view text, std::string_view tableName);

template <class Root>
class TableModel {
public:
    using Record = typename Root::Record;

    explicit TableModel(std::string pathTemplate) : _levelDataPathTemplate(std::move(pathTemplate)) {}

    // Replaces the table with the resource's; on an error (platform::ResourceNotFound,
    // platform::JsonReadError) the earlier table stays. A JSON null leaves no table.
    void LoadData(int dataMode);
    // Number of records; 0 before loading.
    int DataLength() const { return _table ? static_cast<int>(_table->list.size()) : 0; }
    // The resource path of the last load ("" before any).
    const std::string& LoadedPath() const { return _loadedPath; }
    const std::string& PathTemplate() const { return _levelDataPathTemplate; }
    // The table as messages name it: the loaded resource, or the template before any load.
    const std::string& TableName() const {
        return _loadedPath.empty() ? _levelDataPathTemplate : _loadedPath;
    }
    // Every record, in table order; empty before loading.
    std::span<const Record> Records() const {
        return _table ? std::span<const Record>(_table->list) : std::span<const Record>();
    }

protected:
    // The record at `index`, or none outside the table.
    std::optional<Record> RecordAt(int index) const {
        if (!_table || index < 0 || index >= DataLength())
            return std::nullopt;
        return _table->list[static_cast<std::size_t>(index)];
    }
    [[noreturn]] void ThrowMissing(int index) const;

    std::string _levelDataPathTemplate;
    std::optional<Root> _table;
    std::string _loadedPath;
};
