#pragma once
// Where the application keeps its files. Each folder is looked up when asked (callers cache it).
//
// Persistent data: $PUSHEL_DATA_DIR, else $XDG_DATA_HOME/CoinPushel, else ~/.local/share/CoinPushel.
// Temporary cache: $PUSHEL_CACHE_DIR, else $XDG_CACHE_HOME/CoinPushel, else ~/.cache/CoinPushel.
// The overrides let tests point the game at their own folders. "~" is $HOME, else the user's home
// folder in the user database; without either, both throw FileSystemError (never a shared folder).

#include <string>

namespace platform {

class AppPaths {
public:
    static std::string PersistentDataFolder();
    static std::string TemporaryCacheFolder();
    // The folder of the running program's executable (from /proc/self/exe); "." when it cannot be
    // told.
    static std::string ExecutableFolder();
};

}  // namespace platform
