#pragma once
// The authored machine with its prizes, the payout effects and the payout controller, wired as the
// game wires them, on real physics: a main camera in front of the machine, a ledger standing for the
// coin model and the counter, and one journal of credits, reactions and prize releases in order.

#include <memory>
#include <string>
#include <vector>

#include "content/effects/PayoutEffects.h"
#include "content/machine/Machine.h"
#include "content/prizes/PrizeScene.h"
#include "gameui/effects/ChestCoinBonusEffect.h"
#include "gameui/effects/GetCoinEffect.h"
#include "gameui/effects/MergeableCoinValueAnimationPool.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "prizes/BonusCoinSpawner.h"
#include "prizes/CoinShower.h"
#include "prizes/MovableObject.h"
#include "prizes/MovableResultController.h"
#include "prizes/PrizePools.h"
#include "prizes/PrizeSpawnerPipline.h"
#include "support/LogCapture.h"

namespace payout_test {

// Stands for the coin model and the game interface's counter.
class Ledger : public platform::Component, public IAddCoin, public IGetCoinReaction {
public:
    explicit Ledger(std::vector<std::string>& journal) : _journal(journal) {}
    void AddCoin(int value) override {
        credits.push_back(value);
        _journal.push_back("credit " + std::to_string(value));
    }
    void PlayGetCoinReaction() override {
        ++reactions;
        _journal.push_back("reaction");
    }
    int Total() const {
        int sum = 0;
        for (int c : credits)
            sum += c;
        return sum;
    }

    std::vector<int> credits;
    int reactions = 0;

private:
    std::vector<std::string>& _journal;
};

// Put on a template: every copy notes "released <name>" when it is deactivated.
class ReleaseJournal : public platform::Component {
public:
    explicit ReleaseJournal(std::vector<std::string>* journal) : _journal(journal) {}
    PLATFORM_COPYABLE_COMPONENT(ReleaseJournal)

protected:
    void OnDisable() override { _journal->push_back("released " + GetGameObject().Name()); }

private:
    std::vector<std::string>* _journal;
};

// The game component's stand-in: the runner of the payout's routine, owning both pools' holder and
// the payout as the game does.
class Runner : public platform::Component {
public:
    PrizePools prizePools;
    MovableResultController payout;
};

struct PayoutScene {
    // Outlive the engine, whose tear-down disables every object.
    std::vector<std::string> journal;
    testing_support::LogCapture log;
    platform::Engine engine;
    platform::PhysicsWorld& world = platform::PhysicsWorld::Attach(engine);
    platform::Camera& camera = AddCamera(engine);
    content::Machine machine = content::BuildMachine(engine);
    content::PrizeScene prizes = content::BuildPrizeScene(engine, machine);
    Runner& runner = engine.CreateObject("Runner").AddComponent<Runner>();
    // Both pools, as the game holds them.
    PrizePools& prizePools = runner.prizePools;
    content::PayoutEffects effects = content::BuildPayoutEffects(engine, machine);
    Ledger& ledger = engine.CreateObject("Ledger").AddComponent<Ledger>(journal);
    MovableResultController& payout = runner.payout;

    PayoutScene() {
        for (auto& coin : prizes.templates.coins)
            coin->GetGameObject().AddComponent<ReleaseJournal>(&journal);
        for (auto& prize : prizes.templates.prizes)
            prize->GetGameObject().AddComponent<ReleaseJournal>(&journal);
        effects.getCoinEffect->worldPosZ = camera.GetTransform().Position().z + 2.0f;
        effects.getCoinEffect->ChangeEndScreenPos(platform::Vector2(360.0f, 1180.0f));
        payout.Init(Env());
        prizePools.Init(*prizes.pools.prizePool, *prizes.pools.coinPool);
        const platform::Ref<PrizePools> pools = platform::MakePartRef(platform::MakeRef(&runner), prizePools);
        effects.bonusCoinSpawner->Init(pools, PayoutSink());
        effects.bonusCoinSpawner->SetCanSpawnBonusCoin([] { return true; });
        effects.coinShower->Init(pools, PayoutSink());
    }
    // The payout as prizes are spawned with it: a part of the runner, as the game's is of the game.
    platform::Ref<IMovableResult> PayoutSink() {
        return platform::MakePartRef<IMovableResult>(platform::MakeRef(&runner), payout);
    }
    MoveResultControllerEnv Env() {
        MoveResultControllerEnv env;
        env.CoinModel = platform::MakeRef<IAddCoin>(&ledger);
        env.DollerFlowParticleSystem = effects.dollerFlow;
        env.ChestCoinBonusEffect = effects.chestCoinBonusEffect;
        env.BonusCoinSpawner = effects.bonusCoinSpawner;
        env.GetCoinEffect = effects.getCoinEffect;
        env.GameUI = platform::MakeRef<IGetCoinReaction>(&ledger);
        env.CoroutineRunner = platform::MakeRef(&runner);
        env.MergeableCoinValueAnimationPool = effects.coinValuePopups;
        return env;
    }
    // A prize for the board at a point of machine space.
    MovableObject& Drop(const std::string& name, const platform::Vector3& machinePosition) {
        MovableObject* prize = PrizeSpawnerPipline::SpawnForGame(
            name, machine.root->GetTransform().TransformPoint(machinePosition), PayoutSink(), prizePools);
        if (prize == nullptr)
            throw std::logic_error("no template " + name);
        return *prize;
    }
    // Runs frames until `done` holds or `seconds` of game time have passed; whether it held.
    template <class F>
    bool RunUntil(float seconds, F done) {
        const double end = engine.Time().time + seconds;
        while (engine.Time().time < end) {
            if (done())
                return true;
            engine.Step();
        }
        return done();
    }
    void Run(float seconds) {
        RunUntil(seconds, [] { return false; });
    }
    std::size_t Count(const std::string& entry) const {
        std::size_t n = 0;
        for (const auto& e : journal)
            n += e == entry ? 1 : 0;
        return n;
    }
    std::size_t PrizesInUse() const {
        return prizes.pools.coinPool->Workings().size() + prizes.pools.prizePool->Workings().size();
    }

private:
    static platform::Camera& AddCamera(platform::Engine& engine) {
        platform::GameObject& object = engine.CreateObject("Main Camera");
        object.GetTransform().SetPosition({0.0f, 3.4f, 4.4f});
        object.GetTransform().SetLocalEulerAngles({42.0f, 180.0f, 0.0f});
        auto& camera = object.AddComponent<platform::Camera>();
        camera.SetMain(true);
        camera.SetFieldOfView(50.0f);
        return camera;
    }
};

}  // namespace payout_test
