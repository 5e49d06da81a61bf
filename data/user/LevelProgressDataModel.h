#pragma once
// One level number kept as an encrypted save file directly in the data folder.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Lib::CommonData {

class LevelProgressDataModel {
public:
    static constexpr const char* DataPath = "3d4d6877-9536-4dc2-9155-be5bd13fbdaf";

    // Level := the saved number; 0 without a file, for a blank text, or for a text that is not a
    // 32-bit decimal number. Cipher errors reach the caller (Level is 0 then).
    void Init();
    // Writes Level as decimal text; a failed write is logged by the file layer.
    void Save();

    // A decimal 32-bit integer with an optional sign and surrounding white space; none otherwise.
    static std::optional<std::int32_t> ParseLevel(std::string_view text);

    std::int32_t Level = 0;
};

}  // namespace Lib::CommonData
