// Feeds arbitrary bytes through the load paths: save file text -> Base64 -> cipher -> JSON -> record
// for the user and slot records, the clipboard slot text, the level-progress file, and the level,
// mode, target and placement tables. The first byte picks the path (see Kind); the rest is the input.
// Besides crashes and sanitizer reports it checks that loading always ends with a usable record and
// that what was read writes back to the same record.

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "data/level/PrizeBluePrints.h"
#include "data/level/TableModel.h"
#include "data/storage/CEncrypt.h"
#include "data/storage/LocalSaveData.h"
#include "data/storage/SaveCipherSettings.h"
#include "data/user/LevelProgressDataModel.h"
#include "data/user/UserDataModel.h"
#include "data/user/UserSlotModel.h"
#include "platform/core/Log.h"
#include "platform/storage/FileSystem.h"

namespace {

enum Kind : char {
    kUserFile = 'U',       // raw bytes of "UserData/UserData"
    kUserJson = 'u',       // plain JSON, encrypted here, then stored as the user file
    kSlotFile = 'S',       // raw bytes of "UserData/UserSlotData"
    kSlotJson = 's',       // plain JSON, encrypted here, then stored as the slot file
    kSlotClipboard = 'C',  // UserSlotModel::Load(json)
    kProgressFile = 'P',   // raw bytes of the level-progress file
    kLevelTable = 'L',
    kModeTable = 'M',
    kTargetTable = 'T',
    kBluePrints = 'B',
};

// Files in memory, so that an iteration costs no disk access.
class MemoryFileSystem : public platform::IFileSystem {
public:
    bool DirectoryExists(const std::string& path) override {
        auto it = files.lower_bound(path + "/");
        return it != files.end() && it->first.compare(0, path.size() + 1, path + "/") == 0;
    }
    bool FileExists(const std::string& path) override { return files.count(path) != 0; }
    void CreateDirectories(const std::string&) override {}
    void DeleteDirectory(const std::string&) override { files.clear(); }
    void DeleteFile(const std::string& path) override { files.erase(path); }
    std::string ReadAll(const std::string& path) override {
        auto it = files.find(path);
        if (it == files.end())
            throw platform::FileSystemError("missing " + path);
        return it->second;
    }
    void WriteAllAtomic(const std::string& path, std::string_view bytes) override { files[path] = bytes; }
    void MoveFile(const std::string& from, const std::string& to) override {
        files[to] = ReadAll(from);
        files.erase(from);
    }
    std::map<std::string, std::string> files;
};

MemoryFileSystem* g_files = nullptr;
LocalSaveData* g_saves = nullptr;
const SaveCipherSettings kCipher{"Test-Pass_0123!", "0123abcd-4567-89ef-0123-456789abcdef"};

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

void Setup() {
    static bool done = false;
    if (done)
        return;
    done = true;
    platform::Log::SetEcho(false);
    auto files = std::make_shared<MemoryFileSystem>();
    g_files = files.get();
    static LocalSaveData saves({"/fuzz", "/fuzz-cache", files, kCipher});
    g_saves = &saves;
}

void StoreFile(const char* child, const std::string& bytes) {
    g_files->files.clear();
    g_files->files[g_saves->DataPath() + "/" + child] = bytes;
}

std::string Encrypted(const std::string& plain) {
    try {
        return *CEncrypt::EncryptString(plain, kCipher);
    } catch (const std::exception&) {
        return plain;  // not UTF-8: store it as it is
    }
}

void UserPath(const std::string& bytes) {
    StoreFile(UserDataModel::FilePath, bytes);
    UserDataModel raising(*g_saves);
    try {
        raising.Load();
    } catch (const std::exception&) {
    }
    UserDataModel model(*g_saves);
    model.LoadOrDefault();
    Check(model.HasData(), "user record after LoadOrDefault");
    Check(UserData::FromJson(UserData::ToJson(*model.Data())) == *model.Data(), "user record round trip");
    model.Save();
    UserDataModel again(*g_saves);
    Check(again.LoadOrDefault(), "saved user record loads");
    Check(*again.Data() == *model.Data(), "saved user record equals");
}

void SlotPath(const std::string& bytes) {
    StoreFile(UserSlotModel::FileName, bytes);
    UserSlotModel raising(*g_saves);
    try {
        raising.Load();
    } catch (const std::exception&) {
    }
    UserSlotModel model(*g_saves);
    model.LoadOrDefault();
    Check(model.GetSlotDataList().size() == UserSlotModel::MaxSlotCount, "ten slots after LoadOrDefault");
    const std::string json = model.ToJson();
    Check(UserSlotModel::ToJson(UserSlotModel::CreateData(json)) == json, "slot round trip");
}

void ClipboardPath(const std::string& text) {
    UserSlotModel model(*g_saves);
    model.Update(std::nullopt);
    const std::string before = model.ToJson();
    if (!model.Load(text))
        Check(model.ToJson() == before, "a refused clipboard text changes nothing");
    Check(model.GetSlotDataList().size() == UserSlotModel::MaxSlotCount, "ten slots after a clipboard text");
}

void ProgressPath(const std::string& bytes) {
    StoreFile(Lib::CommonData::LevelProgressDataModel::DataPath, bytes);
    Lib::CommonData::LevelProgressDataModel model(*g_saves);
    try {
        model.Init();
    } catch (const std::exception&) {
    }
}

template <class Root>
void TablePath(const std::string& text) {
    try {
        ParseTable<Root>(text, "fuzz");
    } catch (const std::exception&) {
    }
}

void BluePrintsPath(const std::string& text) {
    std::optional<PrizeBluePrintsList> data;
    try {
        data = PrizeBluePrintsModel::CreateData(text);
    } catch (const std::exception&) {
        return;
    }
    if (!data)
        return;
    std::string json;
    try {
        json = PrizeBluePrintsModel::CreateJson(*data);
    } catch (const std::invalid_argument&) {
        return;  // names that are not UTF-8 cannot be written
    }
    Check(PrizeBluePrintsModel::CreateData(json) == data, "placement table round trip");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Setup();
    if (size == 0)
        return 0;
    const std::string input(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (static_cast<char>(data[0])) {
        case kUserFile:
            UserPath(input);
            break;
        case kUserJson:
            UserPath(Encrypted(input));
            break;
        case kSlotFile:
            SlotPath(input);
            break;
        case kSlotJson:
            SlotPath(Encrypted(input));
            break;
        case kSlotClipboard:
            ClipboardPath(input);
            break;
        case kProgressFile:
            ProgressPath(input);
            break;
        case kLevelTable:
            TablePath<PushelLevelList>(input);
            break;
        case kModeTable:
            TablePath<PushelModeList>(input);
            break;
        case kTargetTable:
            TablePath<PushelTargetDataList>(input);
            break;
        case kBluePrints:
            BluePrintsPath(input);
            break;
        default:
            break;
    }
    return 0;
}
