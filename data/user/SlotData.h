#pragma once
// One saved tray slot, and the list of them.

#include <cstdint>
#include <string>
#include <vector>

// The pair of coin tier and prize name shared by slot records and prize placements.
class IPrizeType {
public:
    virtual ~IPrizeType() = default;
    // Coin tier; negative when there is no coin.
    virtual int GetMergeableTier() const = 0;
    virtual void SetMergeableTier(int mergeableTier) = 0;
    // Prize template name; blank when there is no prize.
    virtual std::string GetMovableId() const = 0;
    virtual void SetMovableId(const std::string& movableId) = 0;
};

// A slot holds a coin when MergeableTier >= 0 (MovableId is then ignored), else a prize when
// MovableId is not blank, else nothing. "No prize" is kept as "" and written as "".
struct SlotData {
    std::int32_t MergeableTier = -1;
    std::string MovableId;

    bool operator==(const SlotData&) const = default;

    bool IsEmpty() const;
    void Clear() { *this = SlotData{}; }
};

struct SlotDataList {
    std::vector<SlotData> list;

    bool operator==(const SlotDataList&) const = default;
};
