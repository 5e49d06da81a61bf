#pragma once
// The pool of the prizes that are not coins (chests, coin-paying prizes).

#include <vector>

#include "prizes/MovableObject.h"
#include "prizes/PrizePoolBase.h"

class MovablePrizePool : public PrizePoolBase<MovableObject> {
public:
    // The prize templates.
    std::vector<platform::Ref<MovableObject>> prizes;

protected:
    const std::vector<platform::Ref<MovableObject>>& Templates() const override { return prizes; }
};
