#pragma once
// One level number kept as an encrypted save file directly in the data folder of a save store.

#include <cstdint>
#include <optional>
#include <string_view>

#include "data/storage/LocalSaveData.h"

namespace Lib::CommonData {

class LevelProgressDataModel {
public:
    static constexpr const char* DataPath = "3d4d6877-9536-4dc2-9155-be5bd13fbdaf";

    // Reads and writes through `saves`, which outlives the model.
    explicit LevelProgressDataModel(LocalSaveData& saves) : _saves(saves) {}

    // Level := the saved number; 0 without a file, for a blank text, or for a text that is not a
    // 32-bit decimal number. Cipher errors reach the caller (Level is 0 then), SaveStorageError when
    // the file cannot be read.
    void Init();
    // Init for start-up: a file that cannot be decrypted or holds no number is set aside (see
    // SaveRecovery.h) and Level is 0. True when the file was read as it is (or there was none or it
    // was blank). Throws SaveStorageError only.
    bool InitOrDefault();
    // Writes Level as decimal text; a failed write is logged by the file layer.
    void Save();

    // A decimal 32-bit integer with an optional sign and surrounding white space; none otherwise.
    static std::optional<std::int32_t> ParseLevel(std::string_view text);

    std::int32_t Level = 0;

private:
    // Level from the file; a text that is not a number throws DamagedSaveError when `strict`.
    void ReadLevel(bool strict);

    LocalSaveData& _saves;
};

}  // namespace Lib::CommonData
