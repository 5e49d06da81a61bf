#pragma once
// The save store: the one entry point for save files, held once per run as an engine service
// (engine.GetOrAddService<LocalSaveData>()) or by whoever starts the game. It owns the folders, the
// file system and the cipher settings; nothing of it is process-wide, so one process can start, save,
// stop and start again with a new store.
//
// Files are named by child paths such as "UserData/UserData" under the data folder (persistent
// folder + "/Data") or the cache folder (temporary cache folder + "/Cache"); no extension is added. A
// child path that is blank, absolute or climbs out with ".." is refused with an error log.
// Encryption applies when both the caller asks for it and the store's switch is on (always).

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/storage/ApplicationIOSystem.h"
#include "data/storage/SaveCipherSettings.h"
#include "platform/storage/FolderLock.h"

namespace platform {
class Engine;
}

class LocalSaveData {
public:
    // What a store is made of; each part left empty takes the application's own.
    struct Parts {
        std::string persistentDataPath;                     // "": platform::AppPaths::PersistentDataFolder()
        std::string temporaryCachePath;                     // "": platform::AppPaths::TemporaryCacheFolder()
        std::shared_ptr<platform::IFileSystem> fileSystem;  // null: the real file system
        std::optional<SaveCipherSettings> cipher;           // none: SaveCipherSettings::Load()
    };

    // The application's store, as an engine service. Throws SaveStorageError when the cipher
    // settings cannot be read.
    explicit LocalSaveData(platform::Engine& engine);
    // Throws SaveStorageError for settings that cannot be read or folders that cannot be told (no
    // home folder), std::invalid_argument for given ones of the wrong shape.
    explicit LocalSaveData(Parts parts);

    // Holds the persistent data folder for this store's life, making it when missing (see
    // platform::FolderLock): one game at a time saves there. The temporary files that earlier games'
    // unfinished writes left in the data folder are removed then. Throws SaveStorageError, every file
    // left as it is, when another game holds it, it belongs to another user or it cannot be made.
    void HoldFolder();

    // The room made with the store for encrypted writes, so that the game's saves (each well under
    // 1 KiB of text) allocate nothing: texts up to this many bytes, child paths up to this long.
    static constexpr std::size_t WriteRoomTextBytes = 4096;
    static constexpr std::size_t WriteRoomChildPathBytes = 256;

    // The folders, fixed when the store is made.
    const std::string& PersistentDataPath() const { return _persistentDataPath; }
    const std::string& CacheDataPath() const { return _cacheDataPath; }
    const std::string& DataPath() const { return _dataPath; }

    bool WriteData(std::string_view fileChildPath, std::optional<std::string_view> contents,
                   bool isDataNeedEncrypt, bool stopIfEmpty);
    bool WriteDataBytes(std::string_view fileChildPath, const std::optional<ByteArray>& contents,
                        bool isDataNeedEncrypt, bool stopIfEmpty);
    bool ReadData(std::string_view fileChildPath, std::optional<std::string>& contents,
                  bool isDataNeedEncrypt);
    bool ReadDataBytes(std::string_view fileChildPath, std::optional<ByteArray>& contents,
                       bool isDataNeedEncrypt);
    bool DeleteData(std::string_view fileChildPath);
    void DeleteDataAll();

    bool WriteCache(std::string_view fileChildPath, std::optional<std::string_view> contents,
                    bool isDataNeedEncrypt, bool stopIfEmpty);
    bool WriteCacheBytes(std::string_view fileChildPath, const std::optional<ByteArray>& contents,
                         bool isDataNeedEncrypt, bool stopIfEmpty);
    bool ReadCache(std::string_view fileChildPath, std::optional<std::string>& contents,
                   bool isDataNeedEncrypt);
    bool ReadCacheBytes(std::string_view fileChildPath, std::optional<ByteArray>& contents,
                        bool isDataNeedEncrypt);
    bool DeleteCache(std::string_view fileChildPath);
    void CleanCacheFolder();

    // Whether a save file stands at the data child path (false: nothing does). Throws
    // SaveStorageError when the file system cannot tell, or when a folder stands there or a file
    // stands where one of its folders belongs: the game could never save to that path.
    bool HasDataFile(std::string_view fileChildPath);
    // Moves a damaged data file aside as "<child>.bad", the newest of the numbered copies: older ones
    // move up to "<child>.bad.1" ... "<child>.bad.9" and only the oldest beyond that is dropped. The
    // child path of the copy, or none (logged) when a move failed; every file is then still there.
    std::optional<std::string> MoveDataAside(std::string_view fileChildPath);
    // The suffix of the newest copy, and how many copies are kept.
    static constexpr const char* AsideSuffix = ".bad";
    static constexpr int AsideCopies = 10;

    // The data files whose latest write failed (a later write that succeeds takes a file off), in the
    // order they first failed, and how many data writes failed in this store's life: a save that
    // fails is logged once by the file layer and reported here, so that the run can say so. A write
    // not made because its text is blank counts as neither.
    const std::vector<std::string>& UnsavedDataFiles() const { return _unsavedDataFiles; }
    int FailedDataWrites() const { return _failedDataWrites; }

    // Whether this store's start found its cipher settings fitting the saves (see SaveRecovery.h);
    // the start-up check runs until it is set, once per store.
    bool CipherFitsSaves() const { return _cipherFitsSaves; }
    void SetCipherFitsSaves() { _cipherFitsSaves = true; }

    // Whether encryption is applied at all (on; nothing in the game switches it off).
    bool IsDataEncrypt() const { return _isDataEncrypt; }
    const SaveCipherSettings& Cipher() const { return _ioSystem.Cipher(); }
    // The key derived from Cipher() when the store was made.
    SaveCipherKey& CipherKey() { return _ioSystem.Key(); }
    platform::IFileSystem& FileSystem() { return _ioSystem.ApplicationIo().FileSystem(); }

private:
    LocalSaveData(const Parts& parts, SaveCipherSettings cipher);
    // The full path of a child path under `root`, or null (logged) for one that could leave it, valid
    // until the next call. The paths are resolved once and kept, so that a save builds no path.
    const std::string* FullPath(const std::string& root, std::string_view child);
    struct ResolvedPath {
        const std::string* root;
        std::string child;
        std::string full;
    };
    static constexpr std::size_t MaxResolvedPaths = 16;  // the game names three files
    bool Encrypting(bool isDataNeedEncrypt) const { return isDataNeedEncrypt && _isDataEncrypt; }
    bool WriteTextUnder(const std::string& root, std::string_view child,
                        std::optional<std::string_view> contents, bool isDataNeedEncrypt, bool stopIfEmpty);
    bool WriteBytesUnder(const std::string& root, std::string_view child,
                         const std::optional<ByteArray>& contents, bool isDataNeedEncrypt, bool stopIfEmpty);
    bool ReadTextUnder(const std::string& root, std::string_view child, std::optional<std::string>& contents,
                       bool isDataNeedEncrypt);
    bool ReadBytesUnder(const std::string& root, std::string_view child, std::optional<ByteArray>& contents,
                        bool isDataNeedEncrypt);
    bool DeleteUnder(const std::string& root, std::string_view child);
    // Runs the data write `write` and notes how it went for `child`.
    template <typename Write>
    bool NoteDataWrite(std::string_view child, Write write);
    void NoteFailure(std::string_view child);

    ApplicationIOSystem _ioSystem;
    std::unique_ptr<platform::FolderLock> _folderLock;
    bool _isDataEncrypt = true;
    bool _cipherFitsSaves = false;
    std::vector<std::string> _unsavedDataFiles;
    std::vector<ResolvedPath> _resolvedPaths;  // reserved whole: the kept paths never move
    std::string _unkeptPath;
    int _failedDataWrites = 0;
    std::string _persistentDataPath;
    std::string _cacheDataPath;
    std::string _dataPath;
};
