#pragma once
// What the bonus spawner and the coin shower share: they drop tier-0 coins from the coin pool at a
// steady rate while their permission answers true, at random points of their spawn box and with a
// random spin. The engine's random generator is drawn in one order for every coin: the position's
// x, y and z, then the spin's bound m, then the torque's x, y and z.

#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace platform {
class BoxCollider;
}

class IMovableResult;
class MergeablePrizePool;
class MovableObject;
class PrizePools;

class CoinDropSpawner : public platform::Component {
public:
    void RemapReferences(const platform::ReferenceRemapper& remap) override;

    // The pools and the payout sink of the coins, parts of the game: nothing drops once they are
    // gone.
    void Init(platform::Ref<PrizePools> prizePools, platform::Ref<IMovableResult> movableResult);
    // Seconds accumulated and not yet turned into coins.
    float AccumulatedTime() const { return _time; }
    // Nothing drops in a frame where the hook is unset or answers false.
    void SetCanSpawnBonusCoin(platform::PermissionHook<> canSpawn) {
        _canSpawnBonusCoin = std::move(canSpawn);
    }

    // Coins per second; must be positive.
    float SpawnRatePerSecond = 1.0f;
    // The volume in which coins appear; made a trigger at creation.
    platform::Ref<platform::BoxCollider> spawnArea;

    // The tier of every dropped coin.
    static constexpr int kCoinTier = 0;

protected:
    CoinDropSpawner() = default;
    // Copies the settings; the copy has no pools and no permission.
    CoinDropSpawner(const CoinDropSpawner& other);

    // Makes the spawn box a trigger (it detects and does not collide).
    void Awake() override;
    bool Permitted() const { return platform::AskPermission(_canSpawnBonusCoin, false); }
    // Adds the frame's time and returns the whole intervals in it, at most `limit`; their time is taken
    // off, the remainder stays.
    int TakeDueCoins(int limit);
    // The coin pool; null before Init and once the pools are gone.
    MergeablePrizePool* CoinPool() const;
    const platform::Ref<IMovableResult>& MovableResult() const { return _movableResult; }
    // A point of the box: its object's world position plus its centre and a random offset within half
    // its size per axis; the box's rotation and scale are not applied. Without a box, "spawnArea is
    // null" is logged and the world origin is used.
    platform::Vector3 RandomPointInSpawnArea() const;
    // Adds once a torque of random components in -m..m, m random in 0.1..1, to the coin's body.
    static void AddRandomSpin(MovableObject& coin);

private:
    platform::PermissionHook<> _canSpawnBonusCoin;
    float _time = 0.0f;
    platform::Ref<PrizePools> _prizePools;
    platform::Ref<IMovableResult> _movableResult;
};
