#pragma once
// Keeps the user record in the encrypted save file "UserData/UserData" of a save store.

#include <optional>

#include "data/storage/LocalSaveData.h"
#include "data/storage/SaveRecovery.h"
#include "data/user/UserData.h"

class UserDataModel : public IPresentCoin, public IReceiveCoin {
public:
    static constexpr const char* FilePath = StartupSaveFiles::User;
    static constexpr std::int32_t DefaultCoin = 200;

    // Reads and writes through `saves`, which outlives the model.
    explicit UserDataModel(LocalSaveData& saves) : _saves(saves) { _json.reserve(JsonRoom); }

    // Reads the file: no file gives the default record (200 coins, level 0); a negative coin count or
    // level index reads as 0 with a warning. Throws EmptyFileError for a blank file, the cipher's or
    // JSON reader's error for a damaged one, and SaveStorageError when the file cannot be read; the
    // record in memory is then unchanged.
    void Load();
    // Load for start-up: a damaged file is set aside (see SaveRecovery.h) and the default record is
    // used. True when the file was read as it is (or there was none). Throws SaveStorageError only.
    bool LoadOrDefault();
    // Writes the record (encrypted); a failed write is logged by the file layer.
    void Save();

    // The operations below need a record (a completed Load) and throw std::logic_error without one.
    int GetCoin() override;
    // Negative counts are stored as 0.
    void UpdateCoin(int coin) override;
    // Sums saturate to [0, INT32_MAX].
    void AddCoin(int coin);
    void SubCoin(int coin);
    // Coins to 0; the level stays.
    void Clear();
    bool CanUseCoin(int coin);
    int GetLevelIndex();
    // Stored unchanged, negative values included.
    void SetLevelIndex(int levelIndex);

    bool HasData() const { return _userData.has_value(); }
    const std::optional<UserData>& Data() const { return _userData; }

    // levelIndex + 1 without overflowing at INT32_MAX.
    static int NextLevelIndex(int levelIndex);
    static UserData CreateDefault() { return UserData{DefaultCoin, 0}; }

private:
    void LoadRecord();
    UserData& Record();
    LocalSaveData& _saves;
    std::optional<UserData> _userData;
    std::string _json;  // the text of the last save, kept for its room
    // The room made for it with the model: a record's text is under 64 bytes.
    static constexpr std::size_t JsonRoom = 64;
};
