/*
 * Checks how resource names become files under a root folder, and how that root is chosen. The
 * root is state shared by the whole process, so the fixture points it at a temporary folder for
 * each test and resets it afterwards. LoadText throws where TryLoadText returns nothing, which is
 * why failing names go through both. The last two tests do without the fixture, since they examine
 * the choice of the root itself.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/services/Resources.h"
#include "platform/storage/AppPaths.h"
#include "support/TempFolder.h"

using platform::ResourceNotFound;
using platform::Resources;
using testing_support::TempFolder;

namespace {

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override { Resources::SetRoot(_folder.Path().string()); }
    void TearDown() override { Resources::ResetRoot(); }
    TempFolder _folder{"resources"};
};

}  // namespace

TEST_F(ResourcesTest, LoadsByPathWithTheFixedExtension) {
    TempFolder::Write(_folder / "PushelLevelData/Level_00.json", "[{\"a\":1}]");
    // The three bytes are the UTF-8 byte order mark, which must be gone from the loaded text. The
    // last escape ends at the brace, as that is not a hexadecimal digit.
    TempFolder::Write(_folder / "Bom.json", "\xEF\xBB\xBF{}");
    EXPECT_EQ(Resources::LoadText("PushelLevelData/Level_00"), "[{\"a\":1}]");
    EXPECT_EQ(Resources::TryLoadText("PushelLevelData/Level_00"), std::optional<std::string>("[{\"a\":1}]"));
    EXPECT_EQ(Resources::LoadText("Bom"), "{}");
    EXPECT_EQ(Resources::FilePathOf("PushelLevelData/Level_00"),
              _folder.Path().string() + "/PushelLevelData/Level_00.json");
}

TEST_F(ResourcesTest, MissingResourceIsAClearErrorNamingThePath) {
    TempFolder::Write(_folder / "PushelLevelData/Level_00.json", "x");
    // The extension is never given by the caller, and a folder is not a resource.
    for (const char* path :
         {"PushelLevelData/Level_01", "PushelLevelData/Level_00.json", "PushelLevelData"}) {
        EXPECT_EQ(Resources::TryLoadText(path), std::nullopt) << path;
        try {
            // Caught by hand because the message is checked as well as the type: it must hold the
            // path in quotes, exactly as the caller gave it.
            Resources::LoadText(path);
            ADD_FAILURE() << "loaded " << path;
        } catch (const ResourceNotFound& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + path + "\""), std::string::npos)
                << e.what();
        }
    }
}

TEST_F(ResourcesTest, PathsThatLeaveTheRootAreRejected) {
    // A file right outside the root that an escaping path would reach.
    TempFolder outside("resources-outside");
    // The file exists, so a refusal of the first path comes from its shape and not from a missing
    // file.
    TempFolder::Write(outside / "secret.json", "secret");
    const std::string escape = "../" + outside.Path().filename().string() + "/secret";
    const std::string bad[] = {escape, "/etc/hostname", "a/../../x", "./Level", "a//b", "", "a\\b", "a/"};
    for (const std::string& path : bad) {
        EXPECT_EQ(Resources::TryLoadText(path), std::nullopt) << path;
        EXPECT_THROW(Resources::LoadText(path), ResourceNotFound) << path;
    }
}

// Changes one source at a time and reads the root again, so a root remembered from an earlier call
// would fail. The environment variable belongs to the whole process and is removed at both ends to
// keep it from other tests.
TEST(Resources, RootPrecedenceIsSetRootThenEnvironmentThenBesideTheProgram) {
    Resources::ResetRoot();
    ::unsetenv("PUSHEL_RESOURCES");
    EXPECT_EQ(Resources::Root(), Resources::RootBeside(platform::AppPaths::ExecutableFolder()));
    EXPECT_TRUE(std::filesystem::is_regular_file(Resources::FilePathOf("PushelLevelData/Level_00")))
        << "the build puts the resources beside the test program";
    ::setenv("PUSHEL_RESOURCES", "/tmp/from-env", 1);
    EXPECT_EQ(Resources::Root(), "/tmp/from-env");
    Resources::SetRoot("/tmp/explicit");
    EXPECT_EQ(Resources::Root(), "/tmp/explicit");
    Resources::ResetRoot();
    EXPECT_EQ(Resources::Root(), "/tmp/from-env");
    ::unsetenv("PUSHEL_RESOURCES");
}

// A build tree, a moved copy of it and an installed program all find their resources from where the
// executable is.
TEST(Resources, TheDefaultRootIsFoundFromTheExecutablesFolder) {
    testing_support::TempFolder root("pushel-layouts");
    const std::string bin = root / "prefix/bin";
    std::filesystem::create_directories(bin);
    EXPECT_EQ(Resources::RootBeside(bin), bin + "/resources");  // neither: named for the message
    // The order of creation matters: the shared folder must be found while nothing lies beside the
    // program, and must then give way once the folder beside it exists too.
    std::filesystem::create_directories(root / "prefix/share/coin-pushel/resources");
    EXPECT_EQ(Resources::RootBeside(bin), root / "prefix/share/coin-pushel/resources");
    std::filesystem::create_directories(bin + "/resources");
    EXPECT_EQ(Resources::RootBeside(bin), bin + "/resources");
    EXPECT_EQ(platform::AppPaths::ExecutableFolder(),
              std::filesystem::canonical("/proc/self/exe").parent_path().string());
}
