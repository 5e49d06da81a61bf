/*
 * Checks a store that keeps text and bytes under a data folder and a cache folder, working on real
 * files in a temporary folder. The shared fixture supplies the store `saves`, the log it reports
 * to, `files` for making one kind of operation fail, and `disk` for stepping into an atomic write.
 * Failures show in different ways, and the tests hold them apart: a refused path or a failing
 * operation returns false with one log line, undecodable content throws without a log line, and a
 * place that cannot hold a save throws SaveStorageError. Log lines add up within a test, so counts
 * are taken after a Clear wherever earlier lines would blur them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DataTestSupport.h"
#include "data/storage/ApplicationIO.h"
#include "data/storage/LocalSaveData.h"
#include "data/storage/SaveErrors.h"
#include "platform/crypto/Cipher.h"

namespace fs = std::filesystem;
using platform::LogLevel;
using testing_support::FileOperation;

namespace {

// Adds nothing to the shared fixture except the name the tests are grouped under. gtest makes a
// new fixture object for each test, so its members start afresh.
class LocalSaveDataTest : public testing_support::SaveStoreTest {};

// Looks at the characters only, not at the length or where the padding stands. An empty text gives
// false, so an empty file cannot pass as an encrypted one.
bool IsBase64Only(const std::string& text) {
    for (char c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '='))
            return false;
    return !text.empty();
}

}  // namespace

TEST_F(LocalSaveDataTest, FoldersAreFixedWhenTheStoreIsMade) {
    EXPECT_EQ(saves.PersistentDataPath(), (folder / "persistent"));
    EXPECT_EQ(saves.DataPath(), (folder / "persistent") + "/Data");
    EXPECT_EQ(saves.CacheDataPath(), (folder / "temp") + "/Cache");

    // The application's folders: from the environment, read when each store is made.
    ::setenv("PUSHEL_DATA_DIR", (folder / "first").c_str(), 1);
    ::setenv("PUSHEL_CACHE_DIR", (folder / "cache").c_str(), 1);
    LocalSaveData first(testing_support::TestParts());
    ::setenv("PUSHEL_DATA_DIR", (folder / "second").c_str(), 1);
    // The variable already names "second" here, so a store that looked it up on each call would
    // give the wrong folder.
    EXPECT_EQ(first.DataPath(), (folder / "first") + "/Data");
    EXPECT_EQ(first.CacheDataPath(), (folder / "cache") + "/Cache");
    LocalSaveData second(testing_support::TestParts());
    EXPECT_EQ(second.DataPath(), (folder / "second") + "/Data");
    ::unsetenv("PUSHEL_DATA_DIR");
    ::unsetenv("PUSHEL_CACHE_DIR");
}

TEST_F(LocalSaveDataTest, EncryptedWriteCreatesFoldersAndReadsBack) {
    ASSERT_TRUE(saves.WriteData("UserData/UserData", std::string(R"({"Coin":5})"), true, true));
    const std::string raw = ReadRaw("UserData/UserData");
    // JSON holds braces and quotes, which Base64 does not, so this also shows that the text was
    // not written in the clear.
    EXPECT_TRUE(IsBase64Only(raw)) << raw;
    std::optional<std::string> back;
    EXPECT_TRUE(saves.ReadData("UserData/UserData", back, true));
    EXPECT_EQ(back, R"({"Coin":5})");
    EXPECT_EQ(Entries("UserData"), std::vector<std::string>{"UserData"});  // no temporary left
    EXPECT_EQ(log.messages.size(), 0u);
}

TEST_F(LocalSaveDataTest, BlankAndAbsentTexts) {
    // The last argument is stopIfEmpty and the one before it asks for encryption. Whitespace alone
    // counts as empty, just as an absent text does.
    EXPECT_FALSE(saves.WriteData("UserData/UserData", std::string("  \n"), true, true));
    EXPECT_FALSE(saves.WriteData("UserData/UserData", std::nullopt, true, true));
    // The refusal comes before any folder is made, so a refused first save leaves no trace on
    // disk.
    EXPECT_FALSE(fs::exists(saves.DataPath()));
    // Without stopIfEmpty an absent text gives an empty file, which reads back as "" without the cipher.
    ASSERT_TRUE(saves.WriteData("UserData/UserData", std::nullopt, true, false));
    EXPECT_EQ(ReadRaw("UserData/UserData"), "");
    std::optional<std::string> back;
    EXPECT_TRUE(saves.ReadData("UserData/UserData", back, true));
    EXPECT_EQ(back, "");
}

TEST_F(LocalSaveDataTest, MissingFilesAndPlainTextUnderEncryption) {
    // Starts with a value so that the check below proves a failed read clears the result instead
    // of leaving old text in it.
    std::optional<std::string> back = "stale";
    EXPECT_FALSE(saves.ReadData("UserData/UserData", back, true));
    EXPECT_EQ(back, std::nullopt);
    ApplicationIO io;
    std::string plain = "stale";
    // The lower layer returns a plain string, which has no absent state, so a missing file is told
    // by the false result and the text is emptied.
    EXPECT_FALSE(io.Read(DataFile("UserData/UserData"), plain));
    EXPECT_EQ(plain, "");

    ASSERT_TRUE(saves.WriteData("UserData/UserData", std::string(R"({"Coin":1})"), false, true));
    // The opening brace is not a Base64 character, so decoding throws. A missing file returns
    // false instead, which lets a caller tell damaged from absent.
    EXPECT_THROW(saves.ReadData("UserData/UserData", back, true), platform::Base64FormatError);
    EXPECT_EQ(log.messages.size(), 0u);
}

TEST_F(LocalSaveDataTest, DeletesAreTrueWhenNothingIsThere) {
    // True means that no such file remains, not that one was removed.
    EXPECT_TRUE(saves.DeleteData("UserData/UserData"));
    saves.DeleteDataAll();
    ASSERT_TRUE(saves.WriteData("UserData/UserData", std::string("x"), true, true));
    EXPECT_TRUE(saves.DeleteData("UserData/UserData"));
    EXPECT_FALSE(Exists("UserData/UserData"));
    ASSERT_TRUE(saves.WriteData("UserData/UserData", std::string("x"), true, true));
    saves.DeleteDataAll();
    EXPECT_FALSE(fs::exists(saves.DataPath()));
    EXPECT_TRUE(saves.DeleteData("UserData"));  // a folder is not a file: nothing to delete
    ApplicationIO io;
    // A blank path is refused with false, unlike a path where nothing stands.
    EXPECT_FALSE(io.Delete(" "));
    EXPECT_FALSE(io.DeleteDirectory(""));
}

TEST_F(LocalSaveDataTest, ChildPathsThatLeaveTheFolderAreRefused) {
    // Empty, blank, absolute, climbing at once, and climbing after a valid first folder.
    for (const char* child : {"", " ", "/etc/passwd", "../outside", "UserData/../../outside"}) {
        log.Clear();
        std::optional<std::string> back;
        EXPECT_FALSE(saves.WriteData(child, std::string("x"), true, true)) << child;
        EXPECT_FALSE(saves.ReadData(child, back, true)) << child;
        EXPECT_FALSE(saves.DeleteData(child)) << child;
        // One line for each of the three calls above; the log is cleared at the start of every
        // round.
        EXPECT_EQ(log.Count(LogLevel::Error), 3u) << child;
    }
    EXPECT_FALSE(fs::exists(folder / "outside"));
    // Both climbing paths would land here: from persistent/Data, "../outside" is
    // persistent/outside, and "UserData/../../outside" goes down one folder and up two to the same
    // place.
    EXPECT_FALSE(fs::exists(folder / "persistent/outside"));
}

TEST_F(LocalSaveDataTest, FileSystemFailuresAreOneLogLineAndFalse) {
    ASSERT_TRUE(saves.WriteData("UserData/UserData", std::string("old"), true, true));
    std::optional<std::string> back;

    files->Fail(FileOperation::Write);
    EXPECT_FALSE(saves.WriteData("UserData/UserData", std::string("new"), true, true));
    EXPECT_EQ(log.Count(LogLevel::Exception), 1u);
    files->HealAll();
    EXPECT_TRUE(saves.ReadData("UserData/UserData", back, true));
    EXPECT_EQ(back, "old");

    log.Clear();
    files->Fail(FileOperation::Read);
    EXPECT_FALSE(saves.ReadData("UserData/UserData", back, true));
    EXPECT_EQ(back, std::nullopt);
    // The read returned false although the file exists, so a caller must ask here before taking a
    // failed read for a missing save.
    EXPECT_TRUE(saves.HasDataFile("UserData/UserData"));
    files->Fail(FileOperation::DeleteFile);
    EXPECT_FALSE(saves.DeleteData("UserData/UserData"));
    // One line from the failed read and one from the failed delete; the question in between logs
    // nothing.
    EXPECT_EQ(log.Count(LogLevel::Exception), 2u);
}

TEST_F(LocalSaveDataTest, AFileInPlaceOfTheFolderFailsTheWrite) {
    WriteRaw("UserData", "a regular file where the folder belongs");
    EXPECT_FALSE(saves.WriteData("UserData/UserData", std::string("x"), true, true));
    EXPECT_EQ(log.Count(LogLevel::Exception), 1u);
    // Together with the count above, this shows that the exception is the only line logged.
    EXPECT_EQ(log.messages.size(), 1u);
}

TEST_F(LocalSaveDataTest, ABrokenRenameKeepsTheEarlierFile) {
    ASSERT_TRUE(saves.WriteData("UserData/UserData", std::string("old"), true, true));
    // Throwing at the rename step stops the write when the new text is in its temporary file but
    // has not yet replaced the save.
    disk->SetWriteStepHook([](platform::AtomicWriteStep step, const std::string&) {
        if (step == platform::AtomicWriteStep::Rename)
            throw platform::FileSystemError("power cut");
    });
    EXPECT_FALSE(saves.WriteData("UserData/UserData", std::string("new"), true, true));
    EXPECT_EQ(DecryptRaw("UserData/UserData"), "old");
    EXPECT_EQ(Entries("UserData"), std::vector<std::string>{"UserData"});  // no temporary left
}

TEST_F(LocalSaveDataTest, ByteOrderMarksAreHonoured) {
    ApplicationIO io;
    std::string text;
    WriteRaw("a", "\xEF\xBB\xBF{}");
    EXPECT_TRUE(io.Read(DataFile("a"), text));
    EXPECT_EQ(text, "{}");
    // The length is passed because the literal holds zero bytes, at which a plain C string would
    // end. After the mark FF FE each character has its low byte first: '{' 0, '}' 0.
    WriteRaw("b", std::string("\xFF\xFE{\0}\0", 6));
    EXPECT_TRUE(io.Read(DataFile("b"), text));
    EXPECT_EQ(text, "{}");
    // The mark FE FF turns the order round: 0 '{', 0 '}'.
    WriteRaw("c", std::string("\xFE\xFF\0{\0}", 6));
    EXPECT_TRUE(io.Read(DataFile("c"), text));
    EXPECT_EQ(text, "{}");
}

TEST_F(LocalSaveDataTest, BytesAreStoredAsRawCipherAndCacheHasItsOwnFolder) {
    // Includes 0 and 255, which handling the bytes as text could cut short or change.
    const ByteArray bytes{1, 2, 3, 0, 255};
    ASSERT_TRUE(saves.WriteDataBytes("blob", bytes, true, true));
    // Five bytes fill one padded block of 16. Base64 would have made 24 characters of it, so the
    // bytes are stored without that step.
    EXPECT_EQ(ReadRaw("blob").size(), 16u);
    std::optional<ByteArray> back;
    EXPECT_TRUE(saves.ReadDataBytes("blob", back, true));
    EXPECT_EQ(back, bytes);
    EXPECT_FALSE(saves.WriteDataBytes("blob", ByteArray{}, true, true));
    WriteRaw("empty", "");
    // Unlike the text read, which gives "" for an empty file, the byte read passes it to the
    // cipher and throws.
    EXPECT_THROW(saves.ReadDataBytes("empty", back, true), platform::CipherError);

    ASSERT_TRUE(saves.WriteCache("c/file", std::string("cached"), false, true));
    EXPECT_EQ(testing_support::TempFolder::Read(saves.CacheDataPath() + "/c/file"), "cached");
    std::optional<std::string> text;
    EXPECT_TRUE(saves.ReadCache("c/file", text, false));
    EXPECT_EQ(text, "cached");
    EXPECT_TRUE(saves.DeleteCache("c/file"));
    ASSERT_TRUE(saves.WriteCacheBytes("d", bytes, false, true));
    saves.CleanCacheFolder();
    // Cleaning removes the cache folder itself, not just what is in it.
    EXPECT_FALSE(fs::exists(saves.CacheDataPath()));
    EXPECT_FALSE(saves.ReadCacheBytes("d", back, false));
}

// Nothing, a file, or something the game could never save to (which stops start-up).
TEST_F(LocalSaveDataTest, WhatStandsAtASavePath) {
    EXPECT_FALSE(saves.HasDataFile("UserData/UserData"));
    ASSERT_TRUE(saves.WriteData("UserData/UserData", std::string("x"), true, true));
    EXPECT_TRUE(saves.HasDataFile("UserData/UserData"));
    struct Case {
        const char* name;
        const char* child;
        std::function<void()> arrange;
    };
    // The order matters, since the cases share one folder and undo nothing. The link needs the
    // save written above, the last case but one replaces the whole data folder with a file, and
    // the injected failure comes last because it would affect the lookups of any case after it.
    const std::vector<Case> cases = {
        {"a link in place of the file, to a file", "UserData/Linked",
         [&] { fs::create_symlink(DataFile("UserData/UserData"), DataFile("UserData/Linked")); }},
        {"a FIFO in place of the file", "UserData/Piped",
         [&] { ASSERT_EQ(::mkfifo(DataFile("UserData/Piped").c_str(), 0600), 0); }},
        {"a name longer than the system takes",
         "UserData/"
         "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"
         "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"
         "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn",
         [] {}},
        {"a folder in place of the file", "UserData/UserSlotData",
         [&] { fs::create_directories(DataFile("UserData/UserSlotData/inner")); }},
        {"a file in place of its folder", "Other/UserData", [&] { WriteRaw("Other", "file"); }},
        {"a file in place of the data folder", "3d4d6877-9536-4dc2-9155-be5bd13fbdaf",
         [&] {
             // The folder has to go first, as a file cannot be written under a name that a folder
             // holds.
             fs::remove_all(saves.DataPath());
             testing_support::TempFolder::Write(saves.DataPath(), "file");
         }},
        {"a file system that cannot tell", "UserData/UserData", [&] { files->Fail(FileOperation::Exists); }},
    };
    for (const Case& c : cases) {
        c.arrange();
        try {
            // The result is ignored because true and false would both be wrong here: only the
            // exception passes.
            saves.HasDataFile(c.child);
            ADD_FAILURE() << c.name;
        } catch (const SaveStorageError& e) {
            EXPECT_NE(std::string(e.what()).find(c.child), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("left as it is"), std::string::npos) << e.what();
        }
    }
}

// The save folder itself: a file named as it stops the start; a link to a folder of the user's is
// followed, and a folder not made yet holds no saves.
TEST_F(LocalSaveDataTest, WhatStandsAtTheSaveFolder) {
    const std::string elsewhere = folder / "elsewhere";
    // The linked folder has the subfolder but no save in it, so the lookup through the link must
    // answer false rather than throw.
    fs::create_directories(elsewhere + "/Data/UserData");
    fs::create_symlink(elsewhere, folder / "linked");
    testing_support::TempFolder::Write(folder / "file", "x");
    const struct {
        const char* folder;
        bool stops;
    } cases[] = {{"file", true}, {"linked", false}, {"not-made", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        // Made outside the try block: constructing a store on a bad folder must succeed, and only
        // the lookup may throw.
        LocalSaveData store({folder / c.folder, folder / "temp", files, testing_support::TestCipherPair()});
        try {
            EXPECT_FALSE(store.HasDataFile("UserData/UserData"));
            EXPECT_FALSE(c.stops);
        } catch (const SaveStorageError& e) {
            EXPECT_TRUE(c.stops);
            EXPECT_NE(std::string(e.what()).find(folder / c.folder), std::string::npos) << e.what();
        }
    }
}

// A store holds its save folder for its life: a second store on it is refused while the first holds
// it, with a line saying another game is using it, and takes it once the first is gone.
TEST_F(LocalSaveDataTest, OneStoreHoldsTheSaveFolderAtATime) {
    auto make = [&] {
        return std::make_unique<LocalSaveData>(
            LocalSaveData::Parts{folder / "held", folder / "temp", files, testing_support::TestCipherPair()});
    };
    // Making a store does not take the folder; HoldFolder does, which is why two stores can exist
    // on it at once.
    auto first = make();
    first->HoldFolder();
    first->HoldFolder();  // again: already held
    auto second = make();
    try {
        second->HoldFolder();
        ADD_FAILURE() << "a held save folder was held again";
    } catch (const SaveStorageError& e) {
        EXPECT_NE(
            std::string(e.what()).find("another game is using the save folder '" + (folder / "held") + "'"),
            std::string::npos)
            << e.what();
    }
    // Destroying the holder releases the folder. The refused store stays usable and succeeds on a
    // second attempt.
    first.reset();
    EXPECT_NO_THROW(second->HoldFolder());
}

// Holding the folder removes the temporary files of writes that a killed game left, and nothing else
// that looks like one: no link, no folder, no other name.
TEST_F(LocalSaveDataTest, HoldingTheFolderRemovesWhatUnfinishedWritesLeft) {
    ASSERT_TRUE(saves.WriteData("UserData/UserData", std::string("old"), true, true));
    // Ending the process with _exit runs no destructors or handlers, so the temporary file stays
    // behind as it would after a kill.
    disk->SetWriteStepHook([](platform::AtomicWriteStep step, const std::string&) {
        if (step == platform::AtomicWriteStep::Rename)
            ::_exit(3);
    });
    // gtest runs this write in a child process. The child's exit leaves the test running, while
    // the files it wrote stay on the shared disk.
    EXPECT_EXIT(saves.WriteData("UserData/UserData", std::string("new"), true, true),
                ::testing::ExitedWithCode(3), "");
    // The hook is still set in this process and would end the test at the next write through
    // `disk`.
    disk->SetWriteStepHook(nullptr);
    ASSERT_EQ(Entries("UserData").size(), 2u);  // the save and the killed write's temporary
    WriteRaw("Deeper/UserData.tmp.Zz09Qa", "left by an earlier write");
    // Each name misses by one thing: no ending, an ending of two characters, or of six with a '!',
    // a link, an ending without the second dot, and a folder. A removable one, as in "Deeper", is
    // a regular file ending in ".tmp." and six letters or digits.
    const std::vector<std::string> kept = {"UserData.tmp",      "UserData.tmp.AB", "UserData.tmp.ABCDE!",
                                           "linked.tmp.QQQQQQ", "notes.tmp.txt",   "x.tmp.ABCDEF"};
    for (const std::string& name : kept)
        if (name != "linked.tmp.QQQQQQ" && name != "x.tmp.ABCDEF")
            WriteRaw("UserData/" + name, "not a temporary");
    fs::create_symlink(folder / "outside", DataFile("UserData/linked.tmp.QQQQQQ"));
    fs::create_directory(DataFile("UserData/x.tmp.ABCDEF"));

    saves.HoldFolder();
    // What must remain is the kept names plus the save, so the killed write's temporary has to be
    // gone. Sorting matters because vectors compare position by position.
    std::vector<std::string> expected = kept;
    expected.push_back("UserData");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Entries("UserData"), expected);
    EXPECT_TRUE(Entries("Deeper").empty());
    EXPECT_EQ(DecryptRaw("UserData/UserData"), "old");
}

// Each damaged copy is kept: the newest as ".bad", older ones numbered up, the oldest beyond ten dropped.
TEST_F(LocalSaveDataTest, DamagedCopiesAreNumberedAndTheNewestTenKept) {
    const std::string child = "UserData/UserData";
    // Twelve copies against a limit of ten, so copies 0 and 1 must drop out.
    for (int i = 0; i < 12; ++i) {
        WriteRaw(child, "copy " + std::to_string(i));
        // The returned name is the same each time, because the newest copy takes ".bad" and the
        // earlier ones move up.
        EXPECT_EQ(saves.MoveDataAside(child), child + ".bad");
        EXPECT_FALSE(Exists(child));
    }
    EXPECT_EQ(ReadRaw(child + ".bad"), "copy 11");
    // ".bad" itself counts as one of the copies, so the numbers end at 9: ".bad.1" holds copy 10
    // and ".bad.9" holds copy 2.
    for (int n = 1; n < LocalSaveData::AsideCopies; ++n)
        EXPECT_EQ(ReadRaw(child + ".bad." + std::to_string(n)), "copy " + std::to_string(11 - n)) << n;
    EXPECT_FALSE(Exists(child + ".bad.10"));

    // A move that fails leaves every file where it was.
    WriteRaw(child, "copy 12");
    files->Fail(FileOperation::Move);
    EXPECT_EQ(saves.MoveDataAside(child), std::nullopt);
    EXPECT_EQ(log.Count(LogLevel::Exception), 1u);
    EXPECT_EQ(ReadRaw(child), "copy 12");
    EXPECT_EQ(ReadRaw(child + ".bad"), "copy 11");
    // Checking the oldest copy too shows that the numbering was not shifted, and nothing dropped,
    // before the move failed.
    EXPECT_EQ(ReadRaw(child + ".bad.9"), "copy 2");
}

TEST_F(LocalSaveDataTest, UndecodableUtf16IsADamagedFileNotAReadError) {
    // After the mark, 00 D8 with the low byte first is D800, the first half of a surrogate pair
    // with no second half following.
    WriteRaw("a", std::string("\xFF\xFE\x00\xD8", 4));  // an unpaired surrogate
    ApplicationIO io(files);
    std::string text;
    // An exception of its own kind, not false, keeps bad content apart from a file that could not
    // be read.
    EXPECT_THROW(io.Read(DataFile("a"), text), DamagedSaveError);
    EXPECT_EQ(log.messages.size(), 0u);
}
