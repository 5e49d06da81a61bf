// What a start makes of saves it cannot use, and what a save that fails leaves: saves of another
// cipher pair stop the start untouched, one file that fails beside one that reads is damage, a failed
// save is logged once and reported by the store, and no text of a save reaches the log.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "data/storage/CEncrypt.h"
#include "data/storage/SaveErrors.h"
#include "data/storage/SaveRecovery.h"
#include "data/user/SlotDataConverter.h"
#include "data/user/UserDataModel.h"
#include "data/user/UserSlotModel.h"
#include "platform/crypto/Cipher.h"

namespace fs = std::filesystem;
using platform::LogLevel;
using testing_support::FileOperation;

namespace {

constexpr const char* kUser = "UserData/UserData";
constexpr const char* kSlots = "UserData/UserSlotData";
const SaveCipherSettings kOtherPair{"Other-Pass_987?", "fedcba98-7654-3210-fedc-ba9876543210"};

std::string EncryptedUnder(const SaveCipherSettings& pair, const std::string& plain) {
    return *CEncrypt::EncryptString(plain, pair);
}

class SaveRecoveryTest : public testing_support::SaveStoreTest {
protected:
    // A start on a store of its own, reading the records in the given order. True when it went on.
    bool Start(bool userFirst) {
        LocalSaveData store(
            {folder / "persistent", folder / "temp", files, testing_support::TestCipherPair()});
        UserDataModel user(store);
        UserSlotModel slots(store);
        if (userFirst)
            user.LoadOrDefault();
        slots.LoadOrDefault();
        if (!userFirst)
            user.LoadOrDefault();
        return true;
    }
    std::vector<std::string> SetAside() const {
        std::vector<std::string> found;
        if (fs::is_directory(DataFile("UserData")))
            for (const auto& entry : fs::directory_iterator(DataFile("UserData")))
                if (entry.path().string().find(".bad") != std::string::npos)
                    found.push_back(entry.path().filename().string());
        return found;
    }
};

const std::string kUserJson = R"({"Coin":900,"LevelIndex":30})";
const std::string kSlotJson = R"({"list":[{"MergeableTier":2,"MovableId":""}]})";

}  // namespace

TEST_F(SaveRecoveryTest, SavesOfAnotherCipherPairStopTheStartAndStayAsTheyAre) {
    struct Case {
        const char* name;
        bool user;
        bool slots;
        const char* why;  // what the message says of the files there
    };
    for (const Case& c : {Case{"both files", true, true, "(no save file decrypts under them)"}}) {
        for (bool userFirst : {true, false}) {
            fs::remove_all(DataFile("UserData"));
            if (c.user)
                WriteRaw(kUser, EncryptedUnder(kOtherPair, kUserJson));
            if (c.slots)
                WriteRaw(kSlots, EncryptedUnder(kOtherPair, kSlotJson));
            const std::string user = c.user ? ReadRaw(kUser) : "";
            const std::string slots = c.slots ? ReadRaw(kSlots) : "";
            try {
                Start(userFirst);
                ADD_FAILURE() << c.name << ": the start went on";
            } catch (const SaveStorageError& e) {
                EXPECT_NE(std::string(e.what()).find("the cipher settings do not match the saves"),
                          std::string::npos)
                    << e.what();
                EXPECT_NE(std::string(e.what()).find("every save file is left as it is"), std::string::npos);
                EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << c.name << ": " << e.what();
            }
            EXPECT_EQ(SetAside(), std::vector<std::string>{}) << c.name;
            EXPECT_EQ(c.user ? ReadRaw(kUser) : "", user) << c.name;
            EXPECT_EQ(c.slots ? ReadRaw(kSlots) : "", slots) << c.name;
            EXPECT_EQ(Exists(kUser), c.user) << c.name;
            EXPECT_EQ(Exists(kSlots), c.slots) << c.name;
        }
    }
}

// With one save file, damage and other cipher settings look alike: whether the cipher refuses it for
// another key, a changed first or last block or a cut on a block boundary, it goes aside byte for byte
// with a line naming both causes, its record starts from the default and the start goes on.
TEST_F(SaveRecoveryTest, ALoneFileThatFailsToDecryptIsSetAsideNamingBothCauses) {
    const platform::Bytes blocks = platform::Base64Decode(testing_support::EncryptedForTest(kUserJson));
    ASSERT_GE(blocks.size(), 3 * platform::kAesBlockSize);
    SaveCipherKey key(testing_support::TestCipherPair());
    const auto refused = [&key](const platform::Bytes& bytes) {
        try {
            key.DecryptText(platform::Base64Encode(bytes));
            return false;
        } catch (const platform::CipherError&) {
            return true;
        }
    };
    // The first single-bit flip inside `block` that the cipher refuses (many flips of the first block
    // decrypt to other text, which is damage of another kind).
    const auto flippedIn = [&](std::size_t block) {
        for (std::size_t bit = 0; bit < 8 * platform::kAesBlockSize; ++bit) {
            platform::Bytes bytes = blocks;
            bytes[block * platform::kAesBlockSize + bit / 8] ^= static_cast<std::uint8_t>(1u << (bit % 8));
            if (refused(bytes))
                return platform::Base64Encode(bytes);
        }
        ADD_FAILURE() << "no flip of block " << block << " is refused";
        return std::string();
    };
    const platform::Bytes cutBlocks(blocks.begin(), blocks.end() - platform::kAesBlockSize);
    ASSERT_TRUE(refused(cutBlocks));
    struct Case {
        const char* name;
        const char* file;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {"user file of another pair", kUser, EncryptedUnder(kOtherPair, kUserJson)},
        {"slot file of another pair", kSlots, EncryptedUnder(kOtherPair, kSlotJson)},
        {"user file with a bit flipped in its first block", kUser, flippedIn(0)},
        {"user file with a bit flipped in its last block", kUser,
         flippedIn(blocks.size() / platform::kAesBlockSize - 1)},
        {"user file cut on a block boundary", kUser, platform::Base64Encode(cutBlocks)},
    };
    for (const Case& c : cases) {
        for (bool userFirst : {true, false}) {
            const std::string name = std::string(c.name) + (userFirst ? ", user first" : ", slots first");
            fs::remove_all(DataFile("UserData"));
            WriteRaw(c.file, c.bytes);
            log.Clear();
            LocalSaveData store(
                {folder / "persistent", folder / "temp", files, testing_support::TestCipherPair()});
            UserDataModel user(store);
            UserSlotModel slots(store);
            const bool userIsLone = c.file == std::string(kUser);
            bool userKept = false;
            if (userFirst)
                userKept = user.LoadOrDefault();
            EXPECT_EQ(slots.LoadOrDefault(), userIsLone) << name;
            if (!userFirst)
                userKept = user.LoadOrDefault();
            EXPECT_EQ(userKept, !userIsLone) << name;
            EXPECT_EQ(user.GetCoin(), UserDataModel::CreateDefault().Coin) << name;
            EXPECT_FALSE(Exists(c.file)) << name;
            EXPECT_EQ(SetAside(), std::vector<std::string>{fs::path(c.file).filename().string() + ".bad"})
                << name;
            EXPECT_EQ(ReadRaw(std::string(c.file) + ".bad"), c.bytes) << name;
            ASSERT_EQ(log.Count(LogLevel::Exception), 1u) << name;
            const std::string line = log.Texts().back();
            EXPECT_NE(line.find("'" + std::string(c.file) +
                                "' is damaged or was written under other cipher settings"),
                      std::string::npos)
                << name << ": " << line;
            EXPECT_NE(line.find("kept as '" + std::string(c.file) + ".bad'"), std::string::npos) << line;
        }
    }
}

// A file refused by the cipher while the other one reads, or beside a file damaged in a way no cipher
// pair explains, is damage: it goes aside and the start goes on, whichever record reads first.
TEST_F(SaveRecoveryTest, AFileThatFailsToDecryptBesideAnotherThatDoesIsSetAside) {
    const std::string good = testing_support::EncryptedForTest(kUserJson);
    std::string flipped = good;  // the last cipher block changed: its padding no longer holds
    flipped[flipped.size() - 4] = flipped[flipped.size() - 4] == 'A' ? 'B' : 'A';
    struct Case {
        const char* name;
        std::string user;
        std::string slots;
        std::vector<std::string> setAside;
    };
    const std::vector<Case> cases = {
        {"user file of another pair",
         EncryptedUnder(kOtherPair, kUserJson),
         testing_support::EncryptedForTest(kSlotJson),
         {"UserData.bad"}},
        {"slot file of another pair", good, EncryptedUnder(kOtherPair, kSlotJson), {"UserSlotData.bad"}},
        {"user file with a changed last block",
         flipped,
         testing_support::EncryptedForTest(kSlotJson),
         {"UserData.bad"}},
        {"beside a slot file that is not Base64",
         EncryptedUnder(kOtherPair, kUserJson),
         "%%%%",
         {"UserData.bad", "UserSlotData.bad"}},
    };
    for (const Case& c : cases) {
        for (bool userFirst : {true, false}) {
            fs::remove_all(DataFile("UserData"));
            WriteRaw(kUser, c.user);
            WriteRaw(kSlots, c.slots);
            EXPECT_TRUE(Start(userFirst)) << c.name;
            std::vector<std::string> found = SetAside();
            std::sort(found.begin(), found.end());
            EXPECT_EQ(found, c.setAside) << c.name << (userFirst ? ", user first" : ", slots first");
        }
    }
}

// Each failed save is one line naming the file and the reason; the store reports the file until a
// later save of it succeeds, and the file on disk keeps the last save that was written.
TEST_F(SaveRecoveryTest, ASaveThatFailsIsLoggedOnceAndReportedUntilOneSucceeds) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::function<void()> heal;
        const char* reason;
    };
    const std::vector<Case> cases = {
        {"a full disk",
         [&] {
             files->SetFailureReason("No space left on device");
             files->Fail(FileOperation::Write);
         },
         [&] {
             files->HealAll();
             files->SetFailureReason("injected failure");
         },
         "No space left on device"},
        {"links where the save files stand, to copies elsewhere",
         [&] {
             for (const char* child : {kUser, kSlots}) {
                 const std::string outside = folder / ("outside-" + fs::path(child).filename().string());
                 fs::copy_file(DataFile(child), outside, fs::copy_options::overwrite_existing);
                 fs::remove(DataFile(child));
                 fs::create_symlink(outside, DataFile(child));
             }
         },
         [&] {
             fs::remove(DataFile(kUser));
             fs::remove(DataFile(kSlots));
         },
         "a symbolic link stands there"},
        {"a folder that cannot be made", [&] { files->Fail(FileOperation::CreateDirectories); },
         [&] { files->HealAll(); }, "injected failure"},
    };
    for (const Case& c : cases) {
        fs::remove_all(DataFile("UserData"));
        LocalSaveData store(
            {folder / "persistent", folder / "temp", files, testing_support::TestCipherPair()});
        UserDataModel user(store);
        UserSlotModel slots(store);
        user.LoadOrDefault();
        slots.LoadOrDefault();
        if (c.name != std::string("a folder that cannot be made")) {
            user.Save();
            slots.Save();
        }
        const bool hadFiles = Exists(kUser);
        const std::string userBefore = hadFiles ? ReadRaw(kUser) : "";
        c.arrange();
        log.Clear();
        user.UpdateCoin(620);
        slots.Save();
        user.Save();
        ASSERT_EQ(log.messages.size(), 2u) << c.name;
        for (std::size_t i = 0; i < 2; ++i) {
            const std::string& line = log.messages[i].message;
            EXPECT_EQ(log.messages[i].level, LogLevel::Exception) << c.name;
            EXPECT_NE(line.find(DataFile(i == 0 ? kSlots : kUser) + "' not written"), std::string::npos)
                << line;
            EXPECT_NE(line.find(c.reason), std::string::npos) << line;
        }
        EXPECT_EQ(store.UnsavedDataFiles(), (std::vector<std::string>{kSlots, kUser})) << c.name;
        EXPECT_EQ(store.FailedDataWrites(), 2) << c.name;
        EXPECT_EQ(hadFiles ? ReadRaw(kUser) : "", userBefore) << c.name;
        EXPECT_EQ(Exists(kUser), hadFiles) << c.name;
        user.Save();  // the next decision tries again
        EXPECT_EQ(store.FailedDataWrites(), 3) << c.name;
        c.heal();
        user.Save();
        EXPECT_EQ(store.UnsavedDataFiles(), std::vector<std::string>{kSlots}) << c.name;
        slots.Save();
        EXPECT_TRUE(store.UnsavedDataFiles().empty()) << c.name;
        EXPECT_EQ(store.FailedDataWrites(), 3) << c.name;
        EXPECT_EQ(DecryptRaw(kUser), R"({"Coin":620,"LevelIndex":0})") << c.name;
    }
}

// A blank text is not written on purpose (stopIfEmpty): that is no failed save.
TEST_F(SaveRecoveryTest, ABlankTextKeptFromTheFileIsNoFailedSave) {
    EXPECT_FALSE(saves.WriteData(kUser, std::string("  "), true, true));
    EXPECT_TRUE(saves.UnsavedDataFiles().empty());
    EXPECT_EQ(saves.FailedDataWrites(), 0);
}

// Damage messages say why and where; the decrypted text, a prize id from a slot record included,
// reaches no log line.
TEST_F(SaveRecoveryTest, NoTextOfADamagedSaveReachesTheLog) {
    const std::string marker = "SECRET-MARKER-7f3a";
    const std::string longMarker = marker + std::string(2400, 'x');
    struct Case {
        const char* name;
        const char* file;
        std::string json;
    };
    const std::vector<Case> cases = {
        {"unterminated string", kUser, R"({"Coin":")" + longMarker},
        {"raw tab", kUser, "{\"Coin\":\"" + marker + "\t\"}"},
        {"bad escape", kUser, "{\"Coin\":\"" + marker + "\\q\"}"},
        {"unterminated string in a slot", kSlots, R"({"list":[{"MovableId":")" + longMarker},
        {"bad escape in a slot", kSlots, R"({"list":[{"MovableId":")" + marker + "\\x\"}]}"},
        {"number too large", kUser, R"({"Coin":1)" + std::string(400, '9') + "}"},
    };
    for (const Case& c : cases) {
        fs::remove_all(DataFile("UserData"));
        WriteEncrypted(kUser, kUserJson);
        WriteEncrypted(kSlots, kSlotJson);
        WriteEncrypted(c.file, c.json);
        log.Clear();
        UserDataModel user(saves);
        UserSlotModel slots(saves);
        user.LoadOrDefault();
        slots.LoadOrDefault();
        EXPECT_TRUE(Exists(std::string(c.file) + ".bad")) << c.name;
        ASSERT_EQ(log.Count(LogLevel::Exception), 1u) << c.name;
        for (const std::string& line : log.Texts()) {
            EXPECT_EQ(line.find(marker), std::string::npos) << c.name << ": " << line.substr(0, 200);
            EXPECT_EQ(line.find("99999"), std::string::npos) << c.name << ": " << line.substr(0, 200);
            EXPECT_LT(line.size(), 400u) << c.name;
            EXPECT_TRUE(line.find("line 1, column") != std::string::npos ||
                        line.find("byte") != std::string::npos)
                << c.name << ": " << line;
        }
    }

    struct NoTemplates : ISlotSpawnTarget {
        int SlotCount() const override { return 10; }
        int MergeableTierCount() const override { return 4; }
        bool HasPrizeTemplate(const std::string&) const override { return false; }
        void SpawnSlotCoin(int, int) override {}
        void SpawnSlotPrize(const std::string&, int) override {}
    } game;
    log.Clear();
    // Neither the id, nor its length, nor a tier past the game's or a slot past the tray is shown.
    const std::vector<SlotData> records{SlotData{-1, marker}, SlotData{31415926, ""}, SlotData{-1, ""},
                                        SlotData{3, ""}};
    SlotDataConverter::ImportToGame(std::span<const SlotData>(records), game);
    const std::vector<SlotData> pastTheTray(12, SlotData{2, ""});
    SlotDataConverter::ImportToGame(std::span<const SlotData>(pastTheTray), game);
    ASSERT_EQ(log.Texts(), (std::vector<std::string>{
                               "saved slot 0 skipped: its \"MovableId\" names no prize of the game",
                               "saved slot 1 skipped: its \"MergeableTier\" is no coin tier of the game",
                               "saved slot 10 skipped: the tray has no such slot",
                               "saved slot 11 skipped: the tray has no such slot",
                           }));
}
