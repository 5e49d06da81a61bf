/*
 * Keeps save files under a data folder and a cache folder, resolving child paths to full ones and
 * leaving the reading, writing and encrypting to _ioSystem. Reads, writes and single-file deletes
 * go through shared helpers that ask FullPath first and return false for a refused path. Data
 * writes also pass through NoteDataWrite, which keeps track of the files whose latest write
 * failed. HasDataFile and MoveDataAside work on the file system directly. The constructor fixes
 * the folders but does not claim them; that is HoldFolder's separate step.
 */
#include "data/storage/LocalSaveData.h"

#include <algorithm>
#include <filesystem>

#include "data/storage/SaveErrors.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/storage/AppPaths.h"

namespace {

// Given settings are checked here and fail with std::invalid_argument; those of the resource pass
// the same check inside Load and fail with SaveStorageError.
SaveCipherSettings CipherOf(const LocalSaveData::Parts& parts) {
    return parts.cipher ? SaveCipherSettings::Checked(*parts.cipher) : SaveCipherSettings::Load();
}

// The given folder, else the application's own; SaveStorageError when it cannot be told.
std::string FolderOr(const std::string& given, std::string (*own)()) {
    if (!given.empty())
        return given;
    try {
        // Asked only when no folder was given, so a store given both folders does not depend on
        // the application's own paths.
        return own();
    } catch (const platform::FileSystemError& e) {
        throw SaveStorageError(e.what());
    }
}

std::string Quoted(std::string_view child) {
    return "'" + std::string(child) + "'";
}

}  // namespace

LocalSaveData::LocalSaveData(platform::Engine&) : LocalSaveData(Parts{}) {}

// The cipher settings are settled before the private constructor runs, so a bad pair fails before
// any folder is asked for.
LocalSaveData::LocalSaveData(Parts parts) : LocalSaveData(parts, CipherOf(parts)) {}

// _dataPath is built from _persistentDataPath, so the class must go on declaring
// _persistentDataPath first: members are initialised in the order of declaration, not of this
// list.
LocalSaveData::LocalSaveData(const Parts& parts, SaveCipherSettings cipher)
    : _ioSystem(std::move(cipher), parts.fileSystem),
      _persistentDataPath(FolderOr(parts.persistentDataPath, platform::AppPaths::PersistentDataFolder)),
      _cacheDataPath(FolderOr(parts.temporaryCachePath, platform::AppPaths::TemporaryCacheFolder) + "/Cache"),
      _dataPath(_persistentDataPath + "/Data") {
    _resolvedPaths.reserve(MaxResolvedPaths);
    // The longer of the two folders counts, so the room fits paths under either: folders of 40 and
    // 30 characters reserve 40 + 256 = 296.
    _ioSystem.Reserve(WriteRoomTextBytes,
                      std::max(_dataPath.size(), _cacheDataPath.size()) + WriteRoomChildPathBytes);
}

void LocalSaveData::HoldFolder() {
    if (_folderLock)
        return;
    try {
        // Assigned only when the lock was made, so after a failure _folderLock is still null and a
        // later call tries again.
        _folderLock = std::make_unique<platform::FolderLock>(_persistentDataPath);
    } catch (const platform::FolderBusyError&) {
        throw SaveStorageError("another game is using the save folder '" + _persistentDataPath + "'");
    } catch (const platform::FileSystemError& e) {
        throw SaveStorageError(std::string("the save folder cannot be held: ") + e.what());
    }
    // Held, so no other game is writing: the temporary files of writes that an earlier game did not
    // finish (killed before their rename) are no one's any more.
    platform::LocalFileSystem::RemoveLeftTemporaries(_dataPath);
}

const std::string* LocalSaveData::FullPath(const std::string& root, std::string_view child) {
    // Roots are compared by address, which works because the callers pass the _dataPath or
    // _cacheDataPath member itself. Refused paths are never kept, so a hit needs no second check.
    for (const ResolvedPath& resolved : _resolvedPaths)
        if (resolved.root == &root && resolved.child == child)
            return &resolved.full;
    std::filesystem::path p(child);
    bool climbs = false;
    // Compared part by part: "a..b" is an ordinary name and passes, while "a/../b" is refused
    // although it would stay under the root.
    for (const auto& part : p)
        if (part == "..")
            climbs = true;
    // The root name is tested as well because on Windows "C:save" names a drive without being
    // absolute.
    if (platform::IsBlank(child) || p.is_absolute() || p.has_root_name() || climbs) {
        platform::Log::Error("save file path refused: " + Quoted(child));
        return nullptr;
    }
    std::string full = platform::CombinePath(root, child);
    // Growing past the reserved room would move the kept strings and leave pointers handed out
    // earlier dangling. From the 17th path on, the result goes into one slot instead, which the
    // next such path overwrites.
    if (_resolvedPaths.size() == MaxResolvedPaths) {
        _unkeptPath = std::move(full);
        return &_unkeptPath;
    }
    _resolvedPaths.push_back({&root, std::string(child), std::move(full)});
    return &_resolvedPaths.back().full;
}

bool LocalSaveData::WriteTextUnder(const std::string& root, std::string_view child,
                                   std::optional<std::string_view> contents, bool isDataNeedEncrypt,
                                   bool stopIfEmpty) {
    auto path = FullPath(root, child);
    return path && _ioSystem.Write(*path, contents, Encrypting(isDataNeedEncrypt), stopIfEmpty);
}

bool LocalSaveData::WriteBytesUnder(const std::string& root, std::string_view child,
                                    const std::optional<ByteArray>& contents, bool isDataNeedEncrypt,
                                    bool stopIfEmpty) {
    auto path = FullPath(root, child);
    return path && _ioSystem.WriteBytes(*path, contents, Encrypting(isDataNeedEncrypt), stopIfEmpty);
}

bool LocalSaveData::ReadTextUnder(const std::string& root, std::string_view child,
                                  std::optional<std::string>& contents, bool isDataNeedEncrypt) {
    // Emptied first, so that a refused path does not leave the caller's earlier text looking like
    // the file's.
    contents.reset();
    auto path = FullPath(root, child);
    return path && _ioSystem.Read(*path, contents, Encrypting(isDataNeedEncrypt));
}

bool LocalSaveData::ReadBytesUnder(const std::string& root, std::string_view child,
                                   std::optional<ByteArray>& contents, bool isDataNeedEncrypt) {
    contents.reset();
    auto path = FullPath(root, child);
    return path && _ioSystem.ReadBytes(*path, contents, Encrypting(isDataNeedEncrypt));
}

bool LocalSaveData::DeleteUnder(const std::string& root, std::string_view child) {
    auto path = FullPath(root, child);
    return path && _ioSystem.Delete(*path);
}

// Takes the write as a callable so that texts and bytes share the bookkeeping. A false result, a
// refused path included, and an exception both count as failures; the exception still reaches the
// caller.
template <typename Write>
bool LocalSaveData::NoteDataWrite(std::string_view child, Write write) {
    bool written = false;
    try {
        written = write();
    } catch (...) {
        written = false;
        NoteFailure(child);
        throw;
    }
    // Success takes the file off the list but leaves the count: after two failures and a success
    // the list no longer names it and the count stays at 2.
    if (written)
        std::erase(_unsavedDataFiles, child);
    else
        NoteFailure(child);
    return written;
}

void LocalSaveData::NoteFailure(std::string_view child) {
    ++_failedDataWrites;
    // A file is listed once, at the place of its first failure, however often it fails again.
    if (std::find(_unsavedDataFiles.begin(), _unsavedDataFiles.end(), child) == _unsavedDataFiles.end())
        _unsavedDataFiles.emplace_back(child);
}

bool LocalSaveData::WriteData(std::string_view fileChildPath, std::optional<std::string_view> contents,
                              bool isDataNeedEncrypt, bool stopIfEmpty) {
    // Turned away before NoteDataWrite, where a false result would list the file as unsaved.
    if (stopIfEmpty && (!contents || platform::IsBlank(*contents)))
        return false;
    return NoteDataWrite(fileChildPath, [&] {
        return WriteTextUnder(_dataPath, fileChildPath, contents, isDataNeedEncrypt, stopIfEmpty);
    });
}

bool LocalSaveData::WriteDataBytes(std::string_view fileChildPath, const std::optional<ByteArray>& contents,
                                   bool isDataNeedEncrypt, bool stopIfEmpty) {
    // For bytes, being empty is the whole test; no byte value counts as blank.
    if (stopIfEmpty && (!contents || contents->empty()))
        return false;
    return NoteDataWrite(fileChildPath, [&] {
        return WriteBytesUnder(_dataPath, fileChildPath, contents, isDataNeedEncrypt, stopIfEmpty);
    });
}

bool LocalSaveData::ReadData(std::string_view fileChildPath, std::optional<std::string>& contents,
                             bool isDataNeedEncrypt) {
    return ReadTextUnder(_dataPath, fileChildPath, contents, isDataNeedEncrypt);
}

bool LocalSaveData::ReadDataBytes(std::string_view fileChildPath, std::optional<ByteArray>& contents,
                                  bool isDataNeedEncrypt) {
    return ReadBytesUnder(_dataPath, fileChildPath, contents, isDataNeedEncrypt);
}

bool LocalSaveData::DeleteData(std::string_view fileChildPath) {
    return DeleteUnder(_dataPath, fileChildPath);
}

// Goes for the whole data folder, so the copies made by MoveDataAside are included. The list of
// unsaved files is not touched.
void LocalSaveData::DeleteDataAll() {
    _ioSystem.DeleteDirectory(_dataPath);
}

// Cache writes bypass NoteDataWrite, so a failed one shows only in the result or the exception.
bool LocalSaveData::WriteCache(std::string_view fileChildPath, std::optional<std::string_view> contents,
                               bool isDataNeedEncrypt, bool stopIfEmpty) {
    return WriteTextUnder(_cacheDataPath, fileChildPath, contents, isDataNeedEncrypt, stopIfEmpty);
}

bool LocalSaveData::WriteCacheBytes(std::string_view fileChildPath, const std::optional<ByteArray>& contents,
                                    bool isDataNeedEncrypt, bool stopIfEmpty) {
    return WriteBytesUnder(_cacheDataPath, fileChildPath, contents, isDataNeedEncrypt, stopIfEmpty);
}

bool LocalSaveData::ReadCache(std::string_view fileChildPath, std::optional<std::string>& contents,
                              bool isDataNeedEncrypt) {
    return ReadTextUnder(_cacheDataPath, fileChildPath, contents, isDataNeedEncrypt);
}

bool LocalSaveData::ReadCacheBytes(std::string_view fileChildPath, std::optional<ByteArray>& contents,
                                   bool isDataNeedEncrypt) {
    return ReadBytesUnder(_cacheDataPath, fileChildPath, contents, isDataNeedEncrypt);
}

bool LocalSaveData::DeleteCache(std::string_view fileChildPath) {
    return DeleteUnder(_cacheDataPath, fileChildPath);
}

void LocalSaveData::CleanCacheFolder() {
    _ioSystem.DeleteDirectory(_cacheDataPath);
}

bool LocalSaveData::HasDataFile(std::string_view fileChildPath) {
    auto path = FullPath(_dataPath, fileChildPath);
    // A refused path gives the same answer as a missing file.
    if (!path)
        return false;
    platform::IFileSystem& files = FileSystem();
    try {
        // Every folder on the way, from the save folder down, must be a folder (or a link to one); the
        // first one missing means that no save was ever written there.
        std::filesystem::path folder(_persistentDataPath);
        // For "UserData/UserData" this becomes "Data/UserData", so the loop inspects the
        // persistent folder, then "Data" in it, then "UserData" in that; the file itself is left
        // to the switch.
        std::filesystem::path below("Data");
        if (const auto parent = std::filesystem::path(fileChildPath).parent_path(); !parent.empty())
            below /= parent;
        // The end test sits after the inspection, not in the loop's head, so that the last folder
        // is inspected too.
        for (auto part = below.begin();; ++part) {
            const platform::EntryKind kind = files.Inspect(folder.string());
            if (kind == platform::EntryKind::Missing)
                return false;
            if (kind != platform::EntryKind::Folder &&
                !(kind == platform::EntryKind::Link && files.DirectoryExists(folder.string())))
                throw SaveStorageError(std::string(platform::NameOf(kind)) +
                                       " stands where the folder of the save file " + Quoted(fileChildPath) +
                                       " belongs (" + folder.string() + ")");
            if (part == below.end())
                break;
            folder /= *part;
        }
        // Stricter than the loop above: a link in the file's own place falls to the default case
        // and throws.
        switch (const platform::EntryKind kind = files.Inspect(*path)) {
            case platform::EntryKind::Missing:
                return false;
            case platform::EntryKind::File:
                return true;
            default:
                throw SaveStorageError(std::string(platform::NameOf(kind)) + " stands where the save file " +
                                       Quoted(fileChildPath) + " belongs (" + *path + ")");
        }
    } catch (const platform::FileSystemError& e) {
        // Only the file system's own errors are reworded; a SaveStorageError thrown above is of
        // another type and passes through.
        throw SaveStorageError("the file system cannot tell whether the save file " + Quoted(fileChildPath) +
                               " exists (" + e.what() + ")");
    }
}

std::optional<std::string> LocalSaveData::MoveDataAside(std::string_view fileChildPath) {
    auto path = FullPath(_dataPath, fileChildPath);
    if (!path)
        return std::nullopt;
    // The newest copy carries no number: copy(0) ends in ".bad" and copy(3) in ".bad.3".
    auto copy = [&](int n) { return *path + AsideSuffix + (n == 0 ? "" : "." + std::to_string(n)); };
    platform::IFileSystem& files = FileSystem();
    // With ten copies, n runs from 8 down to 0: ".bad.8" goes to ".bad.9", and at last ".bad" to
    // ".bad.1". Numbers with no file are skipped.
    try {
        // Oldest first, so that each move only replaces the copy that was just moved up.
        for (int n = AsideCopies - 2; n >= 0; --n)
            if (files.FileExists(copy(n)))
                files.MoveFile(copy(n), copy(n + 1));
        // Comes last, when the name ".bad" is free again. If an earlier move throws, the damaged
        // file has not been touched.
        files.MoveFile(*path, copy(0));
        // A child path, not a full one, so it can be given to ReadData or DeleteData.
        return std::string(fileChildPath) + AsideSuffix;
    } catch (const std::exception& e) {
        platform::Log::Exception(e);
        return std::nullopt;
    }
}
