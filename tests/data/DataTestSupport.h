#pragma once
// Test fixture for the save store: a store of its own over a private data folder, the test cipher
// pair and a file system that fails on request, with helpers to look at the files as they are on disk.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/storage/CEncrypt.h"
#include "data/storage/LocalSaveData.h"
#include "data/storage/SaveCipherSettings.h"
#include "support/FaultyFileSystem.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace testing_support {

// The pair the cipher test vector was made with; never the game's own.
inline SaveCipherSettings TestCipherPair() {
    return {"Test-Pass_0123!", "0123abcd-4567-89ef-0123-456789abcdef"};
}
// The parts of a store in the application's folders (or the given ones) with the test pair.
inline LocalSaveData::Parts TestParts(std::string persistent = {}, std::string cache = {}) {
    return {std::move(persistent), std::move(cache), nullptr, TestCipherPair()};
}

// The Base64 cipher text of `plain` under the test pair.
inline std::string EncryptedForTest(const std::string& plain) {
    return *CEncrypt::EncryptString(plain, TestCipherPair());
}

class SaveStoreTest : public ::testing::Test {
protected:
    void TearDown() override { WriteFuzzSeeds(); }

    // The full path of a data child path.
    std::string DataFile(const std::string& child) const { return saves.DataPath() + "/" + child; }
    std::string ReadRaw(const std::string& child) const { return TempFolder::Read(DataFile(child)); }
    void WriteRaw(const std::string& child, const std::string& bytes) const {
        TempFolder::Write(DataFile(child), bytes);
    }
    // Stores `plain` as the encrypted save file would hold it.
    void WriteEncrypted(const std::string& child, const std::string& plain) const {
        WriteRaw(child, EncryptedForTest(plain));
    }
    std::string DecryptRaw(const std::string& child) const {
        return *CEncrypt::DecryptString(ReadRaw(child), TestCipherPair());
    }
    bool Exists(const std::string& child) const { return std::filesystem::exists(DataFile(child)); }
    // The names in a data folder, sorted.
    std::vector<std::string> Entries(const std::string& folderChild) const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(DataFile(folderChild)))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder folder{"pushel-data"};
    LogCapture log;
    // The real file system with a write-step hook, behind one that fails on request (healthy at first).
    std::shared_ptr<HookedFileSystem> disk = std::make_shared<HookedFileSystem>();
    std::shared_ptr<FaultyFileSystem> files = std::make_shared<FaultyFileSystem>(disk);
    LocalSaveData saves{{folder / "persistent", folder / "temp", files, TestCipherPair()}};

private:
    // With PUSHEL_FUZZ_SEED_DIR set (scripts/fuzz.sh), the save files this test left behind become
    // seeds of the load-path fuzzer: a kind byte, then the file's bytes (see fuzz/LoadPathFuzzer.cpp).
    void WriteFuzzSeeds() const {
        const char* dir = std::getenv("PUSHEL_FUZZ_SEED_DIR");
        if (dir == nullptr || !std::filesystem::is_directory(saves.DataPath()))
            return;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(saves.DataPath())) {
            if (!entry.is_regular_file())
                continue;
            const std::string name = entry.path().filename().string();
            const char kind = name == "UserData"                               ? 'U'
                              : name == "UserSlotData"                         ? 'S'
                              : name == "3d4d6877-9536-4dc2-9155-be5bd13fbdaf" ? 'P'
                                                                               : '\0';
            if (kind == '\0')
                continue;
            const std::string raw = TempFolder::Read(entry.path().string());
            WriteSeed(dir, kind, raw);
            try {  // the plain JSON as well, which the fuzzer encrypts itself
                const std::string plain = *CEncrypt::DecryptString(raw, TestCipherPair());
                if (kind == 'U')
                    WriteSeed(dir, 'u', plain);
                if (kind == 'S') {
                    WriteSeed(dir, 's', plain);
                    WriteSeed(dir, 'C', plain);
                    WriteSeed(dir, 'X', "\x0a\x04" + plain);  // ten slots, four coin tiers
                }
            } catch (const std::exception&) {
            }
        }
    }
    static void WriteSeed(const std::string& dir, char kind, const std::string& payload) {
        const std::string bytes = kind + payload;
        TempFolder::Write(dir + "/" + kind + "-" + std::to_string(std::hash<std::string>{}(bytes)), bytes);
    }
};

}  // namespace testing_support
