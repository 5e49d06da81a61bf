/*
 * Turns placement tables between JSON text and lists of placements, and hands the lists out by
 * index. Loading and CreateData share one parser, which separates a null table, an empty one and
 * null elements inside it, and puts the table name and indexes into its errors. A load touches the
 * model only after the whole text has parsed. CreateJson writes the same shape back, null elements
 * included.
 */
#include "data/level/PrizeBluePrints.h"

#include "data/level/TableModel.h"
#include "platform/core/Log.h"
#include "platform/services/Json.h"
#include "platform/services/Resources.h"

namespace {

// Components of a vector or quaternion object; a missing object or component stays 0.
template <std::size_t N>
void ReadComponents(const platform::Json& owner, const char* key, float* (&&components)[N], bool& missing) {
    // The number of pointers passed sets N, so three read x, y, z and four add w. `missing`
    // reports only an absent or null object; an object lacking a single component does not set it.
    const platform::Json* value = platform::FindMember(owner, key);
    if (value == nullptr || value->is_null()) {
        missing = true;
        return;
    }
    static const char* names[] = {"x", "y", "z", "w"};
    for (std::size_t i = 0; i < N; ++i)
        platform::ReadFloat(*value, names[i], *components[i]);
}

PrizeDataBluePrint ReadBluePrint(const platform::Json& json, int& unposed) {
    PrizeDataBluePrint p;
    platform::ReadInt(json, "MergeableTier", p.MergeableTier);
    platform::ReadString(json, "MovableId", p.MovableId);
    // ReadComponents needs a flag for each call, but only rotation and scale are counted: a
    // placement without a position stays at zero and adds nothing to the warning.
    bool noPosition = false, noRotation = false, noScale = false;
    ReadComponents(json, "localPosition", {&p.localPosition.x, &p.localPosition.y, &p.localPosition.z},
                   noPosition);
    ReadComponents(json, "localRotation",
                   {&p.localRotation.x, &p.localRotation.y, &p.localRotation.z, &p.localRotation.w},
                   noRotation);
    ReadComponents(json, "localScale", {&p.localScale.x, &p.localScale.y, &p.localScale.z}, noScale);
    platform::ReadBool(json, "OnPushel", p.OnPushel);
    // Counts placements, not fields: one lacking both rotation and scale adds 1.
    if (noRotation || noScale)
        ++unposed;
    return p;
}

platform::Json VectorJson(const platform::Vector3& v) {
    platform::Json j = platform::Json::object();
    j["x"] = platform::JsonFloat(v.x);
    j["y"] = platform::JsonFloat(v.y);
    j["z"] = platform::JsonFloat(v.z);
    return j;
}

// `name` is the table as messages name it.
std::optional<PrizeBluePrintsList> Parse(std::string_view text, const std::string& name, int& unposed) {
    platform::Json json;
    // The parser's own message does not know which table it was reading, so the error is thrown
    // again with the name in front.
    try {
        json = platform::ParseJson(text);
    } catch (const platform::JsonReadError& e) {
        throw platform::JsonReadError(name + ": " + e.what());
    }
    // A null document gives no table at all, while an object whose "list" is absent or null gives
    // a table with no lists.
    if (json.is_null())
        return std::nullopt;
    if (!json.is_object())
        throw platform::JsonReadError(name + ": not a JSON object");
    PrizeBluePrintsList data;
    const platform::Json* list = platform::FindMember(json, "list");
    if (list == nullptr || list->is_null())
        return data;
    if (!list->is_array())
        throw platform::JsonReadError(name + ": \"list\" is not an array");
    for (const platform::Json& element : *list) {
        // A null element keeps its slot, because lists are looked up by position: in [A, null, B],
        // B must stay at index 2.
        if (element.is_null()) {
            data.list.emplace_back();
            continue;
        }
        const platform::Json* bluePrints = platform::FindMember(element, "bluePrints");
        // The list exists from here on, so an element without "bluePrints" is an empty list rather
        // than none. The reference holds for this pass, as data.list grows only once per element.
        PrizeDataBluePrintList& out = data.list.emplace_back().emplace();
        if (bluePrints == nullptr || bluePrints->is_null())
            continue;
        if (!bluePrints->is_array())
            throw platform::JsonReadError(name + ": list " + std::to_string(data.list.size() - 1) +
                                          ": \"bluePrints\" is not an array");
        for (const platform::Json& item : *bluePrints) {
            // Called only for errors, before the item has been added, so the current size is the
            // failing item's zero-based index: after two good placements it says "placement 2".
            auto where = [&] {
                return name + ": list " + std::to_string(data.list.size() - 1) + ", placement " +
                       std::to_string(out.bluePrints.size());
            };
            if (!item.is_object())
                throw platform::JsonReadError(where() + " is not an object");
            try {
                out.bluePrints.push_back(ReadBluePrint(item, unposed));
            } catch (const platform::JsonReadError& e) {
                throw platform::JsonReadError(where() + ": " + e.what());
            }
        }
    }
    return data;
}

}  // namespace

// Copies through the interface, so a placement from any source becomes plain data that no longer
// depends on it.
PrizeDataBluePrint::PrizeDataBluePrint(const IPrizeBluePrint& cloneFrom)
    : MergeableTier(cloneFrom.GetMergeableTier()),
      MovableId(cloneFrom.GetMovableId()),
      localPosition(cloneFrom.GetLocalPosition()),
      localRotation(cloneFrom.GetLocalRotation()),
      localScale(cloneFrom.GetLocalScale()),
      OnPushel(cloneFrom.GetOnPushel()) {}

// Compares exactly, with no tolerance. Two rotations that turn an object the same way but have
// opposite signs count as different.
bool PrizeDataBluePrint::operator==(const PrizeDataBluePrint& o) const {
    return MergeableTier == o.MergeableTier && MovableId == o.MovableId && localPosition == o.localPosition &&
           localRotation.x == o.localRotation.x && localRotation.y == o.localRotation.y &&
           localRotation.z == o.localRotation.z && localRotation.w == o.localRotation.w &&
           localScale == o.localScale && OnPushel == o.OnPushel;
}

void PrizeBluePrintsModel::LoadLevelData(int dataMode) {
    const std::string path = TableResourcePath(LevelDataPathTemplate, dataMode);
    int unposed = 0;
    // Parsed into a local first: if the read or the parse throws, both the earlier table and its
    // path are still in place.
    std::optional<PrizeBluePrintsList> data =
        Parse(platform::Resources::LoadText(path), "placement table \"" + path + "\"", unposed);
    if (unposed > 0)
        platform::Log::Warning("placement table \"" + path + "\": " + std::to_string(unposed) +
                               " placements lack a rotation or scale and keep zeros");
    // Pointers given out by Find point into the table replaced here, so callers must fetch them
    // again after a load.
    _data = std::move(data);
    _tablePath = path;
}

// Returns a copy, so changes to it do not reach the table; Find gives access to the stored list.
// The result is none both for a bad index and for a null element.
std::optional<PrizeDataBluePrintList> PrizeBluePrintsModel::Get(int index) const {
    if (!_data || index < 0 || index >= DataLength())
        return std::nullopt;
    return _data->list[static_cast<std::size_t>(index)];
}

PrizeDataBluePrintList* PrizeBluePrintsModel::Find(int index) {
    if (!_data || index < 0 || index >= DataLength())
        return nullptr;
    auto& element = _data->list[static_cast<std::size_t>(index)];
    return element ? &*element : nullptr;
}

std::optional<PrizeBluePrintsList> PrizeBluePrintsModel::CreateData(std::string_view json) {
    // The parser needs the counter, but no warning is logged here; only LoadLevelData reports it.
    int unposed = 0;
    return Parse(json, "placement table", unposed);
}

std::string PrizeBluePrintsModel::CreateJson(const PrizeBluePrintsList& data) {
    platform::Json list = platform::Json::array();
    for (const auto& element : data.list) {
        if (!element) {
            // Written as null rather than skipped, so that the lists after it keep their index
            // when the text is read again.
            list.push_back(nullptr);
            continue;
        }
        platform::Json bluePrints = platform::Json::array();
        for (const PrizeDataBluePrint& p : element->bluePrints) {
            platform::Json item = platform::Json::object();
            item["MergeableTier"] = p.MergeableTier;
            item["MovableId"] = p.MovableId;
            item["localPosition"] = VectorJson(p.localPosition);
            // Written even when all four components are zero. Such a placement reads back with the
            // same values, but is then no longer counted as lacking a rotation.
            platform::Json rotation = platform::Json::object();
            rotation["x"] = platform::JsonFloat(p.localRotation.x);
            rotation["y"] = platform::JsonFloat(p.localRotation.y);
            rotation["z"] = platform::JsonFloat(p.localRotation.z);
            rotation["w"] = platform::JsonFloat(p.localRotation.w);
            item["localRotation"] = std::move(rotation);
            item["localScale"] = VectorJson(p.localScale);
            // Left out when false, which is also the value a placement has when the key is absent,
            // so reading it back gives the same result.
            if (p.OnPushel)
                item["OnPushel"] = true;
            bluePrints.push_back(std::move(item));
        }
        platform::Json entry = platform::Json::object();
        entry["bluePrints"] = std::move(bluePrints);
        list.push_back(std::move(entry));
    }
    platform::Json root = platform::Json::object();
    root["list"] = std::move(list);
    return platform::ToCompactText(root);
}
