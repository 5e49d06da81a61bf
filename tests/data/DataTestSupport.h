#pragma once
// Test fixture for the save store: a private data folder, the test cipher pair and helpers to look
// at the files as they are on disk.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "../platform/TempFolder.h"
#include "data/storage/CEncrypt.h"
#include "data/storage/LocalSaveData.h"
#include "data/storage/SaveCipherSettings.h"
#include "support/LogCapture.h"

namespace testing_support {

// The pair the cipher test vector was made with; never the game's own.
inline SaveCipherSettings TestCipherPair() {
    return {"Test-Pass_0123!", "0123abcd-4567-89ef-0123-456789abcdef"};
}
inline std::string TestPassword() {
    return TestCipherPair().password;
}

class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("PUSHEL_DATA_DIR", (folder / "persistent").c_str(), 1);
        ::setenv("PUSHEL_CACHE_DIR", (folder / "temp").c_str(), 1);
        SaveCipherSettings::Override(TestCipherPair());
        LocalSaveData::ResetForTests();
    }
    void TearDown() override {
        WriteFuzzSeeds();
        LocalSaveData::ResetForTests();
        SaveCipherSettings::Reset();
        ::unsetenv("PUSHEL_DATA_DIR");
        ::unsetenv("PUSHEL_CACHE_DIR");
    }

    // The full path of a data child path.
    std::string DataFile(const std::string& child) const { return LocalSaveData::DataPath() + "/" + child; }
    std::string ReadRaw(const std::string& child) const { return TempFolder::Read(DataFile(child)); }
    void WriteRaw(const std::string& child, const std::string& bytes) const {
        TempFolder::Write(DataFile(child), bytes);
    }
    // Stores `plain` as the encrypted save file would hold it.
    void WriteEncrypted(const std::string& child, const std::string& plain) const {
        WriteRaw(child, *CEncrypt::EncryptString(plain, CEncrypt::CONTENTS_PASSWORD()));
    }
    std::string DecryptRaw(const std::string& child) const {
        return *CEncrypt::DecryptString(ReadRaw(child), CEncrypt::CONTENTS_PASSWORD());
    }
    bool Exists(const std::string& child) const { return std::filesystem::exists(DataFile(child)); }

    // Puts a fault-injecting file system in front of the real one and returns it.
    std::shared_ptr<platform::FaultyFileSystem> UseFaultyFileSystem() {
        auto faulty =
            std::make_shared<platform::FaultyFileSystem>(std::make_shared<platform::LocalFileSystem>());
        LocalSaveData::ResetForTests(faulty);
        return faulty;
    }

    TempFolder folder{"pushel-data"};
    LogCapture log;

private:
    // With PUSHEL_FUZZ_SEED_DIR set (scripts/fuzz.sh), the save files this test left behind become
    // seeds of the load-path fuzzer: a kind byte, then the file's bytes (see fuzz/LoadPathFuzzer.cpp).
    void WriteFuzzSeeds() const {
        const char* dir = std::getenv("PUSHEL_FUZZ_SEED_DIR");
        if (dir == nullptr || !std::filesystem::is_directory(LocalSaveData::DataPath()))
            return;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(LocalSaveData::DataPath())) {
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
                const std::string plain = *CEncrypt::DecryptString(raw, CEncrypt::CONTENTS_PASSWORD());
                if (kind == 'U')
                    WriteSeed(dir, 'u', plain);
                if (kind == 'S') {
                    WriteSeed(dir, 's', plain);
                    WriteSeed(dir, 'C', plain);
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
