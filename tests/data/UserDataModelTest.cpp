/*
 * Tests the record of coins and level index from its JSON text through the encrypted file and
 * back, along with the arithmetic on its values. The tests write files through the fixture, plain
 * or encrypted, load them into a model and compare the record, the files left on disk and the log.
 * Load and LoadOrDefault are held to different contracts: Load raises on damage and keeps the
 * record it had, while LoadOrDefault sets a damaged file aside and goes on with the default.
 * Faults of the storage itself must stop start-up and leave the files alone.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "data/storage/SaveErrors.h"
#include "data/user/UserDataModel.h"
#include "data/user/UserSlotModel.h"
#include "platform/crypto/Cipher.h"
#include "platform/services/Json.h"

namespace fs = std::filesystem;
using platform::LogLevel;

namespace {

class UserDataModelTest : public testing_support::SaveStoreTest {
protected:
    // Reads the file through a model of its own, so a match proves what is on disk and not what
    // another model still holds. The record is returned by value because that model ends with the
    // call.
    UserData Loaded() {
        UserDataModel m(saves);
        m.Load();
        return *m.Data();
    }
};

constexpr const char* kFile = "UserData/UserData";

}  // namespace

TEST_F(UserDataModelTest, FirstStartGivesTheDefaultAndTheFirstSaveWritesItExactly) {
    UserDataModel model(saves);
    model.Load();
    EXPECT_EQ(*model.Data(), (UserData{200, 0}));
    // Loading without a file only fills the record in memory; the file appears with the first
    // Save.
    EXPECT_FALSE(Exists(kFile));
    model.Save();
    EXPECT_EQ(DecryptRaw(kFile), R"({"Coin":200,"LevelIndex":0})");
    // The text is 27 bytes, but 88 Base64 characters hold at least 64, so the stored form carries
    // more than the text.
    EXPECT_EQ(ReadRaw(kFile).size(), 88u);
}

TEST_F(UserDataModelTest, SaveAndLoadRoundTrip) {
    UserDataModel model(saves);
    model.Load();
    model.UpdateCoin(INT_MAX);
    model.SetLevelIndex(-3);
    EXPECT_EQ(model.GetLevelIndex(), -3);  // stored unchanged; reading it back gives 0 (see below)
    model.SetLevelIndex(INT_MAX);
    model.Save();
    EXPECT_EQ(Loaded(), (UserData{INT_MAX, INT_MAX}));
}

TEST_F(UserDataModelTest, ReadingFollowsTheRecordsRules) {
    struct Case {
        const char* json;
        UserData expected;
    };
    // A missing field reads as 0, while a null document gives the default of 200 coins. Unknown
    // fields are ignored, order does not matter, and 3.0 passes as a whole number.
    for (const Case& c :
         {Case{"{}", {0, 0}}, Case{"null", {200, 0}},
          Case{R"({"LevelIndex":4,"Other":[1],"Coin":7})", {7, 4}}, Case{R"({"Coin":3.0})", {3, 0}}}) {
        WriteEncrypted(kFile, c.json);
        EXPECT_EQ(Loaded(), c.expected) << c.json;
    }
}

TEST_F(UserDataModelTest, LoadRaisesOnDamageAndKeepsTheRecord) {
    UserDataModel model(saves);
    model.Load();
    // 42 is neither the default 200 nor 0, so finding it after the three failed loads shows that
    // none of them replaced or reset the record.
    model.UpdateCoin(42);
    WriteRaw(kFile, "");
    try {
        model.Load();
        FAIL() << "no error for an empty file";
    } catch (const EmptyFileError& e) {
        EXPECT_STREQ(e.what(), "File content is Empty");
    }
    // 3000000000 is above INT_MAX (2147483647), so the read must fail instead of wrapping round.
    WriteEncrypted(kFile, R"({"Coin":3000000000})");
    EXPECT_THROW(model.Load(), platform::JsonReadError);
    WriteRaw(kFile, "%%%%");
    EXPECT_THROW(model.Load(), platform::Base64FormatError);
    EXPECT_EQ(model.GetCoin(), 42);
}

// Every damaged file ends the same way: logged, kept aside byte for byte, default record, and the
// next save writes a fresh file without touching the one set aside.
TEST_F(UserDataModelTest, StartUpRecoversFromEveryDamagedFile) {
    // Beside a slot file that reads: a file the cipher refuses is damage only when not every save is.
    WriteEncrypted("UserData/UserSlotData", R"({"list":[]})");
    const std::string good = testing_support::EncryptedForTest(R"({"Coin":5,"LevelIndex":1})");
    std::string flipped = good;
    // The last two characters of Base64 can be padding, but the fourth from the end is data.
    // Writing A, or B where A already stands, makes sure the text really changes.
    flipped[flipped.size() - 4] = flipped[flipped.size() - 4] == 'A' ? 'B' : 'A';
    struct Case {
        const char* name;
        std::string raw;
    };
    for (const Case& c :
         {Case{"empty", ""}, Case{"white space", " \r\n\t"}, Case{"truncated", good.substr(0, 30)},
          Case{"flipped", flipped},
          Case{"not json", *CEncrypt::EncryptString(std::string("hello"), testing_support::TestCipherPair())},
          Case{"wrong shape",
               *CEncrypt::EncryptString(std::string("[1]"), testing_support::TestCipherPair())},
          Case{"wrong type",
               *CEncrypt::EncryptString(std::string(R"({"Coin":"7"})"), testing_support::TestCipherPair())},
          Case{"too many coins", *CEncrypt::EncryptString(std::string(R"({"Coin":3000000000})"),
                                                          testing_support::TestCipherPair())}}) {
        WriteRaw(kFile, c.raw);
        log.Clear();
        UserDataModel model(saves);
        EXPECT_FALSE(model.LoadOrDefault()) << c.name;
        EXPECT_EQ(*model.Data(), (UserData{200, 0})) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Exception), 1u) << c.name;
        EXPECT_FALSE(Exists(kFile)) << c.name;
        // The copy set aside by the previous case is still there, so this also shows that newer
        // damage takes its place.
        EXPECT_EQ(ReadRaw("UserData/UserData.bad"), c.raw) << c.name;
        model.Save();
        EXPECT_EQ(DecryptRaw(kFile), R"({"Coin":200,"LevelIndex":0})") << c.name;
        EXPECT_EQ(ReadRaw("UserData/UserData.bad"), c.raw) << c.name;
    }
}

// Faults that are not the file's: nothing is set aside and start-up stops; the next start finds the
// player's progress where it was.
TEST_F(UserDataModelTest, AReadErrorOrAFolderInTheWayStopsStartUpAndLeavesTheFiles) {
    WriteEncrypted(kFile, R"({"Coin":900,"LevelIndex":30})");
    const std::string before = ReadRaw(kFile);
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* named;
    };
    // The folder case comes last because its folder stays on disk until it is removed after the
    // loop.
    const std::vector<Case> cases = {
        {"a passing read error", [&] { files->FailOnce(testing_support::FileOperation::Read); }, kFile},
        {"a folder where the slot file belongs",
         [&] { fs::create_directories(DataFile("UserData/UserSlotData")); }, "UserData/UserSlotData"},
    };
    for (const Case& c : cases) {
        c.arrange();
        try {
            // The user record loads first, as at start-up. In the folder case it loads well and
            // the slot record raises, so the error has to name the slot file.
            UserDataModel user(saves);
            user.LoadOrDefault();
            UserSlotModel slots(saves);
            slots.LoadOrDefault();
            ADD_FAILURE() << c.name << ": start-up went on";
        } catch (const SaveStorageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
        EXPECT_EQ(ReadRaw(kFile), before) << c.name;
        EXPECT_FALSE(Exists("UserData/UserData.bad")) << c.name;
        EXPECT_FALSE(Exists("UserData/UserSlotData.bad")) << c.name;
    }
    fs::remove_all(DataFile("UserData/UserSlotData"));
    // With the faults gone, the same file loads as if nothing had happened.
    UserDataModel restarted(saves);
    EXPECT_TRUE(restarted.LoadOrDefault());
    EXPECT_EQ(*restarted.Data(), (UserData{900, 30}));
}

// A file that reads wrong once and then decodes cleanly is kept as it is.
TEST_F(UserDataModelTest, AFileIsSetAsideOnlyWhenASecondReadFindsItDamagedToo) {
    WriteEncrypted(kFile, R"({"Coin":900,"LevelIndex":30})");
    // Only one read is spoiled. The second finds the file intact, so the load counts as a success
    // and leaves just a warning.
    files->CorruptNextRead();
    UserDataModel model(saves);
    EXPECT_TRUE(model.LoadOrDefault());
    EXPECT_EQ(*model.Data(), (UserData{900, 30}));
    EXPECT_FALSE(Exists("UserData/UserData.bad"));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

TEST_F(UserDataModelTest, NegativeCountsAndIndicesReadAsZeroWithAWarning) {
    struct Case {
        const char* json;
        UserData expected;
        std::size_t warnings;
    };
    // One warning is due for each negative field, and a plain 0 gives none. -2147483648 still fits
    // an int, so it is raised to 0 and not refused as 3000000000 is.
    for (const Case& c :
         {Case{R"({"Coin":-5,"LevelIndex":-3})", {0, 0}, 2},
          Case{R"({"Coin":-2147483648,"LevelIndex":4})", {0, 4}, 1},
          Case{R"({"Coin":7,"LevelIndex":-1})", {7, 0}, 1}, Case{R"({"Coin":0})", {0, 0}, 0}}) {
        WriteEncrypted(kFile, c.json);
        log.Clear();
        EXPECT_EQ(Loaded(), c.expected) << c.json;
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warnings) << c.json;
    }
}

TEST_F(UserDataModelTest, ACrashDuringASaveLeavesThePreviousSaveLoadable) {
    UserDataModel model(saves);
    model.Load();
    model.UpdateCoin(77);
    model.Save();
    model.UpdateCoin(1);
    // _exit ends the process without destructors or exit handlers, so nothing tidies up the
    // temporary file. The old file must still be in place at the rename step.
    disk->SetWriteStepHook([](platform::AtomicWriteStep step, const std::string&) {
        if (step == platform::AtomicWriteStep::Rename)
            ::_exit(3);
    });
    // The save runs in a child process, which is the one that ends; this process goes on and
    // examines the files the child left.
    EXPECT_EXIT(model.Save(), ::testing::ExitedWithCode(3), "");
    disk->SetWriteStepHook(nullptr);
    const std::vector<std::string> left = Entries("UserData");  // the killed write's leftover is never read
    // An assertion that stops the test, since both entries are indexed below.
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[0], "UserData");
    EXPECT_TRUE(left[1].starts_with("UserData.tmp.")) << left[1];
    UserDataModel restarted(saves);
    EXPECT_TRUE(restarted.LoadOrDefault());
    EXPECT_EQ(restarted.GetCoin(), 77);
}

TEST_F(UserDataModelTest, CoinOperationsClampAndSaturate) {
    UserDataModel model(saves);
    // Before a load there is no record, and asking for coins is an error, not a 0.
    EXPECT_THROW(model.GetCoin(), std::logic_error);
    model.Load();
    model.UpdateCoin(-5);
    EXPECT_EQ(model.GetCoin(), 0);
    model.UpdateCoin(10);
    EXPECT_TRUE(model.CanUseCoin(10));
    EXPECT_FALSE(model.CanUseCoin(11));
    model.SubCoin(11);
    EXPECT_EQ(model.GetCoin(), 0);
    model.AddCoin(INT_MAX);
    model.AddCoin(INT_MAX);
    EXPECT_EQ(model.GetCoin(), INT_MAX);
    // Subtracting INT_MIN would add 2147483648, which has no int of its own; the total must stay
    // at INT_MAX.
    model.SubCoin(INT_MIN);
    EXPECT_EQ(model.GetCoin(), INT_MAX);
    // INT_MAX plus INT_MIN is -1, which is raised to 0.
    model.AddCoin(INT_MIN);
    EXPECT_EQ(model.GetCoin(), 0);
    model.SetLevelIndex(5);
    model.UpdateCoin(8);
    // Clear empties the coins but leaves the level index.
    model.Clear();
    EXPECT_EQ(model.GetCoin(), 0);
    EXPECT_EQ(model.GetLevelIndex(), 5);
    EXPECT_EQ(UserDataModel::NextLevelIndex(5), 6);
    EXPECT_EQ(UserDataModel::NextLevelIndex(INT_MAX), INT_MAX);
}
