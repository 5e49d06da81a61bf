/*
 * Keeps the tray's slot records in memory and reads and writes them as a JSON list. Text from the
 * save file and text handed in by a caller both pass through CreateData, which parses it and has
 * OptimizeSlotData fit the entries into MaxSlotCount slots. Records must exist, from a load or an
 * Update, before Save.
 */
#include "data/user/UserSlotModel.h"

#include <stdexcept>

#include "data/storage/SaveRecovery.h"
#include "platform/core/Log.h"
#include "platform/services/Json.h"

namespace {

// One slot object of the JSON text; missing keys keep the record's defaults, a null MovableId is "".
SlotData ReadSlot(const platform::Json& json) {
    if (!json.is_object())
        throw platform::JsonReadError("slot record: not a JSON object");
    SlotData slot;
    platform::ReadInt(json, "MergeableTier", slot.MergeableTier);
    platform::ReadString(json, "MovableId", slot.MovableId);
    return slot;
}

}  // namespace

SlotDataList UserSlotModel::CreateDefault() {
    SlotDataList data;
    data.list.reserve(MaxSlotCount);
    data.list.resize(MaxSlotCount);
    return data;
}

int UserSlotModel::SearchEmptySlotIndex(const SlotDataList& slotDataList) {
    for (std::size_t i = 0; i < slotDataList.list.size(); ++i)
        if (slotDataList.list[i].IsEmpty())
            return static_cast<int>(i);
    return -1;
}

// The first MaxSlotCount entries keep their index, and a null one leaves its slot empty. Later
// entries move into the lowest empty slots until none is left, and the rest are dropped. With ten
// slots of which 2 and 5 are empty, coins at entries 10, 11 and 12 end up in slot 2, in slot 5 and
// nowhere.
SlotDataList UserSlotModel::OptimizeSlotData(const std::vector<std::optional<SlotData>>* source) {
    SlotDataList result = CreateDefault();
    if (source == nullptr)
        return result;
    const std::size_t count = source->size();
    for (std::size_t i = 0; i < count && i < MaxSlotCount; ++i)
        if ((*source)[i])
            result.list[i] = *(*source)[i];
    for (std::size_t i = MaxSlotCount; i < count; ++i) {
        if (!(*source)[i])
            continue;
        int k = SearchEmptySlotIndex(result);
        if (k < 0)
            break;
        result.list[static_cast<std::size_t>(k)] = *(*source)[i];
    }
    return result;
}

SlotDataList UserSlotModel::CreateData(const std::optional<std::string>& json) {
    if (!json || json->empty())
        return CreateDefault();
    platform::Json root = platform::ParseJson(*json);
    if (root.is_null())
        return CreateDefault();
    if (!root.is_object())
        throw platform::JsonReadError("slot list: not a JSON object");
    auto it = root.find("list");
    if (it == root.end() || it->is_null())
        return OptimizeSlotData(nullptr);
    if (!it->is_array())
        throw platform::JsonReadError("slot list: list is not an array");
    // A null element is kept as an empty optional instead of being left out, so the elements after
    // it keep their slot index.
    std::vector<std::optional<SlotData>> source;
    source.reserve(it->size());
    for (const auto& element : *it) {
        if (element.is_null())
            source.emplace_back();
        else
            source.emplace_back(ReadSlot(element));
    }
    return OptimizeSlotData(&source);
}

std::string UserSlotModel::ToJson(const SlotDataList& slotDataList) {
    std::string json;
    WriteJson(slotDataList, json);
    return json;
}

void UserSlotModel::WriteJson(const SlotDataList& slotDataList, std::string& out) {
    out = "{\"list\":[";
    for (std::size_t i = 0; i < slotDataList.list.size(); ++i) {
        out += i == 0 ? "{\"MergeableTier\":" : ",{\"MergeableTier\":";
        platform::AppendJsonInt(out, slotDataList.list[i].MergeableTier);
        out += ",\"MovableId\":";
        platform::AppendJsonString(out, slotDataList.list[i].MovableId);
        out += '}';
    }
    out += "]}";
}

std::optional<std::string> UserSlotModel::ReadData(bool& setAside) {
    std::optional<std::string> text;
    // LoadOrSetAside may run the first lambda twice; the second read then replaces the text of the
    // first. When the file is set aside the text is none, which CreateData turns into the default
    // records.
    setAside = !LoadOrSetAside(
        _saves, FileName, [&] { text = ReadSaveText(_saves, FileName); }, [&] { text.reset(); });
    return text;
}

void UserSlotModel::WriteData(std::string_view json) {
    try {
        _saves.WriteData(FileName, json, true, true);
    } catch (const std::exception& e) {
        platform::Log::Exception(e);
        throw;
    }
}

bool UserSlotModel::LoadRecords() {
    bool setAside = false;
    std::optional<std::string> text = ReadData(setAside);
    _slotDataList = CreateData(text);
    return setAside;
}

void UserSlotModel::Load() {
    LoadRecords();
}

bool UserSlotModel::LoadOrDefault() {
    bool setAside = false;
    // Recovery has two layers. A file that cannot be decrypted is set aside inside ReadData, after
    // which LoadRecords returns normally and kept is true, so setAside has to carry the news out.
    // Text that decrypts but is no slot list throws from CreateData and is set aside by this outer
    // call. The result is false in both cases.
    bool kept = LoadOrSetAside(
        _saves, FileName, [&] { setAside = LoadRecords(); }, [this] { _slotDataList = CreateDefault(); });
    return kept && !setAside;
}

bool UserSlotModel::Load(std::string_view json) {
    // Checked before the text is copied and parsed, so the limit bounds that work too.
    if (json.size() > MaxJsonTextSize) {
        platform::Log::Exception("slot text refused: longer than 64 KiB");
        return false;
    }
    try {
        // CreateData finishes before the assignment, so a refused text leaves the earlier records
        // in place.
        _slotDataList = CreateData(std::string(json));
        return true;
    } catch (const std::exception&) {
        platform::Log::Exception("slot text refused: not a slot list");
        return false;
    }
}

void UserSlotModel::Save() {
    if (!_slotDataList)
        throw std::logic_error("UserSlotModel: no records to save before Load");
    WriteJson(*_slotDataList, _json);
    WriteData(_json);
}

std::string UserSlotModel::ToJson() const {
    // Without records this gives {"list":[]}, not a list of empty slots.
    return ToJson(_slotDataList ? *_slotDataList : SlotDataList{});
}

void UserSlotModel::Update(std::optional<std::span<const SlotData>> slots) {
    if (!_slotDataList)
        _slotDataList = CreateDefault();
    // No value leaves the records as they are, whereas an empty span goes on and clears every
    // slot.
    if (!slots)
        return;
    for (SlotData& stored : _slotDataList->list)
        stored.Clear();
    for (std::size_t i = 0; i < slots->size() && i < _slotDataList->list.size(); ++i)
        _slotDataList->list[i] = (*slots)[i];
}

void UserSlotModel::RemoveAll() {
    // The temporary list lives until the end of this statement, so the span over it stays valid
    // throughout Update.
    Update(CreateDefault().list);
}

std::span<const SlotData> UserSlotModel::GetSlotDataList() {
    if (!_slotDataList)
        return {};
    // The span views the model's own list: a later Update shows through it, and a new load makes
    // it invalid.
    return _slotDataList->list;
}
