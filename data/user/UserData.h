#pragma once
// The player's saved coins and level, and the coin interfaces through which the game reads and
// hands back the coin count.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "data/storage/SaveErrors.h"

class IPresentCoin {
public:
    virtual ~IPresentCoin() = default;
    virtual int GetCoin() = 0;
};

class IReceiveCoin {
public:
    virtual ~IReceiveCoin() = default;
    virtual void UpdateCoin(int coin) = 0;
};

struct UserData {
    std::int32_t Coin = 0;
    std::int32_t LevelIndex = 0;  // 0-based index of the level to play next

    bool operator==(const UserData&) const = default;

    // Compact JSON, keys in field order: {"Coin":200,"LevelIndex":0}.
    static std::string ToJson(const UserData& data);
    // The same text into `out` (replacing it), which allocates only when `out` lacks the room.
    static void WriteJson(const UserData& data, std::string& out);
    // None for a JSON null; missing keys keep 0. Throws platform::JsonReadError for anything else
    // that is not a user record (other JSON types, numbers outside 32 bits).
    static std::optional<UserData> FromJson(std::string_view json);
};

// A save file that holds only white space.
class EmptyFileError : public DamagedSaveError {
public:
    EmptyFileError() : DamagedSaveError("File content is Empty") {}
};
