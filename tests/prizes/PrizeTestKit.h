#pragma once
// Shared by the prize, game and content tests: a recording payout sink, a journal of prize
// deactivations and a scene with the authored templates in their pools.

#include <memory>
#include <string>
#include <vector>

#include "content/prizes/PrizePoolsContent.h"
#include "content/prizes/PrizeTemplates.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "prizes/IMovableResult.h"
#include "prizes/MergeablePrizePool.h"
#include "prizes/MovableObject.h"
#include "prizes/MovablePrizePool.h"

namespace prize_test {

// Records every payout request, and the order of decisions and payouts when asked to. A component,
// as the game's payout is a part of one: destroying it takes the payout away from the prizes.
class RecordingSink : public platform::Component, public IMovableResult {
public:
    struct Call {
        std::string kind;  // "GetCoin" or "BonusCoins"
        int value;
        MovableObject* prize;
        bool operator==(const Call&) const = default;
    };
    void GetCoin(int value, MovableObject& prize) override { Note({"GetCoin", value, &prize}); }
    void BonusCoins(int value, MovableObject& prize) override { Note({"BonusCoins", value, &prize}); }

    // The handle prizes are spawned with.
    platform::Ref<IMovableResult> AsPayout() { return platform::MakeRef<IMovableResult>(this); }

    std::vector<Call> calls;
    std::vector<std::string>* journal = nullptr;

private:
    void Note(const Call& call) {
        calls.push_back(call);
        if (journal != nullptr)
            journal->push_back(call.kind + " " + std::to_string(call.value));
    }
};

// A recording sink on an object of its own.
inline RecordingSink& AddRecordingSink(platform::Engine& engine) {
    return engine.CreateObject("Payout").AddComponent<RecordingSink>();
}

// Put on a template: every copy notes its object when it is deactivated (released to its pool).
class DeactivationJournal : public platform::Component {
public:
    explicit DeactivationJournal(std::vector<const platform::GameObject*>* journal) : _journal(journal) {}
    PLATFORM_COPYABLE_COMPONENT(DeactivationJournal)

protected:
    void OnDisable() override { _journal->push_back(&GetGameObject()); }

private:
    std::vector<const platform::GameObject*>* _journal;
};

// The authored templates in their two pools, without a physics world unless the caller attaches one.
struct PoolScene {
    std::vector<const platform::GameObject*> released;  // outlives the engine, whose tear-down disables
    platform::Engine engine;
    content::PrizeTemplates templates = content::BuildPrizeTemplates(engine);
    content::PrizePoolObjects pools;
    RecordingSink& sink = AddRecordingSink(engine);

    PoolScene() {
        for (auto& coin : templates.coins)
            coin->GetGameObject().AddComponent<DeactivationJournal>(&released);
        for (auto& prize : templates.prizes)
            prize->GetGameObject().AddComponent<DeactivationJournal>(&released);
        pools = content::BuildPrizePools(engine, templates);
    }
    MergeablePrizePool& Coins() { return *pools.coinPool; }
    MovablePrizePool& Prizes() { return *pools.prizePool; }
    MovableObject& SpawnPrize(const std::string& name) { return Prizes().Spawn(name, sink.AsPayout()); }
    // A coin when the coin pool knows the name, else a prize.
    MovableObject& SpawnCoinOrPrize(const std::string& name) {
        const int tier = Coins().IndexOfPrize(name);
        return tier >= 0 ? static_cast<MovableObject&>(Coins().Spawn(tier, sink.AsPayout()))
                         : SpawnPrize(name);
    }
};

}  // namespace prize_test
