// Feeds arbitrary bytes through every place where bytes from a file or the clipboard enter the game:
// the save files (text -> Base64 -> cipher -> JSON -> record) of the user, slot and level-progress
// records, the clipboard slot text and the slots it re-creates, the text resources through the real
// resource loader (level, mode, target and placement tables, the level lookups past the last level
// with the table checks, the cipher settings) and the preference file. The first byte picks the path
// (see Kind); the rest is the input. Besides crashes and sanitizer reports it checks that loading
// always ends with a usable record, that a refused input changes nothing, and that what was read
// writes back to the same record.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include <unistd.h>

#include "data/level/LevelModels.h"
#include "data/level/PrizeBluePrints.h"
#include "data/level/TableModel.h"
#include "data/storage/CEncrypt.h"
#include "data/storage/LocalSaveData.h"
#include "data/storage/SaveCipherSettings.h"
#include "data/storage/SaveErrors.h"
#include "data/user/LevelProgressDataModel.h"
#include "data/user/SlotDataConverter.h"
#include "data/user/UserDataModel.h"
#include "data/user/UserSlotModel.h"
#include "platform/core/Log.h"
#include "platform/preferences/PreferenceStore.h"
#include "platform/services/Resources.h"
#include "platform/storage/FileSystem.h"

namespace {

// The kinds the game counts (the load path builds no scene: the models are left out).
const PrizeKindTable kKinds(
    {{"", ResultCheckers::TargetBlockType::None, PrizeKindFailure::OpeningCount, {}},
     {"Chest", ResultCheckers::TargetBlockType::Chest, PrizeKindFailure::OutOfReach, {}}});

enum Kind : char {
    kUserFile = 'U',       // raw bytes of "UserData/UserData"
    kUserJson = 'u',       // plain JSON, encrypted here, then stored as the user file
    kSlotFile = 'S',       // raw bytes of "UserData/UserSlotData"
    kSlotJson = 's',       // plain JSON, encrypted here, then stored as the slot file
    kSlotClipboard = 'C',  // UserSlotModel::Load(json)
    kSlotsToGame = 'X',    // clipboard text, then its slots re-created in a tray and exported again
    kProgressFile = 'P',   // raw bytes of the level-progress file
    kProgressText = 'p',   // LevelProgressDataModel::ParseLevel
    kLevelTable = 'L',     // the resource files, loaded through platform::Resources
    kModeTable = 'M',
    kTargetTable = 'T',
    kBluePrints = 'B',
    kLevelTables = 'V',     // level, target and mode tables split by '\x1e', then lookups and checks
    kCipherSettings = 'K',  // the "Settings/SaveCipher" resource
    kPreferences = 'J',     // the preference file
};
constexpr char kTableSeparator = '\x1e';

// Files in memory, so that an iteration of the save paths costs no disk access.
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

const SaveCipherSettings kCipher{"Test-Pass_0123!", "0123abcd-4567-89ef-0123-456789abcdef"};
std::shared_ptr<MemoryFileSystem> g_files;
LocalSaveData* g_saves = nullptr;
std::filesystem::path g_resources;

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
    g_files = std::make_shared<MemoryFileSystem>();
    static LocalSaveData saves({"/fuzz", "/fuzz-cache", g_files, kCipher});
    g_saves = &saves;
    // The resource loader reads real files: a folder of this process, in memory where there is one.
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : "/tmp";
    g_resources = base / ("pushel-fuzz-resources-" + std::to_string(::getpid()));
    std::filesystem::create_directories(g_resources / "PushelLevelData");
    std::filesystem::create_directories(g_resources / "Settings");
    platform::Resources::SetRoot(g_resources.string());
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(g_resources, ignored);
    });
}

void StoreFile(const char* child, const std::string& bytes) {
    g_files->files.clear();
    g_files->files[g_saves->DataPath() + "/" + child] = bytes;
}

void PutResource(const std::string& path, const std::string& text) {
    std::ofstream(g_resources / (path + ".json"), std::ios::binary | std::ios::trunc) << text;
}

std::string Encrypted(const std::string& plain) {
    try {
        return *CEncrypt::EncryptString(plain, kCipher);
    } catch (const std::exception&) {
        return plain;  // not UTF-8: store it as it is
    }
}

// Runs a start-up load of the one stored file `child`, which never stops the start (the memory file
// system never fails, and one file refused by the cipher is damage like any other); a file that was
// set aside is kept byte for byte.
template <typename Load>
void LoadedOrSetAside(Load load, const char* child, const std::string& bytes) {
    try {
        load();
    } catch (const SaveStorageError&) {
        Check(false, "a start on one save file never stops");
    }
    const std::string path = g_saves->DataPath() + "/" + child;
    if (g_files->files.count(path) == 0) {
        const auto aside = g_files->files.find(path + LocalSaveData::AsideSuffix);
        Check(aside != g_files->files.end() && aside->second == bytes, "a file set aside is kept as it was");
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
    LoadedOrSetAside([&] { model.LoadOrDefault(); }, UserDataModel::FilePath, bytes);
    Check(model.HasData(), "user record after LoadOrDefault");
    Check(model.GetCoin() >= 0 && model.GetLevelIndex() >= 0, "no negative coins or level after a load");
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
    LoadedOrSetAside([&] { model.LoadOrDefault(); }, UserSlotModel::FileName, bytes);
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

// A tray of `slots` slots over a pool of `tiers` coin tiers named "Coin<tier>" and two prizes.
class Tray : public ISlotSpawnTarget, public ISlotPrizeSource, public IPrizeIndexSource {
public:
    Tray(int slots, int tiers) : _slots(static_cast<std::size_t>(slots)), _tiers(tiers) {}
    int SlotCount() const override { return static_cast<int>(_slots.size()); }
    int MergeableTierCount() const override { return _tiers; }
    bool HasPrizeTemplate(const std::string& name) const override {
        return name == "Chest" || name == "Duck";
    }
    void SpawnSlotCoin(int type, int slotIndex) override {
        Check(type >= 0 && type < _tiers, "a spawned coin tier exists");
        Place(slotIndex, "Coin" + std::to_string(type));
    }
    void SpawnSlotPrize(const std::string& prizeName, int slotIndex) override {
        Check(HasPrizeTemplate(prizeName), "a spawned prize exists");
        Place(slotIndex, prizeName);
    }
    std::optional<std::string> SlotPrizeName(int slotIndex) const override {
        return _slots.at(static_cast<std::size_t>(slotIndex));
    }
    int IndexOfPrize(const std::string& name) const override {
        for (int t = 0; t < _tiers; ++t)
            if (name == "Coin" + std::to_string(t))
                return t;
        return -1;
    }

private:
    void Place(int slotIndex, std::string name) {
        Check(slotIndex >= 0 && slotIndex < SlotCount(), "a spawn lands in a slot of the tray");
        Check(!_slots[static_cast<std::size_t>(slotIndex)], "one spawn a slot");
        _slots[static_cast<std::size_t>(slotIndex)] = std::move(name);
    }
    std::vector<std::optional<std::string>> _slots;
    int _tiers;
};

void SlotsToGamePath(const std::string& input) {
    if (input.size() < 2)
        return;
    UserSlotModel model(*g_saves);
    if (!model.Load(std::string_view(input).substr(2)))
        return;
    Tray tray(input[0] & 15, input[1] & 7);
    SlotDataConverter::ImportToGame(model.GetSlotDataList(), tray);
    const SlotDataConverter::SlotArray exported = SlotDataConverter::ExportFromGame(tray, tray);
    UserSlotModel back(*g_saves);
    back.Update(std::span<const SlotData>(exported));
    Check(back.GetSlotDataList().size() == UserSlotModel::MaxSlotCount, "ten slots after an export");
    // What the tray could hold comes back as it was saved.
    for (int i = 0; i < tray.SlotCount() && i < UserSlotModel::MaxSlotCount; ++i) {
        const SlotData& saved = model.GetSlotDataList()[static_cast<std::size_t>(i)];
        const SlotData& again = back.GetSlotDataList()[static_cast<std::size_t>(i)];
        if (saved.MergeableTier >= 0 && saved.MergeableTier < tray.MergeableTierCount())
            Check(again.MergeableTier == saved.MergeableTier, "an exported coin keeps its tier");
    }
}

void ProgressPath(const std::string& bytes) {
    StoreFile(Lib::CommonData::LevelProgressDataModel::DataPath, bytes);
    Lib::CommonData::LevelProgressDataModel model(*g_saves);
    try {
        model.Init();
    } catch (const std::exception&) {
    }
    Lib::CommonData::LevelProgressDataModel recovering(*g_saves);
    recovering.InitOrDefault();
    recovering.Save();
    Lib::CommonData::LevelProgressDataModel again(*g_saves);
    Check(again.InitOrDefault() && again.Level == recovering.Level, "a saved level reads back");
}

void ProgressTextPath(const std::string& text) {
    const std::optional<std::int32_t> level = Lib::CommonData::LevelProgressDataModel::ParseLevel(text);
    if (level)
        Check(Lib::CommonData::LevelProgressDataModel::ParseLevel(std::to_string(*level)) == level,
              "a parsed level writes back");
}

// Loads a table from its resource; a failed load keeps the table loaded before.
template <class Model>
void TablePath(const std::string& text) {
    Model model;
    PutResource(TableResourcePath(model.PathTemplate(), 0), R"({"list":[{}]})");
    model.LoadData(0);
    PutResource(TableResourcePath(model.PathTemplate(), 0), text);
    try {
        model.LoadData(0);
    } catch (const platform::JsonReadError&) {
        Check(model.DataLength() == 1, "a failed load keeps the earlier table");
    }
}

void BluePrintsPath(const std::string& text) {
    PutResource(TableResourcePath(PrizeBluePrintsModel::LevelDataPathTemplate, 0), text);
    PrizeBluePrintsModel model;
    try {
        model.LoadLevelData(0);
    } catch (const platform::JsonReadError&) {
        Check(model.DataLength() == 0, "a failed load keeps no table");
    }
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

void LevelTablesPath(const std::string& input) {
    std::vector<std::string> parts(1);
    for (char c : input) {
        if (c == kTableSeparator && parts.size() < 4)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    parts.resize(4);
    PutResource("PushelLevelData/Level_00", parts[0]);
    PutResource("PushelLevelData/Target_00", parts[1]);
    PutResource("PushelLevelData/Mode_00", parts[2]);
    PushelLevelModel levels;
    PushelTargetDataModel targets;
    PushelGameModeModel modes;
    try {
        levels.LoadData(0);
        targets.LoadData(0);
        modes.LoadData(0);
    } catch (const platform::JsonReadError&) {
    }
    try {
        ValidateLevelTables(levels, targets, modes, static_cast<int>(parts[3].size()) - 1, kKinds);
    } catch (const AuthoringError&) {
    }
    const int count = levels.DataLength();
    if (count == 0) {
        Check(!levels.Get(0), "no level from an empty table");
        return;
    }
    // Up to three indices from the fourth part; far ones only where positions are known ahead (five
    // levels), each of which costs up to a spacing of walking.
    const std::int64_t reach = KnownLevelSequencePositions(count).empty() ? 20000 : INT32_MAX;
    std::set<int> indices = {0, count - 1, count, count + 1};
    for (std::size_t i = 0; i + 4 <= parts[3].size() && i < 12; i += 4) {
        std::uint32_t raw = 0;
        for (int k = 0; k < 4; ++k)
            raw = (raw << 8) | static_cast<unsigned char>(parts[3][i + static_cast<std::size_t>(k)]);
        indices.insert(static_cast<int>(raw % static_cast<std::uint64_t>(reach)));
    }
    // Records that are all different tell their picks apart.
    std::set<std::tuple<int, int, int>> records;
    for (int i = 0; i < count; ++i) {
        const PushelLevelData r = *levels.Authored(i);
        records.emplace(r.positionDataIndex, r.targetDataIndex, r.gameModeDataIndex);
    }
    const bool distinct = static_cast<int>(records.size()) == count;
    for (int index : indices) {
        const std::optional<PushelLevelData> level = levels.Get(index);
        Check(level.has_value(), "every index from 0 has a level");
        Check(levels.Get(index) == level, "a level lookup is stable");
        if (distinct && count >= 2 && index >= count - 1 && index < INT32_MAX)
            Check(levels.Get(index + 1) != level, "two levels in a row past the last differ");
    }
}

void CipherSettingsPath(const std::string& text) {
    PutResource(SaveCipherSettings::ResourcePath, text);
    try {
        const SaveCipherSettings settings = SaveCipherSettings::Load();
        Check(SaveCipherSettings::IsValidPassword(settings.password) &&
                  SaveCipherSettings::IsValidSalt(settings.salt),
              "loaded cipher settings have their shape");
    } catch (const SaveStorageError&) {
    }
}

void PreferencesPath(const std::string& text) {
    const std::string file = "/prefs/Preferences.json";
    g_files->files.clear();
    g_files->files[file] = text;
    platform::FilePreferenceStore store(file, g_files);
    store.SetString("fuzz", "value");
    Check(store.Save(), "the preference file is written");
    const std::string saved = g_files->files.at(file);
    platform::FilePreferenceStore again(file, g_files);
    Check(g_files->files.count(file) == 1, "a written preference file is never set aside");
    Check(again.GetString("fuzz") == "value", "a stored text reads back");
    Check(again.Save() && g_files->files.at(file) == saved, "the preference file round trips");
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
        case kSlotsToGame:
            SlotsToGamePath(input);
            break;
        case kProgressFile:
            ProgressPath(input);
            break;
        case kProgressText:
            ProgressTextPath(input);
            break;
        case kLevelTable:
            TablePath<PushelLevelModel>(input);
            break;
        case kModeTable:
            TablePath<PushelGameModeModel>(input);
            break;
        case kTargetTable:
            TablePath<PushelTargetDataModel>(input);
            break;
        case kBluePrints:
            BluePrintsPath(input);
            break;
        case kLevelTables:
            LevelTablesPath(input);
            break;
        case kCipherSettings:
            CipherSettingsPath(input);
            break;
        case kPreferences:
            PreferencesPath(input);
            break;
        default:
            break;
    }
    return 0;
}
