#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <string>

#include "DataTestSupport.h"
#include "data/user/UserDataModel.h"
#include "platform/crypto/Cipher.h"
#include "platform/services/Json.h"

using platform::LogLevel;

namespace {

class UserDataModelTest : public testing_support::SaveStoreTest {
protected:
    UserData Loaded() {
        UserDataModel m;
        m.Load();
        return *m.Data();
    }
};

constexpr const char* kFile = "UserData/UserData";

}  // namespace

TEST_F(UserDataModelTest, FirstStartGivesTheDefaultAndTheFirstSaveWritesItExactly) {
    UserDataModel model;
    model.Load();
    EXPECT_EQ(*model.Data(), (UserData{200, 0}));
    EXPECT_FALSE(Exists(kFile));
    model.Save();
    EXPECT_EQ(DecryptRaw(kFile), R"({"Coin":200,"LevelIndex":0})");
    EXPECT_EQ(ReadRaw(kFile).size(), 88u);
}

TEST_F(UserDataModelTest, SaveAndLoadRoundTrip) {
    UserDataModel model;
    model.Load();
    model.UpdateCoin(INT_MAX);
    model.SetLevelIndex(-3);
    model.Save();
    EXPECT_EQ(Loaded(), (UserData{INT_MAX, -3}));
}

TEST_F(UserDataModelTest, ReadingFollowsTheRecordsRules) {
    struct Case {
        const char* json;
        UserData expected;
    };
    for (const Case& c :
         {Case{"{}", {0, 0}}, Case{"null", {200, 0}},
          Case{R"({"LevelIndex":4,"Other":[1],"Coin":7})", {7, 4}}, Case{R"({"Coin":3.0})", {3, 0}}}) {
        WriteEncrypted(kFile, c.json);
        EXPECT_EQ(Loaded(), c.expected) << c.json;
    }
}

TEST_F(UserDataModelTest, LoadRaisesOnDamageAndKeepsTheRecord) {
    UserDataModel model;
    model.Load();
    model.UpdateCoin(42);
    WriteRaw(kFile, "");
    try {
        model.Load();
        FAIL() << "no error for an empty file";
    } catch (const EmptyFileError& e) {
        EXPECT_STREQ(e.what(), "File content is Empty");
    }
    WriteEncrypted(kFile, R"({"Coin":3000000000})");
    EXPECT_THROW(model.Load(), platform::JsonReadError);
    WriteRaw(kFile, "%%%%");
    EXPECT_THROW(model.Load(), platform::Base64FormatError);
    EXPECT_EQ(model.GetCoin(), 42);
}

// Every damaged file ends the same way: logged, kept aside byte for byte, default record, and the
// next save writes a fresh file without touching the one set aside.
TEST_F(UserDataModelTest, StartUpRecoversFromEveryDamagedFile) {
    const std::string good = *CEncrypt::EncryptString(std::string(R"({"Coin":5,"LevelIndex":1})"),
                                                      testing_support::TestPassword());
    std::string flipped = good;
    flipped[flipped.size() - 4] = flipped[flipped.size() - 4] == 'A' ? 'B' : 'A';
    struct Case {
        const char* name;
        std::string raw;
    };
    for (const Case& c :
         {Case{"empty", ""}, Case{"white space", " \r\n\t"}, Case{"truncated", good.substr(0, 30)},
          Case{"flipped", flipped},
          Case{"not json", *CEncrypt::EncryptString(std::string("hello"), testing_support::TestPassword())},
          Case{"wrong shape", *CEncrypt::EncryptString(std::string("[1]"), testing_support::TestPassword())},
          Case{"wrong type",
               *CEncrypt::EncryptString(std::string(R"({"Coin":"7"})"), testing_support::TestPassword())},
          Case{"too many coins", *CEncrypt::EncryptString(std::string(R"({"Coin":3000000000})"),
                                                          testing_support::TestPassword())}}) {
        WriteRaw(kFile, c.raw);
        log.Clear();
        UserDataModel model;
        EXPECT_FALSE(model.LoadOrDefault()) << c.name;
        EXPECT_EQ(*model.Data(), (UserData{200, 0})) << c.name;
        EXPECT_EQ(log.Count(LogLevel::Exception), 1u) << c.name;
        EXPECT_FALSE(Exists(kFile)) << c.name;
        EXPECT_EQ(ReadRaw("UserData/UserData.bad"), c.raw) << c.name;
        model.Save();
        EXPECT_EQ(DecryptRaw(kFile), R"({"Coin":200,"LevelIndex":0})") << c.name;
        EXPECT_EQ(ReadRaw("UserData/UserData.bad"), c.raw) << c.name;
    }
}

TEST_F(UserDataModelTest, StartUpKeepsAGoodFileAndSetsAsideOneThatCannotBeRead) {
    WriteEncrypted(kFile, R"({"Coin":9,"LevelIndex":2})");
    UserDataModel model;
    EXPECT_TRUE(model.LoadOrDefault());
    EXPECT_EQ(*model.Data(), (UserData{9, 2}));
    EXPECT_FALSE(Exists("UserData/UserData.bad"));

    auto faulty = UseFaultyFileSystem();
    faulty->Fail(platform::FileOperation::Read);
    UserDataModel unreadable;
    EXPECT_FALSE(unreadable.LoadOrDefault());
    EXPECT_EQ(*unreadable.Data(), (UserData{200, 0}));
    EXPECT_TRUE(Exists("UserData/UserData.bad"));
}

TEST_F(UserDataModelTest, ACrashDuringASaveLeavesThePreviousSaveLoadable) {
    UserDataModel model;
    model.Load();
    model.UpdateCoin(77);
    model.Save();
    model.UpdateCoin(1);
    auto local = std::make_shared<platform::LocalFileSystem>();
    local->SetWriteStepHook([](platform::AtomicWriteStep step, const std::string&) {
        if (step == platform::AtomicWriteStep::Rename)
            ::_exit(3);
    });
    LocalSaveData::ResetForTests(local);
    EXPECT_EXIT(model.Save(), ::testing::ExitedWithCode(3), "");
    LocalSaveData::ResetForTests();
    EXPECT_TRUE(Exists("UserData/UserData.tmp"));  // the killed write's leftover is never read
    UserDataModel restarted;
    EXPECT_TRUE(restarted.LoadOrDefault());
    EXPECT_EQ(restarted.GetCoin(), 77);
}

TEST_F(UserDataModelTest, CoinOperationsClampAndSaturate) {
    UserDataModel model;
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
    model.SubCoin(INT_MIN);
    EXPECT_EQ(model.GetCoin(), INT_MAX);
    model.AddCoin(INT_MIN);
    EXPECT_EQ(model.GetCoin(), 0);
    model.SetLevelIndex(5);
    model.UpdateCoin(8);
    model.Clear();
    EXPECT_EQ(model.GetCoin(), 0);
    EXPECT_EQ(model.GetLevelIndex(), 5);
    EXPECT_EQ(UserDataModel::NextLevelIndex(5), 6);
    EXPECT_EQ(UserDataModel::NextLevelIndex(INT_MAX), INT_MAX);
}
