#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/storage/AppPaths.h"
#include "platform/storage/FileSystem.h"
#include "platform/storage/FolderLock.h"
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
    // The temporary siblings of `file` that atomic writes left in its folder.
    static std::vector<std::string> Temporaries(const std::string& file) {
        const std::string prefix = fs::path(platform::LocalFileSystem::TemporaryPrefixFor(file)).filename();
        std::vector<std::string> found;
        for (const auto& entry : fs::directory_iterator(fs::path(file).parent_path()))
            if (entry.path().filename().string().starts_with(prefix))
                found.push_back(entry.path().string());
        return found;
    }

    testing_support::TempFolder root{"pushel-storage"};
    testing_support::HookedFileSystem files;
};

}  // namespace

TEST_F(LocalFileSystemTest, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    const std::string file = Path("save");
    files.WriteAllAtomic(file, "first");
    files.WriteAllAtomic(file, std::string("sec\0nd", 6));
    EXPECT_EQ(files.ReadAll(file), std::string("sec\0nd", 6));
    EXPECT_TRUE(Temporaries(file).empty());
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
        EXPECT_TRUE(Temporaries(file).empty());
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
    const std::vector<std::string> left = Temporaries(file);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(Slurp(left[0]), "new");
}

// Whatever stands at the names a temporary file once had, or at one that looks like a fresh one, is
// neither followed nor reused: the save lands in its own file and the planted things stay as they were.
TEST_F(LocalFileSystemTest, AtomicWriteNeverWritesThroughWhatStandsBesideTheFile) {
    const std::string file = Path("save");
    const std::string outside = Path("outside");
    files.WriteAllAtomic(outside, "not the save's");
    const struct {
        const char* name;
        std::function<void(const std::string&)> plant;
    } cases[] = {
        {"a link to a file elsewhere", [&](const std::string& at) { fs::create_symlink(outside, at); }},
        {"a dangling link", [&](const std::string& at) { fs::create_symlink(Path("nowhere/made"), at); }},
        {"a FIFO", [](const std::string& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }},
        {"a folder", [](const std::string& at) { fs::create_directory(at); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string planted[] = {file + ".tmp",
                                       platform::LocalFileSystem::TemporaryPrefixFor(file) + "AAAAAA"};
        for (const std::string& at : planted)
            c.plant(at);
        for (const char* text : {"first", "second"}) {
            files.WriteAllAtomic(file, text);
            EXPECT_EQ(Slurp(file), text);
        }
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
        EXPECT_EQ(Slurp(outside), "not the save's");
        EXPECT_FALSE(fs::exists(Path("nowhere")));
        for (const std::string& at : planted) {
            EXPECT_TRUE(fs::exists(fs::symlink_status(at))) << at;
            fs::remove(at);
        }
        EXPECT_TRUE(Temporaries(file).empty());
        fs::remove(file);
    }
}

// Only a regular file is replaced: a link, a folder, a FIFO or a device at the path is refused with
// the path and what stands there named, and stays; a FIFO is never opened (the write would block).
TEST_F(LocalFileSystemTest, AtomicWriteRefusesToReplaceWhatIsNotARegularFile) {
    const std::string file = Path("save");
    const std::string outside = Path("outside");
    files.WriteAllAtomic(outside, "kept");
    const struct {
        const char* name;
        std::function<void()> plant;
        const char* named;
    } cases[] = {
        {"a link to a file", [&] { fs::create_symlink(outside, file); }, "a symbolic link"},
        {"a dangling link", [&] { fs::create_symlink(Path("nowhere"), file); }, "a symbolic link"},
        {"a folder", [&] { fs::create_directory(file); }, "a folder"},
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "a FIFO, socket or device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.plant();
        const fs::file_type before = fs::symlink_status(file).type();
        try {
            files.WriteAllAtomic(file, "new");
            ADD_FAILURE() << "replaced " << c.name;
        } catch (const FileSystemError& e) {
            EXPECT_NE(std::string(e.what()).find("'" + file + "'"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(c.named), std::string::npos) << e.what();
        }
        EXPECT_EQ(fs::symlink_status(file).type(), before);
        EXPECT_EQ(Slurp(outside), "kept");
        EXPECT_FALSE(fs::exists(Path("nowhere")));
        EXPECT_TRUE(Temporaries(file).empty());
        fs::remove(file);
    }
    EXPECT_THROW(files.WriteAllAtomic("/dev/null", "x"), FileSystemError);
}

// A new file is made as any created file is (0644 less the umask); a replaced one keeps its mode.
TEST_F(LocalFileSystemTest, AtomicWriteKeepsTheModeOfTheFileItReplaces) {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    const std::string file = Path("save");
    auto mode = [&] { return fs::status(file).permissions() & fs::perms::mask; };
    files.WriteAllAtomic(file, "new");
    EXPECT_EQ(mode(), fs::perms(0644 & ~mask));
    for (fs::perms kept : {fs::perms(0600), fs::perms(0640)}) {
        fs::permissions(file, kept);
        files.WriteAllAtomic(file, "again");
        EXPECT_EQ(mode(), kept);
    }
}

// What stands at a path, its last link not followed; only a path that does not exist is Missing, and
// every other failure to look names the path.
TEST_F(LocalFileSystemTest, InspectTellsMissingFromPathsThatCannotBeLookedAt) {
    files.WriteAllAtomic(Path("file"), "x");
    fs::create_directory(Path("folder"));
    fs::create_symlink(Path("folder"), Path("link"));
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
    using platform::EntryKind;
    const struct {
        std::string path;
        EntryKind kind;
    } kinds[] = {
        {Path("file"), EntryKind::File},          {Path("folder"), EntryKind::Folder},
        {Path("link"), EntryKind::Link},          {Path("fifo"), EntryKind::Other},
        {Path("missing"), EntryKind::Missing},    {Path("missing/below"), EntryKind::Missing},
        {Path("link/below"), EntryKind::Missing},
    };
    for (const auto& k : kinds)
        EXPECT_EQ(files.Inspect(k.path), k.kind) << k.path;
    for (const std::string& bad : {Path("file/below"), Path(std::string(300, 'n'))}) {
        try {
            files.Inspect(bad);
            ADD_FAILURE() << bad << " read as " << platform::NameOf(files.Inspect(bad));
        } catch (const FileSystemError& e) {
            EXPECT_NE(std::string(e.what()).find(bad), std::string::npos) << e.what();
        }
    }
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

// Without HOME the folders are under the home folder that the user database gives, never in a
// shared folder (where another user could have made them first).
TEST(AppPaths, WithoutHomeTheUsersOwnHomeFolderIsTaken) {
    const char* home = std::getenv("HOME");
    const std::string kept = home != nullptr ? home : "";
    ::unsetenv("HOME");
    ::unsetenv("XDG_DATA_HOME");
    ::unsetenv("XDG_CACHE_HOME");
    ::unsetenv("PUSHEL_DATA_DIR");
    ::unsetenv("PUSHEL_CACHE_DIR");
    const passwd* user = ::getpwuid(::geteuid());
    if (user != nullptr && user->pw_dir != nullptr && user->pw_dir[0] == '/') {
        const std::string own = user->pw_dir;
        EXPECT_EQ(platform::AppPaths::PersistentDataFolder(), own + "/.local/share/CoinPushel");
        EXPECT_EQ(platform::AppPaths::TemporaryCacheFolder(), own + "/.cache/CoinPushel");
    } else {
        EXPECT_THROW(platform::AppPaths::PersistentDataFolder(), FileSystemError);
    }
    if (!kept.empty())
        ::setenv("HOME", kept.c_str(), 1);
}

// One holder of a folder at a time: a second lock is refused while the first is held (the lock is
// the system's, per open folder, so this holds within one process too), and taken once it is let go.
// The folder is made when missing; one of another user is never held (only root can make one).
TEST_F(LocalFileSystemTest, AFolderLockHoldsTheFolderUntilItIsLetGo) {
    const std::string folder = Path("saves/below");
    {
        platform::FolderLock first(folder);
        EXPECT_TRUE(fs::is_directory(folder));
        try {
            platform::FolderLock second(folder);
            ADD_FAILURE() << "a held folder was held again";
        } catch (const platform::FolderBusyError& e) {
            EXPECT_NE(std::string(e.what()).find("another game is using the folder '" + folder + "'"),
                      std::string::npos)
                << e.what();
        }
    }
    EXPECT_NO_THROW(platform::FolderLock again(folder));
    EXPECT_TRUE(fs::is_empty(folder));  // the lock adds no file

    files.WriteAllAtomic(Path("file"), "x");
    EXPECT_THROW(platform::FolderLock onAFile(Path("file")), FileSystemError);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(folder.c_str(), 65534, 65534), 0);
        try {
            platform::FolderLock foreign(folder);
            ADD_FAILURE() << "a folder of another user was held";
        } catch (const platform::FolderBusyError&) {
            ADD_FAILURE() << "a folder of another user read as busy";
        } catch (const FileSystemError& e) {
            EXPECT_NE(std::string(e.what()).find("belongs to user 65534"), std::string::npos) << e.what();
        }
    }
}
