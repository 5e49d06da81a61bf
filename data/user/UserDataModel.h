#pragma once
// Keeps the user record in the encrypted save file "UserData/UserData".

#include <optional>

#include "data/user/UserData.h"

class UserDataModel : public IPresentCoin, public IReceiveCoin {
public:
    static constexpr const char* FilePath = "UserData/UserData";
    static constexpr std::int32_t DefaultCoin = 200;

    // Reads the file: no file gives the default record (200 coins, level 0). Throws EmptyFileError
    // for a blank file, and the cipher's or JSON reader's error for a damaged one; the record in
    // memory is then unchanged.
    void Load();
    // Load for start-up, which never throws: a file that cannot be read is logged, moved aside to
    // "UserData/UserData.bad" and the default record is used. True when the file was read as it is.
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
    // Load; false when no file was read (the default record is then in place).
    bool LoadRecord();
    UserData& Record();
    std::optional<UserData> _userData;
};
