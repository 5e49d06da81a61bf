/*
 * The constructor builds the path and leaves an empty folder there, operator/ gives full paths
 * inside it for Read and Write, and the destructor deletes the whole tree.
 */
#pragma once
// A fresh folder for one test, named after the test and the process, removed afterwards.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testing_support {

class TempFolder {
public:
    explicit TempFolder(const std::string& prefix) {
        // Null when no test is running; the name is then "none".
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : "none";
        // Parameterized tests have slashes in their names: "All/Suite.Works/0" becomes
        // "All_Suite.Works_0", which keeps the folder a single level.
        for (char& c : name)
            if (c == '/')
                c = '_';
        _path =
            std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(::getpid()) + "-" + name);
        // A second TempFolder with the same prefix in the same test gets the same path, so this
        // empties the first one's folder.
        std::filesystem::remove_all(_path);
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        // With an error code a failed removal doesn't throw, which in a destructor would end the
        // process.
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return _path; }
    std::string operator/(const std::string& child) const { return (_path / child).string(); }

    // A file that can't be opened reads as an empty string, just like an empty file.
    static std::string Read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void Write(const std::string& file, const std::string& bytes) {
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

private:
    std::filesystem::path _path;
};

}  // namespace testing_support
