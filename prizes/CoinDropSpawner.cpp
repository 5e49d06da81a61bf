/*
 * Keeps the clock, the random placement and the spin for spawners that drop coins over time. A
 * derived class asks TakeDueCoins how many coins the elapsed time has earned, gets the pool from
 * CoinPool, then requests a point and a spin for every coin. CoinPool gives null until Init has
 * supplied the references.
 */
#include "prizes/CoinDropSpawner.h"

#include <algorithm>
#include <utility>

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Transform.h"
#include "platform/services/Random.h"
#include "prizes/MovableObject.h"
#include "prizes/PrizePools.h"

namespace {
constexpr float kMinSpin = 0.1f;
constexpr float kMaxSpin = 1.0f;
constexpr const char* kMissingArea = "spawnArea is null";
}  // namespace

CoinDropSpawner::CoinDropSpawner(const CoinDropSpawner& other)
    : platform::Component(other), SpawnRatePerSecond(other.SpawnRatePerSecond), spawnArea(other.spawnArea) {}

void CoinDropSpawner::RemapReferences(const platform::ReferenceRemapper& remap) {
    remap(spawnArea);
}

void CoinDropSpawner::Init(platform::Ref<PrizePools> prizePools,
                           platform::Ref<IMovableResult> movableResult) {
    _prizePools = std::move(prizePools);
    _movableResult = std::move(movableResult);
}

void CoinDropSpawner::Awake() {
    if (auto* area = spawnArea.Get())
        area->SetIsTrigger(true);
    else
        platform::Log::Error(kMissingArea);
}

int CoinDropSpawner::TakeDueCoins(int limit) {
    const float interval = 1.0f / SpawnRatePerSecond;
    _time += GetEngine().Time().deltaTime;
    // The cast drops the fraction: at 4 coins per second the interval is 0.25 s, so 0.6 s yields 2
    // coins and leaves 0.1 s. When limit lowers the count, the time of the coins held back stays
    // in _time and they fall due in later calls.
    const int k = std::min(static_cast<int>(_time / interval), limit);
    if (k >= 1)
        _time -= interval * static_cast<float>(k);
    return k;
}

MergeablePrizePool* CoinDropSpawner::CoinPool() const {
    const PrizePools* pools = _prizePools.Get();
    // A missing payout sink also gives null, so callers need to test only the pool before they
    // spawn.
    return pools != nullptr && _movableResult ? pools->MergeablePrizePool() : nullptr;
}

platform::Vector3 CoinDropSpawner::RandomPointInSpawnArea() const {
    const platform::BoxCollider* area = spawnArea.Get();
    if (area == nullptr) {
        platform::Log::Error(kMissingArea);
        return platform::Vector3(0.0f);
    }
    platform::Random& random = platform::Random::Shared();
    const platform::Vector3 c = area->Center();
    const platform::Vector3 half = area->Size() * 0.5f;
    const float x = random.Range(c.x - half.x, c.x + half.x);
    const float y = random.Range(c.y - half.y, c.y + half.y);
    const float z = random.Range(c.z - half.z, c.z + half.z);
    return area->GetTransform().Position() + platform::Vector3(x, y, z);
}

void CoinDropSpawner::AddRandomSpin(MovableObject& coin) {
    platform::Random& random = platform::Random::Shared();
    const float m = random.Range(kMinSpin, kMaxSpin);
    const float x = random.Range(-m, m);
    const float y = random.Range(-m, m);
    const float z = random.Range(-m, m);
    // The numbers are drawn before the body is looked up, so a coin without one uses up just as
    // many random values.
    if (platform::Rigidbody* body = coin.GetRigidbody())
        body->AddTorque(platform::Vector3(x, y, z));
}
