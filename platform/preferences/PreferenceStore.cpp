/*
 * Keeps preferences in a map in memory and, for the file-backed store, copies them from and to one
 * JSON file. The constructor fills the map through LoadFile; after that the inherited getters and
 * setters touch the map alone, and Save writes the whole map back. Since Save writes just what the
 * map holds, an entry that LoadFile skipped is gone from the file after the next successful Save.
 */
#include "platform/preferences/PreferenceStore.h"

#include <nlohmann/json.hpp>

#include <limits>

#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/services/Json.h"

namespace platform {

std::int32_t MemoryPreferenceStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end())
        return defaultValue;
    // get_if gives null when the key holds the other type, so a type mismatch ends in the default
    // and not in an exception.
    const auto* value = std::get_if<std::int32_t>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

void MemoryPreferenceStore::SetInt(const std::string& key, std::int32_t value) {
    // Assignment also switches the type: a key that held a text holds an integer from here on.
    _values[key] = value;
}

std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = _values.find(key);
    if (it == _values.end())
        return defaultValue;
    const auto* value = std::get_if<std::string>(&it->second);
    return value != nullptr ? *value : defaultValue;
}

bool MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) {
    if (!IsValidUtf8(value)) {
        Log::Warning("preference '" + key + "' not stored: its text is not valid UTF-8");
        return false;
    }
    _values[key] = value;
    return true;
}

bool MemoryPreferenceStore::HasKey(const std::string& key) const {
    return _values.count(key) != 0;
}

void MemoryPreferenceStore::DeleteKey(const std::string& key) {
    _values.erase(key);
}

void MemoryPreferenceStore::DeleteAll() {
    _values.clear();
}

FilePreferenceStore::FilePreferenceStore(std::string filePath, std::shared_ptr<IFileSystem> fileSystem)
    : _filePath(std::move(filePath)), _fileSystem(std::move(fileSystem)) {
    LoadFile();
}

void FilePreferenceStore::LoadFile() {
    try {
        // A missing file is the normal first run: no warning, nothing to move aside.
        if (!_fileSystem->FileExists(_filePath))
            return;
        std::string text = _fileSystem->ReadAll(_filePath);
        const Json root = ParseJson(text);
        if (!root.is_object())
            throw std::runtime_error("the preference file does not hold an object");
        for (const auto& [key, value] : root.items()) {
            if (value.is_string()) {
                _values[key] = value.get<std::string>();
            } else if (value.is_number_integer() &&
                       value.get<std::int64_t>() >= std::numeric_limits<std::int32_t>::min() &&
                       value.get<std::int64_t>() <= std::numeric_limits<std::int32_t>::max()) {
                _values[key] = static_cast<std::int32_t>(value.get<std::int64_t>());
            } else {
                Log::Warning("preference '" + key + "' ignored: neither a text nor a 32-bit integer");
            }
        }
    } catch (const std::exception& e) {
        // The throw may come after some entries were stored, so they are dropped to keep the load
        // all or nothing.
        _values.clear();
        Log::Warning(std::string("preferences could not be read and start empty: ") + e.what());
        // The move has its own try because a failure here would otherwise escape through the
        // constructor.
        try {
            _fileSystem->MoveFile(_filePath, _filePath + ".bad");
        } catch (const std::exception& moveError) {
            Log::Exception(moveError);
        }
    }
}

bool FilePreferenceStore::Save() {
    // The map iterates in key order and ordered_json keeps insertion order, so equal contents give
    // equal files.
    nlohmann::ordered_json root = nlohmann::ordered_json::object();
    for (const auto& [key, value] : _values) {
        if (const auto* i = std::get_if<std::int32_t>(&value))
            root[key] = *i;
        else
            root[key] = std::get<std::string>(value);
    }
    try {
        std::string folder = FolderOf(_filePath);
        if (!folder.empty() && !_fileSystem->DirectoryExists(folder))
            _fileSystem->CreateDirectories(folder);
        // SetString checks the value but not the key, so a key can still hold invalid UTF-8; the
        // replace handler writes a substitution character there, where the default handler would
        // throw and fail the whole Save.
        _fileSystem->WriteAllAtomic(_filePath,
                                    root.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        return true;
    } catch (const std::exception& e) {
        Log::Exception(e);
        return false;
    }
}

}  // namespace platform
