/*
 * Checks the preference stores: values are set, read back with a default for a missing key or the
 * wrong type, and, for the file store, saved and read by a second store on the same path. Damage
 * is written straight to the file, or a write is made to fail, and the tests then look at the
 * values, the log and the files left on disk. The file tests share a fixture that gives each its
 * own temporary folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/preferences/PreferenceStore.h"
#include "support/FaultyFileSystem.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using platform::FilePreferenceStore;
using testing_support::FaultyFileSystem;
using testing_support::FileOperation;

namespace {

class PreferenceFileTest : public ::testing::Test {
protected:
    void WriteRaw(const std::string& text) { testing_support::TempFolder::Write(file, text); }

    // Must stay above file, whose initialiser uses it: members are initialised in the order they
    // are declared.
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
    // An empty text is a stored value, not a missing one, so the default must not take its place.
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

// The file keeps JSON text, which holds UTF-8 only: any other bytes would be altered on the way to
// disk, so they are refused when set.
TEST_F(PreferenceFileTest, TextThatIsNotUtf8IsRefusedWhenSet) {
    FilePreferenceStore store(file);
    ASSERT_TRUE(store.SetString("name", "before"));
    testing_support::LogCapture log;
    // Each text breaks UTF-8 in its own way: a byte that never occurs, a lead byte with nothing
    // after it, an encoded surrogate, an overlong form and a sequence cut short.
    for (const char* bad : {"\xFF", "caf\xE9", "\xED\xA0\x80", "\xC0\xAF", "ok\xF0\x9F\x98"}) {
        log.Clear();
        EXPECT_FALSE(store.SetString("name", bad)) << bad;
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u) << bad;
        EXPECT_EQ(store.GetString("name"), "before") << bad;
    }
    EXPECT_TRUE(store.SetString("name", "caf\xC3\xA9 \xF0\x9F\x98\x80"));
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(FilePreferenceStore(file).GetString("name"), "caf\xC3\xA9 \xF0\x9F\x98\x80");
}

TEST_F(PreferenceFileTest, SavedValuesComeBackInANewStore) {
    {
        // The inner scope ends this store before the next one opens, so the values can only come
        // from the file.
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
    // Nesting past the reader's bound is damage like any other; the file is never kept as read.
    const std::string deep = "{\"bgm\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // The third text is valid JSON but not an object, which counts as damage too. From the second
    // round on a .bad file is already there, so the move must cope with an earlier one.
    for (const std::string& text : {std::string(), std::string("{not json"), std::string("[1,2]"), deep}) {
        WriteRaw(text);
        testing_support::LogCapture log;
        FilePreferenceStore store(file);
        EXPECT_FALSE(store.HasKey("bgm")) << text.substr(0, 20);
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u) << text.substr(0, 20);
        EXPECT_FALSE(fs::exists(file)) << text.substr(0, 20);
        EXPECT_TRUE(fs::exists(file + ".bad")) << text.substr(0, 20);
    }
    // Values that are neither texts nor 32-bit integers are skipped, the rest is kept.
    WriteRaw(R"({"bgm":0,"big":3000000000,"f":1.5,"t":"x"})");
    // 3000000000 is past the 32-bit limit of 2147483647 and 1.5 is not whole; neither may be cut
    // down to fit.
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
    // Set only after one good save, so there is an earlier file to lose.
    faulty->Fail(FileOperation::Write);
    testing_support::LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Count(platform::LogLevel::Exception), 1u);
    // Read through a store without the fault: 1 is the earlier save, 0 would be the failed one and
    // 7 would mean the file is gone.
    EXPECT_EQ(FilePreferenceStore(file).GetInt("bgm", 7), 1);
}
