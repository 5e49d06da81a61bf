#include <gtest/gtest.h>

#include <string>

#include "DataTestSupport.h"
#include "data/storage/ApplicationPrefsSystem.h"
#include "data/user/LevelProgressDataModel.h"
#include "platform/crypto/Cipher.h"

using Lib::CommonData::LevelProgressDataModel;
using Utilities::IO::ApplicationPrefsSystem;

namespace {

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { SaveCipherSettings::Override(testing_support::TestCipherPair()); }
    void TearDown() override { SaveCipherSettings::Reset(); }
    platform::MemoryPreferenceStore store;
    ApplicationPrefsSystem prefs{&store};
};

class LevelProgressTest : public testing_support::SaveStoreTest {};

}  // namespace

TEST_F(PrefsTest, SetAndReadWithAndWithoutEncryption) {
    std::optional<std::string> value = "stale";
    EXPECT_TRUE(prefs.Read("missing", value, true));
    EXPECT_EQ(value, std::nullopt);
    EXPECT_FALSE(prefs.Has("missing"));

    EXPECT_TRUE(prefs.Set("name", std::string("日本 text"), true, true));
    EXPECT_TRUE(prefs.Read("name", value, true));
    EXPECT_EQ(value, "日本 text");
    EXPECT_TRUE(prefs.Read("name", value, false));
    EXPECT_EQ(value, CEncrypt::EncryptString(std::string("日本 text"), testing_support::TestPassword()));

    EXPECT_FALSE(prefs.Set("name", std::string("   "), false, true));
    EXPECT_TRUE(prefs.Read("name", value, true));
    EXPECT_EQ(value, "日本 text");  // untouched

    EXPECT_TRUE(prefs.Set("none", std::nullopt, true, false));
    EXPECT_TRUE(prefs.Read("none", value, true));
    EXPECT_EQ(value, "");  // a stored none reads as "", never decrypted
    store.SetString("plain", "not cipher");
    EXPECT_THROW(prefs.Read("plain", value, true), platform::Base64FormatError);
    prefs.Delete("name");
    EXPECT_FALSE(prefs.Has("name"));
}

TEST_F(PrefsTest, TheStaticEntryUsesTheApplicationStore) {
    auto memory = std::make_shared<platform::MemoryPreferenceStore>();
    platform::Preferences::SetStore(memory);
    Utilities::IO::PrefsSaveData::Set("k", std::string("v"), false, true);
    std::optional<std::string> value;
    EXPECT_TRUE(Utilities::IO::PrefsSaveData::Read("k", value, false));
    EXPECT_EQ(value, "v");
    EXPECT_EQ(memory->GetString("k"), "v");
    Utilities::IO::PrefsSaveData::Delete("k");
    EXPECT_FALSE(memory->HasKey("k"));
    platform::Preferences::SetStore(nullptr);
}

TEST_F(LevelProgressTest, SavesAndRestoresTheLevel) {
    LevelProgressDataModel fresh;
    fresh.Init();
    EXPECT_EQ(fresh.Level, 0);
    LevelProgressDataModel model;
    model.Level = 12;
    model.Save();
    EXPECT_EQ(ReadRaw(LevelProgressDataModel::DataPath).size(), 24u);
    EXPECT_EQ(DecryptRaw(LevelProgressDataModel::DataPath), "12");
    model.Level = -7;
    model.Save();
    LevelProgressDataModel again;
    again.Init();
    EXPECT_EQ(again.Level, -7);
    WriteEncrypted(LevelProgressDataModel::DataPath, " ");
    again.Init();
    EXPECT_EQ(again.Level, 0);
}

TEST(LevelProgressParse, AcceptsOnlyWholeDecimalInt32) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    for (const Case& c : {Case{"7", 7}, Case{" 12 ", 12}, Case{"+5", 5}, Case{"-2147483648", INT32_MIN},
                          Case{"2147483647", INT32_MAX},
                          Case{"\xE3\x80\x80"
                               "3\n",
                               3},
                          Case{"1.0", {}}, Case{"abc", {}}, Case{"99999999999", {}}, Case{"+-1", {}},
                          Case{"--1", {}}, Case{"+", {}}, Case{"", {}}, Case{"1 2", {}}, Case{"0x10", {}}})
        EXPECT_EQ(LevelProgressDataModel::ParseLevel(c.text), c.expected) << c.text;
}
