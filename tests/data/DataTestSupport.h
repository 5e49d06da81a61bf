#pragma once
// Test fixture for the save store: a private data folder, the test cipher pair and helpers to look
// at the files as they are on disk.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "../platform/TempFolder.h"
#include "data/storage/CEncrypt.h"
#include "data/storage/LocalSaveData.h"
#include "data/storage/SaveCipherSettings.h"
#include "support/LogCapture.h"

namespace testing_support {

// The pair the cipher test vector was made with; never the game's own.
inline SaveCipherSettings TestCipherPair() { return {"Test-Pass_0123!", "0123abcd-4567-89ef-0123-456789abcdef"}; }
inline std::string TestPassword() { return TestCipherPair().password; }

class SaveStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("PUSHEL_DATA_DIR", (folder / "persistent").c_str(), 1);
        ::setenv("PUSHEL_CACHE_DIR", (folder / "temp").c_str(), 1);
        SaveCipherSettings::Override(TestCipherPair());
        LocalSaveData::ResetForTests();
    }
    void TearDown() override {
        LocalSaveData::ResetForTests();
        SaveCipherSettings::Reset();
        ::unsetenv("PUSHEL_DATA_DIR");
        ::unsetenv("PUSHEL_CACHE_DIR");
    }

    // The full path of a data child path.
    std::string DataFile(const std::string& child) const { return LocalSaveData::DataPath() + "/" + child; }
    std::string ReadRaw(const std::string& child) const { return TempFolder::Read(DataFile(child)); }
    void WriteRaw(const std::string& child, const std::string& bytes) const { TempFolder::Write(DataFile(child), bytes); }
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
        auto faulty = std::make_shared<platform::FaultyFileSystem>(std::make_shared<platform::LocalFileSystem>());
        LocalSaveData::ResetForTests(faulty);
        return faulty;
    }

    TempFolder folder{"pushel-data"};
    LogCapture log;
};

}  // namespace testing_support
