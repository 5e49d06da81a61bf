/*
 * Works out folder paths from the environment, the user database and /proc without creating any of
 * them. The data and cache lookups share one resolver, which asks for the home folder only after
 * the override and XDG variables gave nothing, so a missing home fails only then.
 */
#include "platform/storage/AppPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

#include "platform/storage/FileSystem.h"

namespace platform {

namespace {

constexpr const char* kAppFolder = "CoinPushel";

// Unset and empty variables both come back as "", so callers treat them alike.
std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// $HOME, else the home folder that the user database gives the user running the program; a shared
// folder such as /tmp is never taken instead, since another user could have made ours there first.
std::string HomeFolder() {
    if (std::string home = Env("HOME"); !home.empty())
        return home;
    const uid_t user = ::geteuid();
    long room = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when there is no fixed limit; the entry's strings point into this buffer.
    std::vector<char> buffer(room > 0 ? static_cast<std::size_t>(room) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] == '/')
        return found->pw_dir;
    throw FileSystemError("no folder for the game's files: HOME is not set and user " + std::to_string(user) +
                          " has no home folder (PUSHEL_DATA_DIR and PUSHEL_CACHE_DIR can name them)");
}

// The override is returned as given, without kAppFolder. XDG_DATA_HOME=/x gives /x/CoinPushel; a
// relative value such as "x" is skipped in favour of the home folder.
std::string Resolve(const char* overrideVar, const char* xdgVar, const char* homeChild) {
    if (std::string v = Env(overrideVar); !v.empty())
        return v;
    if (std::string xdg = Env(xdgVar); !xdg.empty() && std::filesystem::path(xdg).is_absolute())
        return (std::filesystem::path(xdg) / kAppFolder).string();
    return (std::filesystem::path(HomeFolder()) / homeChild / kAppFolder).string();
}

}  // namespace

std::string AppPaths::PersistentDataFolder() {
    return Resolve("PUSHEL_DATA_DIR", "XDG_DATA_HOME", ".local/share");
}

std::string AppPaths::TemporaryCacheFolder() {
    return Resolve("PUSHEL_CACHE_DIR", "XDG_CACHE_HOME", ".cache");
}

std::string AppPaths::ExecutableFolder() {
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || executable.empty())
        return ".";
    return executable.parent_path().string();
}

}  // namespace platform
