#pragma once
// Keeps the ten saved tray slots in the encrypted save file "UserData/UserSlotData", always as
// exactly ten records once loaded. The same JSON, unencrypted, is the debug menu's clipboard text.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/user/SlotData.h"

class IPresentPushelSlotData {
public:
    virtual ~IPresentPushelSlotData() = default;
    // The stored records, read-only and not a copy; empty before any Load or Update.
    virtual std::span<const SlotData> GetSlotDataList() = 0;
};

class IReceivePushelSlotData {
public:
    virtual ~IReceivePushelSlotData() = default;
    // Copies the values of `slots` into the stored records; none changes nothing.
    virtual void Update(std::optional<std::span<const SlotData>> slots) = 0;
};

class UserSlotModel : public IPresentPushelSlotData, public IReceivePushelSlotData {
public:
    static constexpr int MaxSlotCount = 10;
    // The longest clipboard text that Load(json) accepts.
    static constexpr std::size_t MaxJsonTextSize = 64 * 1024;

    UserSlotModel() = default;

    // Reads the slot file: no file gives ten empty records; a file that cannot be decrypted is
    // logged, moved aside to "UserData/UserSlotData.bad" and gives ten empty records. Throws the
    // JSON reader's error for a file of white space or text that is not slot JSON (records unchanged).
    void Load();
    // Load for start-up, which never throws: what Load would throw for is handled like a file that
    // cannot be decrypted. True when the file was read as it is (or there was none).
    bool LoadOrDefault();
    // Takes the records from a clipboard text. "" gives ten empty records. A text that is longer than
    // MaxJsonTextSize or is not slot JSON changes nothing and logs a fixed message; false then.
    bool Load(std::string_view json);
    // Writes the stored records (encrypted); a failed write is logged by the file layer.
    void Save();
    // Compact JSON of the stored records: {"list":[{"MergeableTier":-1,"MovableId":""},...]}.
    std::string ToJson() const;
    void Update(std::optional<std::span<const SlotData>> slots) override;
    // Empties every stored record; does not save.
    void RemoveAll();
    std::span<const SlotData> GetSlotDataList() override;

    static constexpr const char* FileName = "UserData/UserSlotData";

    // The records of a slot JSON text, normalised to ten. None or "" gives ten empty records; a
    // JSON null too. Throws platform::JsonReadError for anything that is not slot JSON.
    static SlotDataList CreateData(const std::optional<std::string>& json);
    static SlotDataList CreateDefault();
    // Ten records from any number: the first ten by index, then later records into the first empty
    // slots in order until none is left. Missing (null) source records are skipped.
    static SlotDataList OptimizeSlotData(const std::vector<std::optional<SlotData>>* source);
    static int SearchEmptySlotIndex(const SlotDataList& slotDataList);
    static std::string ToJson(const SlotDataList& slotDataList);

private:
    enum class FileState { Read, Missing, SetAside };
    // The slot file's plain text, or none when it is missing, unreadable or cannot be decrypted (the
    // last is logged and set aside).
    static std::optional<std::string> ReadData(FileState& state);
    static void WriteData(const std::string& json);
    FileState LoadRecords();

    std::optional<SlotDataList> _slotDataList;
};
