#pragma once
// The coin pool: one template per tier, in tier order. Each new copy shows its tier + 1.

#include <string>
#include <vector>

#include "data/user/SlotDataConverter.h"
#include "prizes/MergeablePrize.h"
#include "prizes/PrizePoolBase.h"

class MergeablePrizePool : public PrizePoolBase<MergeablePrize>, public IPrizeIndexSource {
public:
    int IndexOfPrize(const std::string& prizeName) const override {
        return PrizePoolBase<MergeablePrize>::IndexOfPrize(prizeName);
    }

    // The coin templates; the index in this list is the tier.
    std::vector<platform::Ref<MergeablePrize>> coins;

protected:
    const std::vector<platform::Ref<MergeablePrize>>& Templates() const override { return coins; }
    void OnCopyMade(MergeablePrize& coin, int index) override { coin.SetNumber(index + 1); }
};
