#pragma once
// Prize placements: the opening prizes of a level, each a template name with a local pose. Placement
// lists come from a placement source, either the BluePrints resource or layouts in the scene.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/user/SlotData.h"
#include "foundation/transform/ILocalTransformData.h"
#include "platform/core/Math.h"

// One placed prize; the level building reads its MovableId and its local pose, never its tier.
class IPrizeBluePrint : public IPrizeType, public ILocalTransformData {
public:
    // Whether the prize rides on the pusher floor: its local position is then where it lies with the
    // pusher at the start of its stroke, and the level building carries it to where the pusher
    // stands. False unless authored so.
    virtual bool GetOnPushel() const { return false; }
};

class IPresentPositionBluePrintList {
public:
    virtual ~IPresentPositionBluePrintList() = default;
    virtual int Count() const = 0;
    // Throws std::out_of_range outside 0..Count-1.
    virtual IPrizeBluePrint& Item(int index) = 0;
};

class IPrizeBluePrintsAccess {
public:
    virtual ~IPrizeBluePrintsAccess() = default;
    virtual int GetBluePrintCount() = 0;
    // The placement list at `index`; valid until the source is loaded again or destroyed. What an
    // index outside the lists gives depends on the source (none, or an error).
    virtual IPresentPositionBluePrintList* GetBluePrint(int index) = 0;
};

// A placement as authored in the BluePrints resource.
class PrizeDataBluePrint : public IPrizeBluePrint {
public:
    PrizeDataBluePrint() = default;
    // Copies the six values of any placement.
    explicit PrizeDataBluePrint(const IPrizeBluePrint& cloneFrom);
    PrizeDataBluePrint(const PrizeDataBluePrint&) = default;
    PrizeDataBluePrint& operator=(const PrizeDataBluePrint&) = default;

    int GetMergeableTier() const override { return MergeableTier; }
    void SetMergeableTier(int value) override { MergeableTier = value; }
    std::string GetMovableId() const override { return MovableId; }
    void SetMovableId(const std::string& value) override { MovableId = value; }
    platform::Vector3 GetLocalPosition() const override { return localPosition; }
    void SetLocalPosition(const platform::Vector3& value) override { localPosition = value; }
    platform::Quaternion GetLocalRotation() const override { return localRotation; }
    void SetLocalRotation(const platform::Quaternion& value) override { localRotation = value; }
    platform::Vector3 GetLocalScale() const override { return localScale; }
    void SetLocalScale(const platform::Vector3& value) override { localScale = value; }
    bool GetOnPushel() const override { return OnPushel; }

    bool operator==(const PrizeDataBluePrint& other) const;

    std::int32_t MergeableTier = 0;  // carried, never used for spawning
    std::string MovableId;           // template name to spawn
    platform::Vector3 localPosition{0.0f};
    // All four components 0 when not authored (not the identity).
    platform::Quaternion localRotation = platform::QuaternionXYZW(0, 0, 0, 0);
    platform::Vector3 localScale{0.0f};
    bool OnPushel = false;  // written only when true
};

class PrizeDataBluePrintList : public IPresentPositionBluePrintList {
public:
    int Count() const override { return static_cast<int>(bluePrints.size()); }
    IPrizeBluePrint& Item(int index) override { return bluePrints.at(static_cast<std::size_t>(index)); }

    bool operator==(const PrizeDataBluePrintList& other) const { return bluePrints == other.bluePrints; }

    std::vector<PrizeDataBluePrint> bluePrints;
};

struct PrizeBluePrintsList {
    // A JSON null element stays none.
    std::vector<std::optional<PrizeDataBluePrintList>> list;

    bool operator==(const PrizeBluePrintsList&) const = default;
};

class PrizeBluePrintsModel {
public:
    static constexpr const char* LevelDataPathTemplate = "PushelLevelData/BluePrints_{0:D2}";

    // Replaces the table with the resource's; on an error (platform::ResourceNotFound,
    // platform::JsonReadError) the earlier table stays. A JSON null leaves no table. Placements
    // without a rotation or scale are kept as authored (zeros) with a warning.
    void LoadLevelData(int dataMode);
    int DataLength() const { return _data ? static_cast<int>(_data->list.size()) : 0; }
    // The resource path of the table loaded last; empty before one is.
    const std::string& TablePath() const { return _tablePath; }
    // The list at `index`; none outside the table or for a null element.
    std::optional<PrizeDataBluePrintList> Get(int index) const;
    // The model's own list at `index`, or null; valid until the next load.
    PrizeDataBluePrintList* Find(int index);

    // None for a JSON null; throws platform::JsonReadError for text that is not a placement table.
    static std::optional<PrizeBluePrintsList> CreateData(std::string_view json);
    // Compact JSON in the resource format, floats in their shortest form.
    static std::string CreateJson(const PrizeBluePrintsList& data);

private:
    std::optional<PrizeBluePrintsList> _data;
    std::string _tablePath;
};
