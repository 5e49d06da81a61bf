#pragma once
// The one entry point for save files. Files are named by child paths such as "UserData/UserData"
// under the data folder (persistent folder + "/Data") or the cache folder (temporary cache folder +
// "/Cache"); no extension is added. A child path that is blank, absolute or climbs out with ".." is
// refused with an error log. Encryption applies when both the caller asks for it and the global
// switch is on.

#include <memory>
#include <optional>
#include <string>

#include "data/storage/ApplicationIOSystem.h"

class LocalSaveData {
public:
    static const std::string& PersistentDataPath();
    static const std::string& CacheDataPath();
    static const std::string& DataPath();

    static bool WriteData(const std::string& fileChildPath, const std::optional<std::string>& contents,
                          bool isDataNeedEncrypt, bool stopIfEmpty);
    static bool WriteDataBytes(const std::string& fileChildPath, const std::optional<ByteArray>& contents,
                               bool isDataNeedEncrypt, bool stopIfEmpty);
    static bool ReadData(const std::string& fileChildPath, std::optional<std::string>& contents,
                         bool isDataNeedEncrypt);
    static bool ReadDataBytes(const std::string& fileChildPath, std::optional<ByteArray>& contents,
                              bool isDataNeedEncrypt);
    static bool DeleteData(const std::string& fileChildPath);
    static void DeleteDataAll();

    static bool WriteCache(const std::string& fileChildPath, const std::optional<std::string>& contents,
                           bool isDataNeedEncrypt, bool stopIfEmpty);
    static bool WriteCacheBytes(const std::string& fileChildPath, const std::optional<ByteArray>& contents,
                                bool isDataNeedEncrypt, bool stopIfEmpty);
    static bool ReadCache(const std::string& fileChildPath, std::optional<std::string>& contents,
                          bool isDataNeedEncrypt);
    static bool ReadCacheBytes(const std::string& fileChildPath, std::optional<ByteArray>& contents,
                               bool isDataNeedEncrypt);
    static bool DeleteCache(const std::string& fileChildPath);
    static void CleanCacheFolder();

    // A regular file is at the data child path (also when it cannot be read).
    static bool DataExists(const std::string& fileChildPath);
    // Moves a damaged data file aside to "<child>.bad" (replacing an older one) so that it is kept
    // for inspection and never read again; false (logged) when that failed.
    static bool MoveDataAside(const std::string& fileChildPath);
    // The file name suffix used by MoveDataAside.
    static constexpr const char* AsideSuffix = ".bad";

    // Whether encryption is applied at all (on; nothing in the game switches it off).
    static bool IsDataEncrypt();

    // For tests: forgets the cached folders (so new PUSHEL_DATA_DIR / PUSHEL_CACHE_DIR values count)
    // and uses `fileSystem` (null: the real one) from now on.
    static void ResetForTests(std::shared_ptr<platform::IFileSystem> fileSystem = nullptr);
};
