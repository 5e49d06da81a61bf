#include "data/storage/SaveRecovery.h"

#include <algorithm>
#include <exception>
#include <iterator>

#include "data/storage/SaveErrors.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/crypto/Cipher.h"
#include "platform/services/Json.h"

namespace {

// The reason when `error` proves the file bad; none for any other failure (rethrown as a
// SaveStorageError by the caller).
std::optional<std::string> DamageOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const platform::Base64FormatError& e) {
        return e.what();
    } catch (const platform::CipherError& e) {
        return e.what();
    } catch (const platform::JsonReadError& e) {
        return e.what();
    } catch (const DamagedSaveError& e) {
        return e.what();
    } catch (...) {
        return std::nullopt;
    }
}

std::string WhatOf(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "an unknown error";
    }
}

// Runs `load`; none when it succeeded, else the damage it found. Any other failure throws.
std::optional<std::string> TryLoad(const std::string& fileChildPath, const std::function<void()>& load) {
    try {
        load();
        return std::nullopt;
    } catch (const SaveStorageError&) {
        throw;
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        if (auto damage = DamageOf(error))
            return damage;
        throw SaveStorageError("the save file '" + fileChildPath + "' cannot be loaded (" + WhatOf(error) +
                               ")");
    }
}

bool IsStartupSaveFile(const std::string& child) {
    return std::find(std::begin(StartupSaveFiles::All), std::end(StartupSaveFiles::All), child) !=
           std::end(StartupSaveFiles::All);
}

enum class Decryption { NoFile, Decrypts, Refused, Damaged };

// What the store's cipher makes of the data file `child`.
Decryption DecryptionOf(LocalSaveData& saves, const std::string& child) {
    std::optional<std::string> text;
    try {
        if (!saves.ReadData(child, text, false)) {
            if (saves.HasDataFile(child))
                throw SaveStorageError("the file system could not read the save file '" + child + "'");
            return Decryption::NoFile;
        }
    } catch (const DamagedSaveError&) {
        return Decryption::Damaged;
    }
    if (platform::IsBlank(*text))
        return Decryption::Damaged;
    try {
        const platform::Bytes cipher = platform::Base64Decode(*text);
        if (cipher.empty() || cipher.size() % platform::kAesBlockSize != 0)
            return Decryption::Damaged;
    } catch (const platform::Base64FormatError&) {
        return Decryption::Damaged;
    }
    try {
        saves.CipherKey().DecryptText(*text);
        return Decryption::Decrypts;
    } catch (const platform::CipherError&) {
        return Decryption::Refused;
    }
}

}  // namespace

bool CheckCipherFitsSaves(LocalSaveData& saves) {
    if (saves.CipherFitsSaves())
        return false;
    int present = 0;
    int refused = 0;
    for (const char* child : StartupSaveFiles::All) {
        const Decryption decryption = DecryptionOf(saves, child);
        present += decryption != Decryption::NoFile;
        refused += decryption == Decryption::Refused;
    }
    // One file refused is no evidence either way (a bit flip in it, or a save of other settings);
    // every one of several refused is what other settings make of them.
    if (present > 1 && refused == present)
        throw SaveStorageError(
            "the cipher settings do not match the saves (no save file decrypts under them)");
    saves.SetCipherFitsSaves();
    return present == 1 && refused == 1;
}

std::optional<std::string> ReadSaveText(LocalSaveData& saves, const std::string& fileChildPath) {
    std::optional<std::string> text;
    if (saves.ReadData(fileChildPath, text, true))
        return text;
    if (saves.HasDataFile(fileChildPath))
        throw SaveStorageError("the file system could not read the save file '" + fileChildPath + "'");
    return std::nullopt;
}

bool LoadOrSetAside(LocalSaveData& saves, const std::string& fileChildPath, const std::function<void()>& load,
                    const std::function<void()>& useDefault) {
    const std::optional<std::string> first = TryLoad(fileChildPath, load);
    if (!first)
        return true;
    const bool loneFileRefused = CheckCipherFitsSaves(saves) && IsStartupSaveFile(fileChildPath);
    // A file is set aside only when its bytes, read again, still cannot be a record.
    const std::optional<std::string> again = TryLoad(fileChildPath, load);
    if (!again) {
        platform::Log::Warning("save file '" + fileChildPath + "' failed to load once (" + *first +
                               ") and loaded when read again; it is kept");
        return true;
    }
    const std::optional<std::string> copy = saves.MoveDataAside(fileChildPath);
    if (!copy)
        throw SaveStorageError("the damaged save file '" + fileChildPath + "' (" + *again +
                               ") cannot be moved aside");
    // One file refused by the cipher may as well be a save of other settings: the line names both.
    const char* verdict = loneFileRefused
                              ? "' is damaged or was written under other cipher settings (it is the "
                                "one save file and does not decrypt: "
                              : "' is damaged (";
    platform::Log::Exception("save file '" + fileChildPath + verdict + *again + "); kept as '" + *copy +
                             "', starting from the default");
    useDefault();
    return false;
}
