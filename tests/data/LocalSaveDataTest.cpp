#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "DataTestSupport.h"
#include "data/storage/ApplicationIO.h"
#include "data/storage/LocalSaveData.h"
#include "platform/crypto/Cipher.h"

namespace fs = std::filesystem;
using platform::FileOperation;
using platform::LogLevel;

namespace {

class LocalSaveDataTest : public testing_support::SaveStoreTest {};

bool IsBase64Only(const std::string& text) {
    for (char c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '='))
            return false;
    return !text.empty();
}

}  // namespace

TEST_F(LocalSaveDataTest, FoldersAreBuiltOnceFromTheEnvironment) {
    EXPECT_EQ(LocalSaveData::PersistentDataPath(), (folder / "persistent"));
    EXPECT_EQ(LocalSaveData::DataPath(), (folder / "persistent") + "/Data");
    EXPECT_EQ(LocalSaveData::CacheDataPath(), (folder / "temp") + "/Cache");
    ::setenv("PUSHEL_DATA_DIR", "/elsewhere", 1);
    EXPECT_EQ(LocalSaveData::DataPath(), (folder / "persistent") + "/Data");  // kept for the process
}

TEST_F(LocalSaveDataTest, EncryptedWriteCreatesFoldersAndReadsBack) {
    ASSERT_TRUE(LocalSaveData::WriteData("UserData/UserData", std::string(R"({"Coin":5})"), true, true));
    const std::string raw = ReadRaw("UserData/UserData");
    EXPECT_TRUE(IsBase64Only(raw)) << raw;
    std::optional<std::string> back;
    EXPECT_TRUE(LocalSaveData::ReadData("UserData/UserData", back, true));
    EXPECT_EQ(back, R"({"Coin":5})");
    EXPECT_FALSE(Exists("UserData/UserData.tmp"));
    EXPECT_EQ(log.messages.size(), 0u);
}

TEST_F(LocalSaveDataTest, BlankAndAbsentTexts) {
    EXPECT_FALSE(LocalSaveData::WriteData("UserData/UserData", std::string("  \n"), true, true));
    EXPECT_FALSE(LocalSaveData::WriteData("UserData/UserData", std::nullopt, true, true));
    EXPECT_FALSE(fs::exists(LocalSaveData::DataPath()));
    // Without stopIfEmpty an absent text gives an empty file, which reads back as "" without the cipher.
    ASSERT_TRUE(LocalSaveData::WriteData("UserData/UserData", std::nullopt, true, false));
    EXPECT_EQ(ReadRaw("UserData/UserData"), "");
    std::optional<std::string> back;
    EXPECT_TRUE(LocalSaveData::ReadData("UserData/UserData", back, true));
    EXPECT_EQ(back, "");
}

TEST_F(LocalSaveDataTest, MissingFilesAndPlainTextUnderEncryption) {
    std::optional<std::string> back = "stale";
    EXPECT_FALSE(LocalSaveData::ReadData("UserData/UserData", back, true));
    EXPECT_EQ(back, std::nullopt);
    ApplicationIO io;
    std::string plain = "stale";
    EXPECT_FALSE(io.Read(DataFile("UserData/UserData"), plain));
    EXPECT_EQ(plain, "");

    ASSERT_TRUE(LocalSaveData::WriteData("UserData/UserData", std::string(R"({"Coin":1})"), false, true));
    EXPECT_THROW(LocalSaveData::ReadData("UserData/UserData", back, true), platform::Base64FormatError);
    EXPECT_EQ(log.messages.size(), 0u);
}

TEST_F(LocalSaveDataTest, DeletesAreTrueWhenNothingIsThere) {
    EXPECT_TRUE(LocalSaveData::DeleteData("UserData/UserData"));
    LocalSaveData::DeleteDataAll();
    ASSERT_TRUE(LocalSaveData::WriteData("UserData/UserData", std::string("x"), true, true));
    EXPECT_TRUE(LocalSaveData::DeleteData("UserData/UserData"));
    EXPECT_FALSE(Exists("UserData/UserData"));
    ASSERT_TRUE(LocalSaveData::WriteData("UserData/UserData", std::string("x"), true, true));
    LocalSaveData::DeleteDataAll();
    EXPECT_FALSE(fs::exists(LocalSaveData::DataPath()));
    EXPECT_TRUE(LocalSaveData::DeleteData("UserData"));  // a folder is not a file: nothing to delete
    ApplicationIO io;
    EXPECT_FALSE(io.Delete(" "));
    EXPECT_FALSE(io.DeleteDirectory(""));
}

TEST_F(LocalSaveDataTest, ChildPathsThatLeaveTheFolderAreRefused) {
    for (const char* child : {"", " ", "/etc/passwd", "../outside", "UserData/../../outside"}) {
        log.Clear();
        std::optional<std::string> back;
        EXPECT_FALSE(LocalSaveData::WriteData(child, std::string("x"), true, true)) << child;
        EXPECT_FALSE(LocalSaveData::ReadData(child, back, true)) << child;
        EXPECT_FALSE(LocalSaveData::DeleteData(child)) << child;
        EXPECT_EQ(log.Count(LogLevel::Error), 3u) << child;
    }
    EXPECT_FALSE(fs::exists(folder / "outside"));
    EXPECT_FALSE(fs::exists(folder / "persistent/outside"));
}

TEST_F(LocalSaveDataTest, FileSystemFailuresAreOneLogLineAndFalse) {
    ASSERT_TRUE(LocalSaveData::WriteData("UserData/UserData", std::string("old"), true, true));
    auto faulty = UseFaultyFileSystem();
    std::optional<std::string> back;

    faulty->Fail(FileOperation::Write);
    EXPECT_FALSE(LocalSaveData::WriteData("UserData/UserData", std::string("new"), true, true));
    EXPECT_EQ(log.Count(LogLevel::Exception), 1u);
    faulty->HealAll();
    EXPECT_TRUE(LocalSaveData::ReadData("UserData/UserData", back, true));
    EXPECT_EQ(back, "old");

    log.Clear();
    faulty->Fail(FileOperation::Read);
    EXPECT_FALSE(LocalSaveData::ReadData("UserData/UserData", back, true));
    EXPECT_EQ(back, std::nullopt);
    EXPECT_TRUE(LocalSaveData::DataExists("UserData/UserData"));
    faulty->Fail(FileOperation::DeleteFile);
    EXPECT_FALSE(LocalSaveData::DeleteData("UserData/UserData"));
    EXPECT_EQ(log.Count(LogLevel::Exception), 2u);
}

TEST_F(LocalSaveDataTest, AFileInPlaceOfTheFolderFailsTheWrite) {
    WriteRaw("UserData", "a regular file where the folder belongs");
    EXPECT_FALSE(LocalSaveData::WriteData("UserData/UserData", std::string("x"), true, true));
    EXPECT_EQ(log.Count(LogLevel::Exception), 1u);
    EXPECT_EQ(log.messages.size(), 1u);
}

TEST_F(LocalSaveDataTest, ABrokenRenameKeepsTheEarlierFile) {
    ASSERT_TRUE(LocalSaveData::WriteData("UserData/UserData", std::string("old"), true, true));
    auto local = std::make_shared<platform::LocalFileSystem>();
    local->SetWriteStepHook([](platform::AtomicWriteStep step, const std::string&) {
        if (step == platform::AtomicWriteStep::Rename)
            throw platform::FileSystemError("power cut");
    });
    LocalSaveData::ResetForTests(local);
    EXPECT_FALSE(LocalSaveData::WriteData("UserData/UserData", std::string("new"), true, true));
    EXPECT_EQ(DecryptRaw("UserData/UserData"), "old");
    EXPECT_FALSE(Exists("UserData/UserData.tmp"));
}

TEST_F(LocalSaveDataTest, ByteOrderMarksAreHonoured) {
    ApplicationIO io;
    std::string text;
    WriteRaw("a", "\xEF\xBB\xBF{}");
    EXPECT_TRUE(io.Read(DataFile("a"), text));
    EXPECT_EQ(text, "{}");
    WriteRaw("b", std::string("\xFF\xFE{\0}\0", 6));
    EXPECT_TRUE(io.Read(DataFile("b"), text));
    EXPECT_EQ(text, "{}");
    WriteRaw("c", std::string("\xFE\xFF\0{\0}", 6));
    EXPECT_TRUE(io.Read(DataFile("c"), text));
    EXPECT_EQ(text, "{}");
}

TEST_F(LocalSaveDataTest, BytesAreStoredAsRawCipherAndCacheHasItsOwnFolder) {
    const ByteArray bytes{1, 2, 3, 0, 255};
    ASSERT_TRUE(LocalSaveData::WriteDataBytes("blob", bytes, true, true));
    EXPECT_EQ(ReadRaw("blob").size(), 16u);
    std::optional<ByteArray> back;
    EXPECT_TRUE(LocalSaveData::ReadDataBytes("blob", back, true));
    EXPECT_EQ(back, bytes);
    EXPECT_FALSE(LocalSaveData::WriteDataBytes("blob", ByteArray{}, true, true));
    WriteRaw("empty", "");
    EXPECT_THROW(LocalSaveData::ReadDataBytes("empty", back, true), platform::CipherError);

    ASSERT_TRUE(LocalSaveData::WriteCache("c/file", std::string("cached"), false, true));
    EXPECT_EQ(testing_support::TempFolder::Read(LocalSaveData::CacheDataPath() + "/c/file"), "cached");
    std::optional<std::string> text;
    EXPECT_TRUE(LocalSaveData::ReadCache("c/file", text, false));
    EXPECT_EQ(text, "cached");
    EXPECT_TRUE(LocalSaveData::DeleteCache("c/file"));
    ASSERT_TRUE(LocalSaveData::WriteCacheBytes("d", bytes, false, true));
    LocalSaveData::CleanCacheFolder();
    EXPECT_FALSE(fs::exists(LocalSaveData::CacheDataPath()));
    EXPECT_FALSE(LocalSaveData::ReadCacheBytes("d", back, false));
}
