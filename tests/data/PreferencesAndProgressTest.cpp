/*
 * Checks two small persistent records: string preferences in a key-value store, with optional
 * encryption, and one level number in an encrypted save file. The preference tests write through
 * the upper layer and then look at the store beneath it, so both the value returned and the form
 * stored are pinned. The level round trip saves with one model and loads with another over the
 * same `saves`, so the number can only have come from the file. Parsing is tested by itself, as it
 * takes only text.
 */
#include <gtest/gtest.h>

#include <string>

#include "DataTestSupport.h"
#include "data/storage/ApplicationPrefsSystem.h"
#include "data/storage/SaveErrors.h"
#include "data/user/LevelProgressDataModel.h"
#include "platform/crypto/Cipher.h"
#include "platform/scene/Engine.h"

using Lib::CommonData::LevelProgressDataModel;
using Utilities::IO::ApplicationPrefsSystem;

namespace {

class PrefsTest : public ::testing::Test {
protected:
    platform::MemoryPreferenceStore store;
    // Must stay below `store`: members are initialised in declaration order, and this one is
    // handed the store on construction.
    ApplicationPrefsSystem prefs{testing_support::TestCipherPair(), store};
};

class LevelProgressTest : public testing_support::SaveStoreTest {};

}  // namespace

TEST_F(PrefsTest, SetAndReadWithAndWithoutEncryption) {
    // Starts filled so that the check after the read proves a missing key clears the output. The
    // read still returns true, so absence shows in the value and not in the result.
    std::optional<std::string> value = "stale";
    EXPECT_TRUE(prefs.Read("missing", value, true));
    EXPECT_EQ(value, std::nullopt);
    EXPECT_FALSE(prefs.Has("missing"));

    EXPECT_TRUE(prefs.Set("name", std::string("日本 text"), true, true));
    EXPECT_TRUE(prefs.Read("name", value, true));
    EXPECT_EQ(value, "日本 text");
    // Without decryption the stored cipher text comes back. Comparing it with a second encryption
    // works because equal text under one pair gives equal output.
    EXPECT_TRUE(prefs.Read("name", value, false));
    EXPECT_EQ(value, CEncrypt::EncryptString(std::string("日本 text"), testing_support::TestCipherPair()));

    // With the last argument true, white space alone counts as empty and the write is refused.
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

TEST_F(PrefsTest, TextThatIsNotUtf8IsRefusedWithAWarning) {
    testing_support::LogCapture log;
    ASSERT_TRUE(prefs.Set("name", std::string("kept"), false, true));
    for (bool encrypt : {false, true}) {
        log.Clear();
        // The literal is split because a hex escape takes every hex digit after it, and b, a and d
        // are all hex digits. The byte FF never occurs in UTF-8.
        EXPECT_FALSE(prefs.Set("name",
                               std::string("\xFF"
                                           "bad"),
                               encrypt, true))
            << encrypt;
        EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1u) << encrypt;
        EXPECT_EQ(store.GetString("name"), "kept");
    }
}

TEST_F(PrefsTest, TheGameEntryUsesTheApplicationStoreAndTheSaveCipher) {
    platform::Engine engine;
    auto memory = std::make_shared<platform::MemoryPreferenceStore>();
    platform::Preferences::SetStore(engine, memory);
    LocalSaveData saves(testing_support::TestParts());
    Utilities::IO::PrefsSaveData entry(saves, engine);
    const platform::Engine later;  // current from here on: the entry keeps to the engine it was given
    entry.Set("k", std::string("v"), false, true);
    entry.Set("secret", std::string("s"), true, true);
    std::optional<std::string> value;
    EXPECT_TRUE(entry.Read("k", value, false));
    EXPECT_EQ(value, "v");
    EXPECT_EQ(memory->GetString("k"), "v");
    EXPECT_EQ(memory->GetString("secret"), testing_support::EncryptedForTest("s"));
    entry.Delete("k");
    EXPECT_FALSE(memory->HasKey("k"));
}

TEST_F(LevelProgressTest, SavesAndRestoresTheLevel) {
    LevelProgressDataModel fresh(saves);
    fresh.Init();
    EXPECT_EQ(fresh.Level, 0);
    LevelProgressDataModel model(saves);
    model.Level = 12;
    model.Save();
    // "12" fits in one 16-byte cipher block once padded, and Base64 turns 16 bytes into 24
    // characters: six groups of four.
    EXPECT_EQ(ReadRaw(LevelProgressDataModel::DataPath).size(), 24u);
    EXPECT_EQ(DecryptRaw(LevelProgressDataModel::DataPath), "12");
    model.Level = -7;
    model.Save();
    LevelProgressDataModel again(saves);
    again.Init();
    EXPECT_EQ(again.Level, -7);
    // Blank text means no saved level, so Init replaces the -7 still held with 0.
    WriteEncrypted(LevelProgressDataModel::DataPath, " ");
    again.Init();
    EXPECT_EQ(again.Level, 0);
}

// The same recovery as the other two records: only a damaged file is set aside, a read error stops.
TEST_F(LevelProgressTest, StartUpSetsAsideADamagedFileAndStopsOnAReadError) {
    struct Case {
        const char* name;
        std::string raw;
        bool setAside;
    };
    for (const Case& c :
         {Case{"not base64", "%%%", true}, Case{"no number", testing_support::EncryptedForTest("x1"), true},
          Case{"blank", testing_support::EncryptedForTest(" "), false},
          Case{"a number", testing_support::EncryptedForTest("33"), false}}) {
        WriteRaw(LevelProgressDataModel::DataPath, c.raw);
        LevelProgressDataModel model(saves);
        // Neither outcome gives 5, so a reset to 0 and a load of 33 are both seen to replace it.
        model.Level = 5;
        EXPECT_EQ(model.InitOrDefault(), !c.setAside) << c.name;
        EXPECT_EQ(model.Level, c.setAside || c.name == std::string("blank") ? 0 : 33) << c.name;
        EXPECT_EQ(Exists(LevelProgressDataModel::DataPath), !c.setAside) << c.name;
        if (c.setAside) {
            EXPECT_EQ(ReadRaw(std::string(LevelProgressDataModel::DataPath) + ".bad"), c.raw) << c.name;
        }
    }
    // The loop's last case left a sound "33" on disk, so the injected failure is the sole reason
    // to stop.
    files->Fail(testing_support::FileOperation::Read);
    LevelProgressDataModel unreadable(saves);
    EXPECT_THROW(unreadable.InitOrDefault(), SaveStorageError);
    EXPECT_TRUE(Exists(LevelProgressDataModel::DataPath));
}

TEST(LevelProgressParse, AcceptsOnlyWholeDecimalInt32) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    // Outer white space is dropped, the ideographic space E3 80 80 included, and one sign is
    // allowed. 99999999999 is all digits but exceeds INT32_MAX, so it gives no value rather than a
    // wrapped one.
    for (const Case& c : {Case{"7", 7}, Case{" 12 ", 12}, Case{"+5", 5}, Case{"-2147483648", INT32_MIN},
                          Case{"2147483647", INT32_MAX},
                          Case{"\xE3\x80\x80"
                               "3\n",
                               3},
                          Case{"1.0", {}}, Case{"abc", {}}, Case{"99999999999", {}}, Case{"+-1", {}},
                          Case{"--1", {}}, Case{"+", {}}, Case{"", {}}, Case{"1 2", {}}, Case{"0x10", {}}})
        EXPECT_EQ(LevelProgressDataModel::ParseLevel(c.text), c.expected) << c.text;
}
