#include "data/storage/LocalSaveData.h"

#include <algorithm>
#include <filesystem>

#include "data/storage/SaveErrors.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/storage/AppPaths.h"

namespace {

SaveCipherSettings CipherOf(const LocalSaveData::Parts& parts) {
    return parts.cipher ? SaveCipherSettings::Checked(*parts.cipher) : SaveCipherSettings::Load();
}

std::string Quoted(const std::string& child) {
    return "'" + child + "'";
}

}  // namespace

LocalSaveData::LocalSaveData(platform::Engine&) : LocalSaveData(Parts{}) {}

LocalSaveData::LocalSaveData(Parts parts) : LocalSaveData(parts, CipherOf(parts)) {}

LocalSaveData::LocalSaveData(const Parts& parts, SaveCipherSettings cipher)
    : _ioSystem(std::move(cipher), parts.fileSystem),
      _persistentDataPath(parts.persistentDataPath.empty() ? platform::AppPaths::PersistentDataFolder()
                                                           : parts.persistentDataPath),
      _cacheDataPath((parts.temporaryCachePath.empty() ? platform::AppPaths::TemporaryCacheFolder()
                                                       : parts.temporaryCachePath) +
                     "/Cache"),
      _dataPath(_persistentDataPath + "/Data") {}

std::optional<std::string> LocalSaveData::FullPath(const std::string& root, const std::string& child) const {
    std::filesystem::path p(child);
    bool climbs = false;
    for (const auto& part : p)
        if (part == "..")
            climbs = true;
    if (platform::IsBlank(child) || p.is_absolute() || p.has_root_name() || climbs) {
        platform::Log::Error("save file path refused: " + Quoted(child));
        return std::nullopt;
    }
    return platform::CombinePath(root, child);
}

bool LocalSaveData::WriteTextUnder(const std::string& root, const std::string& child,
                                   const std::optional<std::string>& contents, bool isDataNeedEncrypt,
                                   bool stopIfEmpty) {
    auto path = FullPath(root, child);
    return path && _ioSystem.Write(*path, contents, Encrypting(isDataNeedEncrypt), stopIfEmpty);
}

bool LocalSaveData::WriteBytesUnder(const std::string& root, const std::string& child,
                                    const std::optional<ByteArray>& contents, bool isDataNeedEncrypt,
                                    bool stopIfEmpty) {
    auto path = FullPath(root, child);
    return path && _ioSystem.WriteBytes(*path, contents, Encrypting(isDataNeedEncrypt), stopIfEmpty);
}

bool LocalSaveData::ReadTextUnder(const std::string& root, const std::string& child,
                                  std::optional<std::string>& contents, bool isDataNeedEncrypt) {
    contents.reset();
    auto path = FullPath(root, child);
    return path && _ioSystem.Read(*path, contents, Encrypting(isDataNeedEncrypt));
}

bool LocalSaveData::ReadBytesUnder(const std::string& root, const std::string& child,
                                   std::optional<ByteArray>& contents, bool isDataNeedEncrypt) {
    contents.reset();
    auto path = FullPath(root, child);
    return path && _ioSystem.ReadBytes(*path, contents, Encrypting(isDataNeedEncrypt));
}

bool LocalSaveData::DeleteUnder(const std::string& root, const std::string& child) {
    auto path = FullPath(root, child);
    return path && _ioSystem.Delete(*path);
}

template <typename Write>
bool LocalSaveData::NoteDataWrite(const std::string& child, Write write) {
    bool written = false;
    try {
        written = write();
    } catch (...) {
        written = false;
        NoteFailure(child);
        throw;
    }
    if (written)
        std::erase(_unsavedDataFiles, child);
    else
        NoteFailure(child);
    return written;
}

void LocalSaveData::NoteFailure(const std::string& child) {
    ++_failedDataWrites;
    if (std::find(_unsavedDataFiles.begin(), _unsavedDataFiles.end(), child) == _unsavedDataFiles.end())
        _unsavedDataFiles.push_back(child);
}

bool LocalSaveData::WriteData(const std::string& fileChildPath, const std::optional<std::string>& contents,
                              bool isDataNeedEncrypt, bool stopIfEmpty) {
    if (stopIfEmpty && (!contents || platform::IsBlank(*contents)))
        return false;
    return NoteDataWrite(fileChildPath, [&] {
        return WriteTextUnder(_dataPath, fileChildPath, contents, isDataNeedEncrypt, stopIfEmpty);
    });
}

bool LocalSaveData::WriteDataBytes(const std::string& fileChildPath, const std::optional<ByteArray>& contents,
                                   bool isDataNeedEncrypt, bool stopIfEmpty) {
    if (stopIfEmpty && (!contents || contents->empty()))
        return false;
    return NoteDataWrite(fileChildPath, [&] {
        return WriteBytesUnder(_dataPath, fileChildPath, contents, isDataNeedEncrypt, stopIfEmpty);
    });
}

bool LocalSaveData::ReadData(const std::string& fileChildPath, std::optional<std::string>& contents,
                             bool isDataNeedEncrypt) {
    return ReadTextUnder(_dataPath, fileChildPath, contents, isDataNeedEncrypt);
}

bool LocalSaveData::ReadDataBytes(const std::string& fileChildPath, std::optional<ByteArray>& contents,
                                  bool isDataNeedEncrypt) {
    return ReadBytesUnder(_dataPath, fileChildPath, contents, isDataNeedEncrypt);
}

bool LocalSaveData::DeleteData(const std::string& fileChildPath) {
    return DeleteUnder(_dataPath, fileChildPath);
}

void LocalSaveData::DeleteDataAll() {
    _ioSystem.DeleteDirectory(_dataPath);
}

bool LocalSaveData::WriteCache(const std::string& fileChildPath, const std::optional<std::string>& contents,
                               bool isDataNeedEncrypt, bool stopIfEmpty) {
    return WriteTextUnder(_cacheDataPath, fileChildPath, contents, isDataNeedEncrypt, stopIfEmpty);
}

bool LocalSaveData::WriteCacheBytes(const std::string& fileChildPath,
                                    const std::optional<ByteArray>& contents, bool isDataNeedEncrypt,
                                    bool stopIfEmpty) {
    return WriteBytesUnder(_cacheDataPath, fileChildPath, contents, isDataNeedEncrypt, stopIfEmpty);
}

bool LocalSaveData::ReadCache(const std::string& fileChildPath, std::optional<std::string>& contents,
                              bool isDataNeedEncrypt) {
    return ReadTextUnder(_cacheDataPath, fileChildPath, contents, isDataNeedEncrypt);
}

bool LocalSaveData::ReadCacheBytes(const std::string& fileChildPath, std::optional<ByteArray>& contents,
                                   bool isDataNeedEncrypt) {
    return ReadBytesUnder(_cacheDataPath, fileChildPath, contents, isDataNeedEncrypt);
}

bool LocalSaveData::DeleteCache(const std::string& fileChildPath) {
    return DeleteUnder(_cacheDataPath, fileChildPath);
}

void LocalSaveData::CleanCacheFolder() {
    _ioSystem.DeleteDirectory(_cacheDataPath);
}

bool LocalSaveData::HasDataFile(const std::string& fileChildPath) {
    auto path = FullPath(_dataPath, fileChildPath);
    if (!path)
        return false;
    platform::IFileSystem& files = FileSystem();
    try {
        if (files.FileExists(*path))
            return true;
        if (files.DirectoryExists(*path))
            throw SaveStorageError("a folder stands where the save file " + Quoted(fileChildPath) +
                                   " belongs (" + *path + ")");
        // Every folder on the way, the data folder included, must not be a file.
        std::filesystem::path folder(_dataPath);
        auto parts = std::filesystem::path(fileChildPath).parent_path();
        auto part = parts.begin();
        for (;;) {
            if (files.FileExists(folder.string()))
                throw SaveStorageError("a file stands where the folder of the save file " +
                                       Quoted(fileChildPath) + " belongs (" + folder.string() + ")");
            if (part == parts.end())
                return false;
            folder /= *part++;
        }
    } catch (const platform::FileSystemError& e) {
        throw SaveStorageError("the file system cannot tell whether the save file " + Quoted(fileChildPath) +
                               " exists (" + e.what() + ")");
    }
}

std::optional<std::string> LocalSaveData::MoveDataAside(const std::string& fileChildPath) {
    auto path = FullPath(_dataPath, fileChildPath);
    if (!path)
        return std::nullopt;
    auto copy = [&](int n) { return *path + AsideSuffix + (n == 0 ? "" : "." + std::to_string(n)); };
    platform::IFileSystem& files = FileSystem();
    try {
        // Oldest first, so that each move only replaces the copy that was just moved up.
        for (int n = AsideCopies - 2; n >= 0; --n)
            if (files.FileExists(copy(n)))
                files.MoveFile(copy(n), copy(n + 1));
        files.MoveFile(*path, copy(0));
        return fileChildPath + AsideSuffix;
    } catch (const std::exception& e) {
        platform::Log::Exception(e);
        return std::nullopt;
    }
}
