#pragma once
// The key-value preference store: 32-bit integers and texts under string keys. Changes are visible
// at once and reach storage only on Save.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <variant>

#include "platform/storage/FileSystem.h"

namespace platform {

class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;

    // The integer under `key`, or `defaultValue` when the key is missing or holds a text.
    virtual std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const = 0;
    virtual void SetInt(const std::string& key, std::int32_t value) = 0;
    // The text under `key`, or `defaultValue` when the key is missing or holds an integer.
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = {}) const = 0;
    // Stores UTF-8 text only: other bytes are refused with a warning, the key left as it was, and false.
    virtual bool SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Writes every value to storage; false (and a log line) when that failed.
    virtual bool Save() = 0;
};

// Keeps the values in memory only; Save has nothing to do.
class MemoryPreferenceStore : public IPreferenceStore {
public:
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue) const override;
    void SetInt(const std::string& key, std::int32_t value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = {}) const override;
    bool SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;
    bool Save() override { return true; }

protected:
    using Value = std::variant<std::int32_t, std::string>;
    std::map<std::string, Value> _values;
};

// Keeps the values in one JSON file ({"key":1,"other":"text"}), read when the store is created and
// replaced atomically on Save. A file that cannot be read is moved aside to "<file>.bad" and the
// store starts empty.
class FilePreferenceStore : public MemoryPreferenceStore {
public:
    explicit FilePreferenceStore(
        std::string filePath, std::shared_ptr<IFileSystem> fileSystem = std::make_shared<LocalFileSystem>());
    bool Save() override;
    const std::string& FilePath() const { return _filePath; }

private:
    void LoadFile();
    std::string _filePath;
    std::shared_ptr<IFileSystem> _fileSystem;
};

class Engine;

// The application's preference store, one per engine.
class Preferences {
public:
    // The engine's store; by default a FilePreferenceStore at <persistent data folder>/Preferences.json,
    // created on first use. Without an engine: the current engine's (std::logic_error when none).
    static IPreferenceStore& Store(Engine& engine);
    static IPreferenceStore& Store();
    // Replaces the engine's store (tests use a MemoryPreferenceStore); null goes back to the default.
    static void SetStore(Engine& engine, std::shared_ptr<IPreferenceStore> store);
};

}  // namespace platform
