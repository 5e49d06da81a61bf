#pragma once
// Keeps the ten saved tray slots in the encrypted save file "UserData/UserSlotData" of a save store,
// always as exactly ten records once loaded. The same JSON, unencrypted, is the debug menu's
// clipboard text.

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "data/storage/LocalSaveData.h"
#include "data/storage/SaveRecovery.h"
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

    // Reads and writes through `saves`, which outlives the model.
    explicit UserSlotModel(LocalSaveData& saves) : _saves(saves) { _json.reserve(JsonRoom); }

    // Reads the slot file: no file gives ten empty records; a file that cannot be decrypted is set
    // aside (see SaveRecovery.h) and gives ten empty records. Throws the JSON reader's error for a
    // file of white space or text that is not slot JSON (records unchanged), and SaveStorageError
    // when the file cannot be read.
    void Load();
    // Load for start-up: what Load would throw the JSON reader's error for is set aside like a file
    // that cannot be decrypted. True when the file was read as it is (or there was none). Throws
    // SaveStorageError only.
    bool LoadOrDefault();
    // Takes the records from a clipboard text. "" gives ten empty records. A text that is longer than
    // MaxJsonTextSize or is not slot JSON changes nothing and logs a fixed message; false then.
    bool Load(std::string_view json);
    // Writes the stored records (encrypted); a failed write is logged by the file layer. Throws
    // std::logic_error, the file untouched, when there are no records yet (no Load nor Update).
    void Save();
    // Compact JSON of the stored records: {"list":[{"MergeableTier":-1,"MovableId":""},...]}.
    std::string ToJson() const;
    void Update(std::optional<std::span<const SlotData>> slots) override;
    // Empties every stored record; does not save.
    void RemoveAll();
    std::span<const SlotData> GetSlotDataList() override;

    static constexpr const char* FileName = StartupSaveFiles::Slots;

    // The records of a slot JSON text, normalised to ten. None or "" gives ten empty records; a
    // JSON null too. Throws platform::JsonReadError for anything that is not slot JSON.
    static SlotDataList CreateData(const std::optional<std::string>& json);
    static SlotDataList CreateDefault();
    // Ten records from any number: the first ten by index, then later records into the first empty
    // slots in order until none is left. Missing (null) source records are skipped.
    static SlotDataList OptimizeSlotData(const std::vector<std::optional<SlotData>>* source);
    static int SearchEmptySlotIndex(const SlotDataList& slotDataList);
    static std::string ToJson(const SlotDataList& slotDataList);
    // The same text into `out` (replacing it), which allocates only when `out` lacks the room.
    static void WriteJson(const SlotDataList& slotDataList, std::string& out);

private:
    // The slot file's plain text, or none when it is missing or was set aside (then `setAside`).
    std::optional<std::string> ReadData(bool& setAside);
    void WriteData(std::string_view json);
    // Load; true when the file was set aside on the way.
    bool LoadRecords();

    LocalSaveData& _saves;
    std::optional<SlotDataList> _slotDataList;
    std::string _json;  // the text of the last save, kept for its room
    // The room made for it with the model, so that a save of the tray allocates nothing: a full tray
    // with prize names of a few dozen characters.
    static constexpr std::size_t JsonRoom = 1024;
};
