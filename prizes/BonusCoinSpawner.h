#pragma once
// Drops a requested number of tier-0 coins into the machine at a steady rate. Time accumulates only
// in frames where coins are due and permitted; a long frame drops several coins at once, and the
// remainder carries to the next batch. A batch completes when as many coins were dropped as were
// asked for: the counts go back to 0 and OnFinishSpawnBonusCoin is raised. Before Init nothing drops,
// but the due coins still count as dropped.

#include "platform/core/Event.h"
#include "prizes/CoinDropSpawner.h"

class BonusCoinSpawner : public CoinDropSpawner {
public:
    BonusCoinSpawner() = default;
    // Copies the settings; the copy has no pools, permission, batch or handlers.
    BonusCoinSpawner(const BonusCoinSpawner& other) : CoinDropSpawner(other) {}
    PLATFORM_COPYABLE_COMPONENT(BonusCoinSpawner)

    // Asks for `addCount` more coins in the current batch.
    void Spawn(int addCount) { _targetSpawnCount += addCount; }
    // Abandons the batch; the accumulated time stays.
    void Clear() { ResetCount(); }
    bool IsSpawnedAll() const { return _spawnCount >= _targetSpawnCount; }
    bool IsSpawning() const { return _spawnCount < _targetSpawnCount; }

    platform::Sink<> OnFinishSpawnBonusCoin() { return _onFinishSpawnBonusCoin; }

protected:
    void Update() override;

private:
    void ResetCount();
    void SpawnCoins(int count);

    platform::InstanceEvent<> _onFinishSpawnBonusCoin;
    int _targetSpawnCount = 0;
    int _spawnCount = 0;
};
