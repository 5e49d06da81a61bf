#include "platform/storage/AppPaths.h"

#include <cstdlib>
#include <filesystem>

namespace platform {

namespace {

constexpr const char* kAppFolder = "CoinPushel";

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

std::string Resolve(const char* overrideVar, const char* xdgVar, const char* homeChild) {
    if (std::string v = Env(overrideVar); !v.empty())
        return v;
    if (std::string xdg = Env(xdgVar); !xdg.empty() && std::filesystem::path(xdg).is_absolute())
        return (std::filesystem::path(xdg) / kAppFolder).string();
    std::string home = Env("HOME");
    if (home.empty())
        return (std::filesystem::temp_directory_path() / kAppFolder).string();
    return (std::filesystem::path(home) / homeChild / kAppFolder).string();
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
