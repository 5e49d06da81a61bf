#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/storage/AppPaths.h"
#include "platform/storage/FileSystem.h"
#include "support/FaultyFileSystem.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using platform::AtomicWriteStep;
using platform::FileSystemError;
using testing_support::FileOperation;

namespace {

class LocalFileSystemTest : public ::testing::Test {
protected:
    std::string Path(const std::string& child) const { return root / child; }
    static std::string Slurp(const std::string& path) { return testing_support::TempFolder::Read(path); }

    testing_support::TempFolder root{"pushel-storage"};
    testing_support::HookedFileSystem files;
};

}  // namespace

TEST_F(LocalFileSystemTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    const std::string file = Path("save");
    files.WriteAllAtomic(file, "first");
    files.WriteAllAtomic(file, std::string("sec\0nd", 6));
    EXPECT_EQ(files.ReadAll(file), std::string("sec\0nd", 6));
    EXPECT_FALSE(fs::exists(platform::LocalFileSystem::TemporaryPathFor(file)));
}

TEST_F(LocalFileSystemTest, AFailureAtAnyStepBeforeTheRenameKeepsTheEarlierFile) {
    const std::string file = Path("save");
    files.WriteAllAtomic(file, "old");
    for (AtomicWriteStep failAt :
         {AtomicWriteStep::WriteTemporary, AtomicWriteStep::SyncTemporary, AtomicWriteStep::Rename}) {
        files.SetWriteStepHook([&](AtomicWriteStep step, const std::string&) {
            if (step == failAt)
                throw FileSystemError("disk full");
        });
        EXPECT_THROW(files.WriteAllAtomic(file, "new content"), FileSystemError);
        EXPECT_EQ(Slurp(file), "old");
        EXPECT_FALSE(fs::exists(platform::LocalFileSystem::TemporaryPathFor(file)));
    }
}

TEST_F(LocalFileSystemTest, AProcessKilledBeforeTheRenameLeavesTheEarlierFile) {
    const std::string file = Path("save");
    files.WriteAllAtomic(file, "old");
    files.SetWriteStepHook([](AtomicWriteStep step, const std::string&) {
        if (step == AtomicWriteStep::Rename)
            ::_exit(7);  // the temporary is written and synced
    });
    EXPECT_EXIT(files.WriteAllAtomic(file, "new"), ::testing::ExitedWithCode(7), "");
    EXPECT_EQ(Slurp(file), "old");
    EXPECT_EQ(Slurp(platform::LocalFileSystem::TemporaryPathFor(file)), "new");
}

TEST_F(LocalFileSystemTest, FoldersFilesAndTheirErrors) {
    files.CreateDirectories(Path("a/b/c"));
    EXPECT_TRUE(files.DirectoryExists(Path("a/b/c")));
    EXPECT_FALSE(files.FileExists(Path("a/b")));  // a folder is not a file
    files.WriteAllAtomic(Path("a/b/c/f"), "x");
    EXPECT_TRUE(files.FileExists(Path("a/b/c/f")));
    files.MoveFile(Path("a/b/c/f"), Path("a/g"));
    EXPECT_EQ(files.ReadAll(Path("a/g")), "x");
    files.DeleteFile(Path("a/g"));
    EXPECT_FALSE(files.FileExists(Path("a/g")));
    files.DeleteDirectory(Path("a"));
    EXPECT_FALSE(files.DirectoryExists(Path("a")));

    files.WriteAllAtomic(Path("blocker"), "");
    EXPECT_THROW(files.CreateDirectories(Path("blocker/sub")), FileSystemError);
    EXPECT_THROW(files.ReadAll(Path("missing")), FileSystemError);
    EXPECT_THROW(files.WriteAllAtomic(Path("nofolder/f"), "x"), FileSystemError);
}

// Folder creation over each shape of path, as std::filesystem::create_directories takes them: an
// existing folder is fine; a file at the path or on the way fails with the path named.
TEST_F(LocalFileSystemTest, FolderCreationTakesEveryShapeOfPathAndFailsWhereAFileStands) {
    files.WriteAllAtomic(Path("blocker"), "");
    files.CreateDirectories(Path("there"));
    const struct {
        const char* child;
        bool made;
    } cases[] = {
        {"one", true},
        {"two/levels", true},
        {"trailing/slash/", true},
        {"doubled//seps///x", true},
        {"there", true},
        {"there/below", true},
        {"blocker", false},
        {"blocker/sub", false},
        {"blocker/sub/deeper", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.child);
        const std::string path = Path(c.child);
        if (c.made) {
            EXPECT_NO_THROW(files.CreateDirectories(path));
            EXPECT_TRUE(files.DirectoryExists(path));
            EXPECT_NO_THROW(files.CreateDirectories(path));  // again: already there
        } else {
            try {
                files.CreateDirectories(path);
                ADD_FAILURE() << "made a folder where a file stands";
            } catch (const FileSystemError& e) {
                EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
            }
        }
    }
    EXPECT_THROW(files.CreateDirectories(""), FileSystemError);
}

TEST_F(LocalFileSystemTest, FaultyFileSystemFailsChosenOperationsUntilHealed) {
    testing_support::FaultyFileSystem faulty(std::make_shared<platform::LocalFileSystem>());
    faulty.Fail(FileOperation::Write);
    EXPECT_THROW(faulty.WriteAllAtomic(Path("f"), "x"), FileSystemError);
    EXPECT_FALSE(fs::exists(Path("f")));
    faulty.Heal(FileOperation::Write);
    faulty.WriteAllAtomic(Path("f"), "x");
    faulty.Fail(FileOperation::Read);
    EXPECT_THROW(faulty.ReadAll(Path("f")), FileSystemError);
    EXPECT_TRUE(faulty.FileExists(Path("f")));
    EXPECT_EQ(faulty.Calls(FileOperation::Write), 2);
    EXPECT_EQ(faulty.Calls(FileOperation::Read), 1);
    faulty.HealAll();
    faulty.FailOnce(FileOperation::Read);
    EXPECT_THROW(faulty.ReadAll(Path("f")), FileSystemError);
    EXPECT_EQ(faulty.ReadAll(Path("f")), "x");
}

TEST(PathHelpers, CombineAndFolder) {
    EXPECT_EQ(platform::CombinePath("/d/Data", "UserData/UserData"), "/d/Data/UserData/UserData");
    EXPECT_EQ(platform::FolderOf("/d/Data/UserData/UserData"), "/d/Data/UserData");
    EXPECT_EQ(platform::FolderOf("file"), "");
}

TEST(AppPaths, EnvironmentOverridesWin) {
    ::setenv("PUSHEL_DATA_DIR", "/tmp/pushel-data-x", 1);
    ::setenv("PUSHEL_CACHE_DIR", "/tmp/pushel-cache-x", 1);
    EXPECT_EQ(platform::AppPaths::PersistentDataFolder(), "/tmp/pushel-data-x");
    EXPECT_EQ(platform::AppPaths::TemporaryCacheFolder(), "/tmp/pushel-cache-x");
    ::unsetenv("PUSHEL_DATA_DIR");
    ::unsetenv("PUSHEL_CACHE_DIR");
    ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
    EXPECT_EQ(platform::AppPaths::PersistentDataFolder(), "/xdg/data/CoinPushel");
    ::unsetenv("XDG_DATA_HOME");
}
