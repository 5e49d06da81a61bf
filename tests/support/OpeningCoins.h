#pragma once
// The hand-laid opening bed of the payout tests: rows of coins on the authored machine, laid in a
// fixed grid rather than settled from a level's placements.

#include "content/machine/Machine.h"
#include "platform/scene/Object.h"
#include "prizes/IMovableResult.h"
#include "prizes/PrizePools.h"
#include "prizes/PrizeSpawnerPipline.h"

namespace testing_support {

// Rows of coins from the pusher's face to the front edge of a machine at the world origin, and on the
// pusher's top behind its face, lower tiers in front, as in a machine that has been played: the
// pusher soon shoves the front row over the edge.
inline void LayOpeningCoins(PrizePools& pools, const platform::Ref<IMovableResult>& payout) {
    namespace machine = content::machine;
    // The pusher's face where it starts (mid-stroke); the rows that do not fit on the shelf in front of
    // it lie on its top behind the face.
    const float face = machine::kPusherFrontZ + machine::kPusherDepth * 0.5f - machine::kPusherStroke * 0.5f;
    const int rows = 8;
    const int columns = 8;
    int onShelf = 0;
    while (face + 0.11f + 0.2f * static_cast<float>(onShelf) < machine::kBoardFrontZ - 0.1f)
        ++onShelf;
    for (int row = 0; row < rows; ++row) {
        const bool shelf = row < onShelf;
        const float z = shelf ? face + 0.11f + 0.2f * static_cast<float>(row)
                              : face - 0.11f - 0.2f * static_cast<float>(row - onShelf);
        const float y = (shelf ? 0.0f : machine::kPusherHeight) + 0.06f + 0.03f * static_cast<float>(row % 2);
        for (int column = 0; column < columns; ++column) {
            const float x = -0.84f + 0.24f * static_cast<float>(column) + (row % 2 == 0 ? 0.0f : 0.08f);
            const int tier = (row + column) % 3;
            PrizeSpawnerPipline::SpawnForGameMergeable(tier, {x, y, z}, payout, *pools.MergeablePrizePool());
        }
    }
}

}  // namespace testing_support
