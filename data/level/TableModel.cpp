#include "data/level/TableModel.h"

#include "platform/core/Format.h"
#include "platform/services/Resources.h"

std::string TableResourcePath(std::string_view pathTemplate, int dataMode) {
    return platform::FormatComposite(pathTemplate, dataMode);
}

void ReadRecord(const platform::Json& json, PushelLevelData& record) {
    platform::ReadInt(json, "positionDataIndex", record.positionDataIndex);
    platform::ReadInt(json, "targetDataIndex", record.targetDataIndex);
    platform::ReadInt(json, "gameModeDataIndex", record.gameModeDataIndex);
}

void ReadRecord(const platform::Json& json, PushelGameModeData& record) {
    platform::ReadEnum(json, "modeType", record.modeType);
}

void ReadRecord(const platform::Json& json, ResultCheckers::TargetData& record) {
    platform::ReadEnum(json, "TargetType", record.TargetType);
    platform::ReadInt(json, "Count", record.Count);
    platform::ReadBool(json, "TargetBlockOnlyFirstSet", record.TargetBlockOnlyFirstSet);
    platform::ReadEnum(json, "CountTargetBlockType", record.CountTargetBlockType);
}

namespace {

// The reader's error with the table (and the record) it was reading put in front.
[[noreturn]] void ThrowIn(std::string_view where, const platform::JsonReadError& e) {
    throw platform::JsonReadError(std::string(where) + ": " + e.what());
}

}  // namespace

template <class Root>
std::optional<Root> ParseTable(std::string_view text, std::string_view tableName) {
    platform::Json json;
    try {
        json = platform::ParseJson(text);
    } catch (const platform::JsonReadError& e) {
        ThrowIn(tableName, e);
    }
    if (json.is_null())
        return std::nullopt;
    if (!json.is_object())
        throw platform::JsonReadError(std::string(tableName) + ": not a JSON object");
    Root root;
    const platform::Json* list = platform::FindMember(json, "list");
    if (list == nullptr || list->is_null())
        return root;
    if (!list->is_array())
        throw platform::JsonReadError(std::string(tableName) + ": \"list\" is not an array");
    root.list.reserve(list->size());
    for (const platform::Json& item : *list) {
        if (!item.is_object())
            throw platform::JsonReadError(std::string(tableName) + ": record " +
                                          std::to_string(root.list.size()) + " is not an object");
        const std::size_t index = root.list.size();
        try {
            ReadRecord(item, root.list.emplace_back());
        } catch (const platform::JsonReadError& e) {
            ThrowIn(std::string(tableName) + ": record " + std::to_string(index), e);
        }
    }
    return root;
}

template <class Root>
void TableModel<Root>::LoadData(int dataMode) {
    std::string path = TableResourcePath(_levelDataPathTemplate, dataMode);
    std::optional<Root> table = ParseTable<Root>(platform::Resources::LoadText(path), path);
    _table = std::move(table);
    _loadedPath = std::move(path);
}

template <class Root>
void TableModel<Root>::ThrowMissing(int index) const {
    throw AuthoringError("authored data: table \"" + TableName() + "\" has no record at index " +
                         std::to_string(index) + " (" + std::to_string(DataLength()) + " records)");
}

template std::optional<PushelLevelList> ParseTable<PushelLevelList>(std::string_view, std::string_view);
template std::optional<PushelModeList> ParseTable<PushelModeList>(std::string_view, std::string_view);
template std::optional<PushelTargetDataList> ParseTable<PushelTargetDataList>(std::string_view,
                                                                              std::string_view);
template class TableModel<PushelLevelList>;
template class TableModel<PushelModeList>;
template class TableModel<PushelTargetDataList>;
