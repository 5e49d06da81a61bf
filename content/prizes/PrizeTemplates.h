#pragma once
// The authored prize templates as code: one coin per tier, the chest and the coin-paying prizes.
// Templates sit under an inactive holder object so that nothing of them runs or joins the physics;
// the pools make active copies.

#include <array>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Math.h"
#include "platform/scene/Object.h"

namespace platform {
class Engine;
class GameObject;
class MeshRenderer;
class Transform;
}  // namespace platform

class MergeablePrize;
class MovableObject;

namespace content {

// The look and payout of one coin tier.
struct CoinTier {
    float radius;    // world units
    float height;    // thickness, world units
    float mass;      // kilograms
    int rewardCoin;  // coins paid when collected
    platform::Color color;
};

inline constexpr int kCoinTierCount = 8;
// Coin tiers in tier order; a higher tier is a wider, heavier coin that pays more.
const std::array<CoinTier, kCoinTierCount>& CoinTiers();
// "Coin_00" ... "Coin_07": the template name that slots and placements store.
std::string CoinPrizeName(int tier);

// Names of the other prize templates.
inline constexpr const char* kChestName = "Chest";
inline constexpr const char* kDuckName = "Duck";
inline constexpr const char* kGoldBarName = "GoldBar";
// Coins paid by the coin-paying prizes.
inline constexpr int kDuckCoins = 20;
inline constexpr int kGoldBarCoins = 50;

// The chest's size, world units: its collider's box, which its look fills.
inline constexpr platform::Vector3 kChestSize{0.32f, 0.22f, 0.22f};
// The chest's look (body, lid, bands, lock) on children of `chest`, sized to kChestSize at scale 1;
// also the target display's and the chest effect's model.
std::vector<platform::MeshRenderer*> AddChestLook(platform::Engine& engine, platform::GameObject& chest);

struct PrizeTemplates {
    platform::Ref<platform::GameObject> holder;        // inactive
    std::vector<platform::Ref<MergeablePrize>> coins;  // tier order
    std::vector<platform::Ref<MovableObject>> prizes;  // chest, duck, gold bar
};

// One coin template: a MergeablePrizeBasic with its rigid body, cylinder collider, renderer,
// out-of-area checker, pop, highlight body, number label and trail.
MergeablePrize& BuildCoinTemplate(platform::Engine& engine, platform::Transform* parent, int tier);
// Builds every template under a new inactive object "PrizeTemplates" below `parent`.
PrizeTemplates BuildPrizeTemplates(platform::Engine& engine, platform::Transform* parent = nullptr);

}  // namespace content
