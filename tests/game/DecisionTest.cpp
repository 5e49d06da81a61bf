// Deciding a level on the authored scene with real physics, payout and interface.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GameTestKit.h"
#include "gameui/PushelTarget.h"
#include "gameui/ResultUIAnimation.h"
#include "gameui/TargetPrizeModel.h"
#include "gameui/effects/ChestCoinBonusEffect.h"
#include "gameui/effects/GetCoinEffect.h"
#include "gameui/effects/MergeableCoinValueAnimationPool.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "prizes/BonusCoinSpawner.h"
#include "prizes/MergeablePrizePool.h"
#include "prizes/MovablePrizePool.h"

using game_test::GameWorld;
using game_test::TestLevel;
using Mode = PushelGameUIControlMode;
using Result = CoinPushelGame::GameResultType;
using platform::Vector3;

namespace {

constexpr float kEdge = content::machine::kBoardFrontZ;

// Keeps its coin sliding to and fro faster than the rest speed.
class Shaker : public platform::Component {
protected:
    void FixedUpdate() override {
        _time += platform::Time::DeltaTime(GetEngine());
        const float direction = static_cast<int>(_time / 0.25f) % 2 == 0 ? 1.0f : -1.0f;
        GetGameObject().GetComponent<platform::Rigidbody>()->SetVelocity({0.5f * direction, 0.0f, 0.0f});
    }

private:
    float _time = 0.0f;
};

// What a run of frames shows, frame by frame.
struct Watch {
    GameWorld& w;
    std::vector<Mode> modes;  // each change of the interface mode
    std::vector<Result> decisions;
    int finishRequests = 0;
    float time = 0.0f;
    float effectsEndedAt = -1.0f;  // first frame since the target was reached with every effect over
    float decidedAt = -1.0f;
    platform::ScopedConnection decision;
    platform::ScopedConnection finish;

    explicit Watch(GameWorld& world) : w(world) {
        decision = w.Game().OnDecisionResultGame().Connect([this](Result r) {
            decisions.push_back(r);
            decidedAt = time + w.engine.HeadlessFrameDelta();  // raised inside the frame being stepped
        });
        finish = w.Game().OnRequestStartFinishGame().Connect([this] { ++finishRequests; });
        modes.push_back(w.Game().UIMode());
    }
    bool EffectsOver() const {
        const auto& fx = w.scene->effects;
        return !fx.getCoinEffect->IsPlaying() && !fx.chestCoinBonusEffect->IsPlaying() &&
               fx.bonusCoinSpawner->IsSpawnedAll();
    }
    void Step() {
        w.engine.Step();
        time += w.engine.HeadlessFrameDelta();
        if (w.Game().UIMode() != modes.back())
            modes.push_back(w.Game().UIMode());
        if (effectsEndedAt < 0.0f && w.Game().ResultChecker().IsActive() &&
            w.Game().ResultChecker().IsSuccess() && EffectsOver())
            effectsEndedAt = time;
    }
    bool RunUntilDecided(float seconds) {
        for (float t = 0.0f; t < seconds && decisions.empty(); t += w.engine.HeadlessFrameDelta())
            Step();
        return !decisions.empty();
    }
};

const std::vector<TestLevel> kLevels{
    // 0: a coin tipping over the front edge; one prize to collect.
    {{{"Coin_00", {0.0f, 0.1f, kEdge + 0.03f}}}, 1, false, 0, 0},
    // 1: the same, with a second coin in the middle of the board.
    {{{"Coin_00", {0.0f, 0.1f, kEdge + 0.03f}}, {"Coin_01", {0.0f, 0.05f, 0.6f}}}, 1, false, 0, 0},
    // 2: only the opening coin counts (never the chest), and it falls beside the machine.
    {{{"Coin_00", {3.0f, 0.5f, 0.0f}}, {"Chest", {0.0f, 0.1f, 0.6f}}}, 1, true, 0, 0},
    // 3: two chests needed; one falls beside the machine, the other stays on the board.
    {{{"Chest", {3.0f, 0.5f, 0.0f}}, {"Chest", {0.0f, 0.1f, 0.4f}}}, 2, false, 1, 0},
    // 4: a chest tipping over the edge among coins, for the payouts to be under way.
    // (index 5 below: the only counted opening prizes tip off the open sides into the gutters)
    {{{"Chest", {0.0f, 0.15f, kEdge + 0.02f}}, {"Coin_00", {0.4f, 0.1f, kEdge + 0.03f}}}, 5, false, 0, 0},
    {{{"Coin_02", {-1.02f, 0.05f, 1.2f}}, {"Duck", {1.03f, 0.12f, 1.1f}}, {"Chest", {0.0f, 0.13f, 1.0f}}},
     3,
     true,
     0,
     0},
};

}  // namespace

TEST(Decision, AReachedTargetWaitsForTheEffectsAndAQuarterSecondAndMoreOfRestThenSucceedsOnce) {
    GameWorld w(kLevels);
    w.Start(0);
    Watch watch(w);
    ASSERT_TRUE(watch.RunUntilDecided(8.0f));
    EXPECT_EQ(watch.decisions, std::vector<Result>{Result::Success});
    EXPECT_EQ(watch.modes,
              (std::vector<Mode>{Mode::Game, Mode::DecisionResult, Mode::WaitingAllCoinStopped}));
    ASSERT_GE(watch.effectsEndedAt, 0.0f);
    EXPECT_GT(watch.effectsEndedAt, 0.5f) << "the coin's flight came first";
    // The frame in which the effects are found over counts as the first of the quiet time.
    const float quiet = watch.decidedAt - watch.effectsEndedAt + w.engine.HeadlessFrameDelta();
    EXPECT_GE(quiet, 0.3f - 1e-4f);
    EXPECT_LE(quiet, 0.3f + 1.5f / 60.0f);
    EXPECT_TRUE(w.scene->ui.target->clearObject->ActiveSelf()) << "the clear mark is shown";
    EXPECT_TRUE(w.scene->ui.waitingMessage->ActiveSelf()) << "the waiting message stays until the clear";
    EXPECT_EQ(w.Game().GameResult(), Result::Success);
    EXPECT_EQ(w.Game().GameState(), CoinPushelGame::GameStateType::Result);
    EXPECT_EQ(w.Game().GetCoinModel().Coin(), 210) << "200 and the collected coin's 10";

    w.Run(1.5f);
    ASSERT_TRUE(w.scene->ui.successPanel->GetGameObject().ActiveSelf());
    w.pointer.Click(*w.scene->ui.successNextButton);
    w.pointer.Click(*w.scene->ui.successNextButton);
    w.Game().OnRequestFailNext();
    EXPECT_EQ(watch.finishRequests, 1) << "Next once per level";
    EXPECT_EQ(watch.decisions.size(), 1u);
    EXPECT_TRUE(w.log.Contains("ゲームに勝利しました。"));
}

TEST(Decision, APrizeThatKeepsMovingDelaysSuccessUntilTheForceTime) {
    GameWorld w(kLevels);
    w.Start(1);
    MovableObject* mover = w.scene->prizes.pools.coinPool->Workings()[1].Get();
    ASSERT_EQ(mover->PrizeName, "Coin_01");
    mover->GetGameObject().AddComponent<Shaker>();
    Watch watch(w);
    ASSERT_TRUE(watch.RunUntilDecided(12.0f));
    EXPECT_EQ(watch.decisions, std::vector<Result>{Result::Success});
    const float forced = watch.decidedAt - watch.effectsEndedAt + w.engine.HeadlessFrameDelta();
    EXPECT_GE(forced, 3.3f - 1e-3f);
    EXPECT_LE(forced, 3.3f + 1.5f / 60.0f);
    EXPECT_GT(glm::length(mover->GetRigidbody()->Velocity()), 0.09f) << "decided though it moves";
}

TEST(Decision, FailureIsDecidedInTheFrameItIsFound) {
    struct Case {
        const char* name;
        int level;
    };
    for (const Case& c : {Case{"the only counted opening prize is lost", 2},
                          Case{"a chest level that can no longer be won", 3},
                          Case{"every counted opening prize goes off the open sides", 5}}) {
        SCOPED_TRACE(c.name);
        GameWorld w(kLevels);
        w.Start(c.level);
        MovableObject* lost = nullptr;
        std::vector<platform::ScopedConnection> missed;
        float lostAt = -1.0f;
        Watch watch(w);
        auto note = [&](MovableObject& prize) {
            missed.emplace_back(
                prize.OnDecisionResult().Connect([&, p = &prize](MovableObject::eGetStatus st) {
                    if (st == MovableObject::eGetStatus::Failed) {
                        lost = p;
                        lostAt = watch.time + w.engine.HeadlessFrameDelta();
                    }
                }));
        };
        for (const auto& prize : w.scene->prizes.pools.coinPool->Workings())
            note(*prize);
        for (const auto& prize : w.scene->prizes.pools.prizePool->Workings())
            note(*prize);
        ASSERT_TRUE(watch.RunUntilDecided(6.0f));
        ASSERT_NE(lost, nullptr);
        EXPECT_EQ(watch.decisions, std::vector<Result>{Result::Fail});
        EXPECT_FLOAT_EQ(watch.decidedAt, lostAt) << "no waiting";
        EXPECT_EQ(watch.modes, (std::vector<Mode>{Mode::Game, Mode::DecisionResult}));
        EXPECT_TRUE(w.scene->ui.failPanel->GetGameObject().ActiveSelf());
        EXPECT_TRUE(w.log.Contains("ゲームに敗北しました。"));
    }
}

TEST(Decision, ClearLeavesNothingOfTheLevelBehind) {
    GameWorld w(kLevels);
    w.records.slots[0] = SlotData{2, ""};
    w.Start(4);
    auto& fx = w.scene->effects;
    // Until the chest is collected and its bonus coins are pending, with a coin flying.
    ASSERT_TRUE(w.RunUntil(8.0f, [&] { return fx.bonusCoinSpawner->IsSpawning(); }));
    w.Game().OverrideCoin(5000);
    w.Run(0.1f);
    w.Game().Clear();
    EXPECT_EQ(w.Game().GameState(), CoinPushelGame::GameStateType::None);
    EXPECT_EQ(w.Game().GameResult(), Result::None);
    EXPECT_EQ(w.Game().UIMode(), Mode::None);
    EXPECT_EQ(w.Game().GetCoinModel().Coin(), 0);
    EXPECT_EQ(w.Game().GetCoinVM().Coin(), 0);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(w.Slot(i), nullptr);
    EXPECT_TRUE(w.scene->prizes.pools.coinPool->Workings().empty());
    EXPECT_TRUE(w.scene->prizes.pools.prizePool->Workings().empty());
    EXPECT_FALSE(fx.getCoinEffect->IsPlaying());
    EXPECT_TRUE(fx.coinValuePopups->Workings().empty());
    EXPECT_TRUE(fx.bonusCoinSpawner->IsSpawnedAll());
    EXPECT_FALSE(w.scene->ui.target->clearObject->ActiveSelf());
    EXPECT_FALSE(w.scene->area.slotPositions->GetGameObject().ActiveSelf()) << "the tray is hidden";
    w.Run(3.0f);
    EXPECT_TRUE(w.scene->prizes.pools.coinPool->Workings().empty()) << "no bonus coin comes later";
    EXPECT_EQ(w.Game().GetCoinModel().Coin(), 0) << "no late credit";
}

// A kind that only the table handed to the scene adds: levels counting ducks are accepted, show the
// duck's model, count only the ducks and are lost by the ducks' rule. The authored table refuses them.
TEST(Decision, AKindAddedToTheTableAloneIsValidatedShownCountedAndDecided) {
    using Kind = ResultCheckers::TargetBlockType;
    const auto ducks = static_cast<Kind>(2);
    const std::vector<TestLevel> levels{
        // 0: a coin and a duck tipping over the front edge; one duck to collect.
        {{{"Coin_00", {-0.4f, 0.1f, kEdge + 0.03f}}, {"Duck", {0.3f, 0.12f, kEdge + 0.03f}}}, 1, false, 2, 0},
        // 1: two ducks needed; one falls beside the machine, the other stays on the board.
        {{{"Duck", {3.0f, 0.5f, 0.0f}},
          {"Duck", {0.0f, 0.12f, 0.4f}},
          {"Coin_00", {0.0f, 0.1f, kEdge + 0.03f}}},
         2,
         false,
         2,
         0},
    };
    try {
        GameWorld refused(levels);
        ADD_FAILURE() << "the authored kinds took a level of ducks";
    } catch (const AuthoringError& e) {
        EXPECT_NE(
            std::string(e.what()).find("has CountTargetBlockType 2, but it must be 0 (None) or 1 (Chest)"),
            std::string::npos)
            << e.what();
    }
    auto withDucks = [&] {
        std::vector<PrizeKind> rows = content::AuthoredPrizeKinds().Kinds();
        rows.push_back({content::kDuckName, ducks, PrizeKindFailure::OutOfReach,
                        [](platform::Engine& engine, platform::Transform& parent) -> platform::GameObject& {
                            return engine.CreateObject("DuckModel", &parent);
                        }});
        return PrizeKindTable(std::move(rows));
    };
    struct Case {
        int level;
        int opening;  // ducks in play at the start
        Result result;
        int collected;  // ducks counted as collected at the decision
        int lost;       // and as lost
    };
    for (const Case& c : {Case{0, 1, Result::Success, 1, 0}, Case{1, 2, Result::Fail, 0, 1}}) {
        SCOPED_TRACE(c.level);
        GameWorld w(levels, withDucks());
        w.Start(c.level);
        ASSERT_TRUE(w.Game().ResultChecker().IsActive());
        const TargetPrizeModel& shown = *w.scene->ui.targetModel;
        ASSERT_NE(shown.ModelOf(ducks), nullptr);
        EXPECT_EQ(shown.ModelOf(ducks)->Name(), "DuckModel");
        for (Kind kind : {Kind::None, Kind::Chest, ducks})
            EXPECT_EQ(shown.ModelOf(kind)->ActiveSelf(), kind == ducks) << static_cast<int>(kind);
        const auto& counts =
            dynamic_cast<const ResultCheckers::ICheckCountData&>(*w.Game().ResultChecker().CurrentCheck());
        EXPECT_EQ(counts.TargetCountOnActive(), c.opening);
        Watch watch(w);
        ASSERT_TRUE(watch.RunUntilDecided(8.0f));
        EXPECT_EQ(watch.decisions, std::vector<Result>{c.result});
        EXPECT_EQ(counts.GetCount(), c.collected);
        EXPECT_EQ(counts.MissedCount(), c.lost);
    }
}
