#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "TempFolder.h"
#include "platform/preferences/PreferenceStore.h"
#include "support/LogCapture.h"

namespace fs = std::filesystem;
using platform::FaultyFileSystem;
using platform::FileOperation;
using platform::FilePreferenceStore;

namespace {

class PreferenceFileTest : public ::testing::Test {
protected:
    void WriteRaw(const std::string& text) { testing_support::TempFolder::Write(file, text); }

    testing_support::TempFolder root{"pushel-prefs"};
    std::string file = root / "sub/Preferences.json";
};

}  // namespace

TEST(MemoryPreferenceStore, IntsAndTextsWithDefaultsAndTypeMismatches) {
    platform::MemoryPreferenceStore store;
    EXPECT_EQ(store.GetInt("bgm", 1), 1);
    EXPECT_FALSE(store.HasKey("bgm"));
    store.SetInt("bgm", 0);
    EXPECT_EQ(store.GetInt("bgm", 1), 0);
    store.SetString("name", "");
    EXPECT_TRUE(store.HasKey("name"));
    EXPECT_EQ(store.GetString("name", "d"), "");
    EXPECT_EQ(store.GetInt("name", 5), 5);        // a text is not an integer
    EXPECT_EQ(store.GetString("bgm", "d"), "d");  // nor the other way round
    store.DeleteKey("bgm");
    EXPECT_FALSE(store.HasKey("bgm"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("name"));
}

TEST_F(PreferenceFileTest, SavedValuesComeBackInANewStore) {
    {
        FilePreferenceStore store(file);
        store.SetInt("bgm", 0);
        store.SetInt("min", INT32_MIN);
        store.SetString("text", "日本語 \"q\"");
        ASSERT_TRUE(store.Save());
    }
    FilePreferenceStore again(file);
    EXPECT_EQ(again.GetInt("bgm", 1), 0);
    EXPECT_EQ(again.GetInt("min", 1), INT32_MIN);
    EXPECT_EQ(again.GetString("text"), "日本語 \"q\"");
}

TEST_F(PreferenceFileTest, AnUnreadableFileIsMovedAsideAndTheStoreStartsEmpty) {
    for (const char* text : {"", "{not json", "[1,2]"}) {
        WriteRaw(text);
        testing_support::LogCapture log;
        FilePreferenceStore store(file);
        EXPECT_FALSE(store.HasKey("bgm")) << text;
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u) << text;
        EXPECT_FALSE(fs::exists(file)) << text;
        EXPECT_TRUE(fs::exists(file + ".bad")) << text;
    }
    // Values that are neither texts nor 32-bit integers are skipped, the rest is kept.
    WriteRaw(R"({"bgm":0,"big":3000000000,"f":1.5,"t":"x"})");
    testing_support::LogCapture log;
    FilePreferenceStore store(file);
    EXPECT_EQ(store.GetInt("bgm", 1), 0);
    EXPECT_EQ(store.GetString("t"), "x");
    EXPECT_FALSE(store.HasKey("big"));
    EXPECT_FALSE(store.HasKey("f"));
}

TEST_F(PreferenceFileTest, AFailedSaveIsReportedAndKeepsTheEarlierFile) {
    auto faulty = std::make_shared<FaultyFileSystem>(std::make_shared<platform::LocalFileSystem>());
    FilePreferenceStore store(file, faulty);
    store.SetInt("bgm", 1);
    ASSERT_TRUE(store.Save());
    store.SetInt("bgm", 0);
    faulty->Fail(FileOperation::Write);
    testing_support::LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Count(platform::LogLevel::Exception), 1u);
    EXPECT_EQ(FilePreferenceStore(file).GetInt("bgm", 7), 1);
}
