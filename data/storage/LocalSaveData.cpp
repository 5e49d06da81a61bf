#include "data/storage/LocalSaveData.h"

#include <filesystem>

#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/storage/AppPaths.h"

namespace {

struct State {
    std::unique_ptr<ApplicationIOSystem> ioSystem = std::make_unique<ApplicationIOSystem>();
    bool isDataEncrypt = true;
    std::string mPersistentDataPath;
    std::string mCacheDataPath;
    std::string mDataPath;
};

State& S() {
    static State state;
    return state;
}

ApplicationIOSystem& Io() {
    return *S().ioSystem;
}

bool Encrypting(bool isDataNeedEncrypt) {
    return isDataNeedEncrypt && S().isDataEncrypt;
}

// The full path of a child path under `root`, or none (logged) for a child path that could leave it.
std::optional<std::string> FullPath(const std::string& root, const std::string& child) {
    std::filesystem::path p(child);
    bool climbs = false;
    for (const auto& part : p)
        if (part == "..")
            climbs = true;
    if (platform::IsBlank(child) || p.is_absolute() || p.has_root_name() || climbs) {
        platform::Log::Error("save file path refused: '" + child + "'");
        return std::nullopt;
    }
    return platform::CombinePath(root, child);
}

}  // namespace

const std::string& LocalSaveData::PersistentDataPath() {
    auto& s = S();
    if (s.mPersistentDataPath.empty())
        s.mPersistentDataPath = platform::AppPaths::PersistentDataFolder();
    return s.mPersistentDataPath;
}

const std::string& LocalSaveData::CacheDataPath() {
    auto& s = S();
    if (s.mCacheDataPath.empty())
        s.mCacheDataPath = platform::AppPaths::TemporaryCacheFolder() + "/Cache";
    return s.mCacheDataPath;
}

const std::string& LocalSaveData::DataPath() {
    auto& s = S();
    if (s.mDataPath.empty())
        s.mDataPath = PersistentDataPath() + "/Data";
    return s.mDataPath;
}

bool LocalSaveData::IsDataEncrypt() {
    return S().isDataEncrypt;
}

namespace {

bool WriteTextUnder(const std::string& root, const std::string& child,
                    const std::optional<std::string>& contents, bool isDataNeedEncrypt, bool stopIfEmpty) {
    auto path = FullPath(root, child);
    return path && Io().Write(*path, contents, Encrypting(isDataNeedEncrypt), stopIfEmpty);
}

bool WriteBytesUnder(const std::string& root, const std::string& child,
                     const std::optional<ByteArray>& contents, bool isDataNeedEncrypt, bool stopIfEmpty) {
    auto path = FullPath(root, child);
    return path && Io().WriteBytes(*path, contents, Encrypting(isDataNeedEncrypt), stopIfEmpty);
}

bool ReadTextUnder(const std::string& root, const std::string& child, std::optional<std::string>& contents,
                   bool isDataNeedEncrypt) {
    contents.reset();
    auto path = FullPath(root, child);
    return path && Io().Read(*path, contents, Encrypting(isDataNeedEncrypt));
}

bool ReadBytesUnder(const std::string& root, const std::string& child, std::optional<ByteArray>& contents,
                    bool isDataNeedEncrypt) {
    contents.reset();
    auto path = FullPath(root, child);
    return path && Io().ReadBytes(*path, contents, Encrypting(isDataNeedEncrypt));
}

bool DeleteUnder(const std::string& root, const std::string& child) {
    auto path = FullPath(root, child);
    return path && Io().Delete(*path);
}

}  // namespace

bool LocalSaveData::WriteData(const std::string& fileChildPath, const std::optional<std::string>& contents,
                              bool isDataNeedEncrypt, bool stopIfEmpty) {
    return WriteTextUnder(DataPath(), fileChildPath, contents, isDataNeedEncrypt, stopIfEmpty);
}

bool LocalSaveData::WriteDataBytes(const std::string& fileChildPath, const std::optional<ByteArray>& contents,
                                   bool isDataNeedEncrypt, bool stopIfEmpty) {
    return WriteBytesUnder(DataPath(), fileChildPath, contents, isDataNeedEncrypt, stopIfEmpty);
}

bool LocalSaveData::ReadData(const std::string& fileChildPath, std::optional<std::string>& contents,
                             bool isDataNeedEncrypt) {
    return ReadTextUnder(DataPath(), fileChildPath, contents, isDataNeedEncrypt);
}

bool LocalSaveData::ReadDataBytes(const std::string& fileChildPath, std::optional<ByteArray>& contents,
                                  bool isDataNeedEncrypt) {
    return ReadBytesUnder(DataPath(), fileChildPath, contents, isDataNeedEncrypt);
}

bool LocalSaveData::DeleteData(const std::string& fileChildPath) {
    return DeleteUnder(DataPath(), fileChildPath);
}

void LocalSaveData::DeleteDataAll() {
    Io().DeleteDirectory(DataPath());
}

bool LocalSaveData::WriteCache(const std::string& fileChildPath, const std::optional<std::string>& contents,
                               bool isDataNeedEncrypt, bool stopIfEmpty) {
    return WriteTextUnder(CacheDataPath(), fileChildPath, contents, isDataNeedEncrypt, stopIfEmpty);
}

bool LocalSaveData::WriteCacheBytes(const std::string& fileChildPath,
                                    const std::optional<ByteArray>& contents, bool isDataNeedEncrypt,
                                    bool stopIfEmpty) {
    return WriteBytesUnder(CacheDataPath(), fileChildPath, contents, isDataNeedEncrypt, stopIfEmpty);
}

bool LocalSaveData::ReadCache(const std::string& fileChildPath, std::optional<std::string>& contents,
                              bool isDataNeedEncrypt) {
    return ReadTextUnder(CacheDataPath(), fileChildPath, contents, isDataNeedEncrypt);
}

bool LocalSaveData::ReadCacheBytes(const std::string& fileChildPath, std::optional<ByteArray>& contents,
                                   bool isDataNeedEncrypt) {
    return ReadBytesUnder(CacheDataPath(), fileChildPath, contents, isDataNeedEncrypt);
}

bool LocalSaveData::DeleteCache(const std::string& fileChildPath) {
    return DeleteUnder(CacheDataPath(), fileChildPath);
}

void LocalSaveData::CleanCacheFolder() {
    Io().DeleteDirectory(CacheDataPath());
}

bool LocalSaveData::DataExists(const std::string& fileChildPath) {
    auto path = FullPath(DataPath(), fileChildPath);
    return path && Io().ApplicationIo().Exists(*path);
}

bool LocalSaveData::MoveDataAside(const std::string& fileChildPath) {
    auto path = FullPath(DataPath(), fileChildPath);
    return path && Io().ApplicationIo().Move(*path, *path + AsideSuffix);
}

void LocalSaveData::ResetForTests(std::shared_ptr<platform::IFileSystem> fileSystem) {
    auto& s = S();
    s.ioSystem = std::make_unique<ApplicationIOSystem>(std::move(fileSystem));
    s.isDataEncrypt = true;
    s.mPersistentDataPath.clear();
    s.mCacheDataPath.clear();
    s.mDataPath.clear();
}
