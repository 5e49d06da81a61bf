#pragma once
// The game component, at the centre of play. It creates and owns every model and controller of a
// running level, wires them to each other and to the scene's pools, effects and interface when it
// is first activated, builds a level from its records (opening prizes, target, saved tray and
// coins), runs the tray (buying, dragging, dropping, merging), decides the level every frame and
// hands the results back to the level loop.
//
// One level: Clear (state None) -> CreateLevel -> PlayGame (state Play, interface Game) -> the
// decision (state Result; OnDecisionResultGame once) -> Next (OnRequestStartFinishGame once) -> the
// next Clear. A reached target is decided once every effect has ended and the board has rested for
// 0.3 s (or the effects have been over for 3.3 s in all); a failure in the frame it is found.

#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "data/level/LevelData.h"
#include "data/level/LevelModels.h"
#include "data/level/PrizeKinds.h"
#include "data/user/SlotDataConverter.h"
#include "game/CoinModel.h"
#include "game/CoinVM.h"
#include "game/GameTypes.h"
#include "game/ICoinPushelGame.h"
#include "game/PrizeDragger.h"
#include "game/SlotModel.h"
#include "game/modes/PushelGameModeController.h"
#include "game/results/PushelResultChecker.h"
#include "gameui/modes/PushelGameUIController.h"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "prizes/MovableResultController.h"
#include "prizes/PrizePools.h"

class BonusCoinSpawner;
class ChestCoinBonusEffect;
class CoinShower;
class CoinSlotPositions;
class FailAnimationController;
class GameUI;
class GetCoinEffect;
class IPresentCoin;
class IPresentPushelSlotData;
class IReceiveCoin;
class IReceivePushelSlotData;
class MergeableCoinValueAnimationPool;
class MergeablePrize;
class MergeablePrizePool;
class MovableObject;
class MovablePrizePool;
class OneShotParticlePool;
class PrizeBluePrintsAccessAbstruct;
class Pushel;
class PushelTarget;
class SuccessAnimationController;
class TapCollider;
class TargetPrizeModel;

struct CoinPushelGameParts;

// One reference field of the parts record, by name.
template <class R>
struct CoinPushelGamePart {
    constexpr CoinPushelGamePart(const char* fieldName, R CoinPushelGameParts::*field)
        : name(fieldName), member(field) {}
    const char* name;
    R CoinPushelGameParts::*member;
};

// World x and z within which a coin let go at the drop line falls clear of the machine's walls; a
// release over the machine outside it drops the coin at the nearest point inside. Unbounded unless
// the scene gives it.
struct CoinDropArea {
    float minX = -std::numeric_limits<float>::infinity();
    float maxX = std::numeric_limits<float>::infinity();
    float minZ = -std::numeric_limits<float>::infinity();
    float maxZ = std::numeric_limits<float>::infinity();
};

// The game's authored parts, handed to it once by the scene before its first activation. Every
// reference is required: the first activation names each one missing and wires nothing.
struct CoinPushelGameParts {
    platform::Ref<::GameUI> gameUI;
    platform::Ref<TapCollider> tapCollider;
    platform::Ref<MergeablePrizePool> mergeablePrizePool;
    platform::Ref<MovablePrizePool> movablePrizePool;
    platform::Ref<CoinSlotPositions> coinSlotPositions;
    platform::Ref<OneShotParticlePool> dollerFlow;
    // World height of the drop line: released at or below it a coin falls into the machine.
    float coinDropLineY = 0.98f;
    // Where a release over the machine drops a coin.
    CoinDropArea coinDropArea;
    platform::Ref<BonusCoinSpawner> bonusSpawner;
    platform::Ref<CoinShower> coinShower;
    platform::Ref<ChestCoinBonusEffect> chestCoinBonusEffect;
    platform::Ref<GetCoinEffect> _getCoinEffect;
    // The source of the opening placements; a data-driven one is loaded by LoadLevelData.
    platform::Ref<PrizeBluePrintsAccessAbstruct> prizeBluePrintsAccess;
    platform::Ref<SuccessAnimationController> successAnimationController;
    platform::Ref<FailAnimationController> failAnimationController;
    platform::Ref<PushelTarget> _pushelTarget;
    platform::Ref<MergeableCoinValueAnimationPool> mergeableCoinValueAnimationPool;
    // The pusher: the opening prizes that ride on its floor are laid where it stands.
    platform::Ref<Pushel> pushel;
    // The model on the target display: told the counted kind whenever a level's target is set.
    platform::Ref<TargetPrizeModel> targetPrizeModel;
    // The kinds of prize a level can count: the tables are checked against it and the result
    // checker counts by it. Required: an empty table is missing.
    PrizeKindTable prizeKinds;

    // The fields that are not references (coinDropLineY, coinDropArea, prizeKinds): every other
    // field is in RefParts.
    static constexpr std::size_t kOtherFieldCount = 3;

    // Every reference field with its name, in field order: the one list that the check of the parts
    // and its test read (a field left out of it fails the build, see the check below the record).
    static constexpr auto RefParts() {
        using P = CoinPushelGameParts;
        return std::tuple{
            CoinPushelGamePart{"gameUI", &P::gameUI},
            CoinPushelGamePart{"tapCollider", &P::tapCollider},
            CoinPushelGamePart{"mergeablePrizePool", &P::mergeablePrizePool},
            CoinPushelGamePart{"movablePrizePool", &P::movablePrizePool},
            CoinPushelGamePart{"coinSlotPositions", &P::coinSlotPositions},
            CoinPushelGamePart{"dollerFlow", &P::dollerFlow},
            CoinPushelGamePart{"bonusSpawner", &P::bonusSpawner},
            CoinPushelGamePart{"coinShower", &P::coinShower},
            CoinPushelGamePart{"chestCoinBonusEffect", &P::chestCoinBonusEffect},
            CoinPushelGamePart{"_getCoinEffect", &P::_getCoinEffect},
            CoinPushelGamePart{"prizeBluePrintsAccess", &P::prizeBluePrintsAccess},
            CoinPushelGamePart{"successAnimationController", &P::successAnimationController},
            CoinPushelGamePart{"failAnimationController", &P::failAnimationController},
            CoinPushelGamePart{"_pushelTarget", &P::_pushelTarget},
            CoinPushelGamePart{"mergeableCoinValueAnimationPool", &P::mergeableCoinValueAnimationPool},
            CoinPushelGamePart{"pushel", &P::pushel},
            CoinPushelGamePart{"targetPrizeModel", &P::targetPrizeModel}};
    }
    // Calls `visit(name, reference)` for every reference field, in field order.
    template <class Visit>
    void ForEachRef(Visit&& visit) {
        std::apply([&](const auto&... part) { (visit(part.name, this->*part.member), ...); }, RefParts());
    }
    template <class Visit>
    void ForEachRef(Visit&& visit) const {
        std::apply([&](const auto&... part) { (visit(part.name, this->*part.member), ...); }, RefParts());
    }

    // The names of the references not set or since destroyed (and of an empty prizeKinds), in field order.
    std::vector<std::string> Missing() const;
};

namespace coin_pushel_game_detail {
// Stands for any field in a brace initialiser, to count the fields of an aggregate.
struct AnyField {
    template <class T>
    operator T() const;
};
// The number of fields of the aggregate `T`: the most initialisers its braces take.
template <class T, class... Fields>
consteval std::size_t FieldCount() {
    if constexpr (requires { T{Fields{}..., AnyField{}}; })
        return FieldCount<T, Fields..., AnyField>();
    else
        return sizeof...(Fields);
}
}  // namespace coin_pushel_game_detail

static_assert(coin_pushel_game_detail::FieldCount<CoinPushelGameParts>() ==
                  std::tuple_size_v<decltype(CoinPushelGameParts::RefParts())> +
                      CoinPushelGameParts::kOtherFieldCount,
              "every reference part of the game is listed in RefParts");

class CoinPushelGame : public platform::Component, public ICoinPushelGame {
public:
    using GameStateType = PushelGameStateType;
    using GameResultType = ICoinPushelGame::GameResultType;

    // World units around an anchor within which a press picks its prize.
    static constexpr float kPickUpRadius = 0.15f;
    // World units around an anchor within which a release targets its slot.
    static constexpr float kDropRadius = 0.35f;
    // Squared speed below which a prize is at rest: 0.09 world units per second.
    static constexpr float kRestSquaredSpeed = 0.0081f;
    // The saved tray has ten records: anchors past the tenth are not used.
    static constexpr int kMaxSlotCount = 10;
    // The pooled free lists filled when a level starts: blocks of each size class up to 1 KiB (the
    // routines' frames, tweens and handlers of a level's end are well under it).
    static constexpr std::size_t kPrewarmedPoolBytes = 1024;
    static constexpr std::size_t kPrewarmedPoolBlocks = 16;

    CoinPushelGame();
    ~CoinPushelGame() override;

    // --- Authored ---
    // The scene's parts, before the first activation (which checks them once).
    void SetParts(CoinPushelGameParts parts) { _parts = std::move(parts); }
    const CoinPushelGameParts& Parts() const { return _parts; }
    // Price of one slot coin.
    int spawnCoinCost = 10;

    // --- The level loop ---
    // Loads the level, target and game-mode tables of `dataMode` (and a data-driven placement
    // source), then checks them against each other: a fault is an AuthoringError naming the table
    // and the record, and no level of such data is ever built.
    void LoadLevelData(int dataMode) override;
    // Back to no level: empty tray, no prizes in play, no payouts pending, coins 0, state None.
    void Clear() override;
    // Builds level `levelIndex`: opening prizes, target, the saved tray and coin count.
    void CreateLevel(int levelIndex, IPresentPushelSlotData& slotData, IPresentCoin& coinData) override;
    // The interface to Game and the state to Play.
    void PlayGame() override;
    // The live tray as ten slot records.
    void ExportSlotData(IReceivePushelSlotData& receiver) override;
    void ExportCoinData(IReceiveCoin& receiver) override;
    // Sets the coin count to exactly `coin`; the counter counts toward it.
    void OverrideCoin(int coin) override;
    // Raised once per level when it is decided; the loop exports and saves inside the call.
    platform::Sink<GameResultType> OnDecisionResultGame() override { return _onDecisionResultGame; }
    // Raised once per level when the player presses Next.
    platform::Sink<> OnRequestStartFinishGame() override { return _onRequestStartFinishGame; }
    // Raised when a level's target is set, with the kind of prize it counts (None without a target).
    platform::Sink<ResultCheckers::TargetBlockType> OnChangeTargetKind() { return _onChangeTargetKind; }
    GameResultType GameResult() const override { return _gameResult; }
    void SetActiveBannerArea(bool active) override;
    // Whether the pools can spawn a saved slot's coin tier or prize (the debug menu's import check).
    bool IsKnownCoinTier(int tier) const override;
    bool IsKnownPrize(const std::string& prizeName) const override;
    GameStateType GameState() const { return _gameState; }
    ::GameUI* GetGameUI() const { return _parts.gameUI.Get(); }

    // --- The tray ---
    // A coin of `type` (its tier) into the slot, kinematic, with the slot look and its number.
    MergeablePrize& SpawnSlotCoin(int type, int slotIndex);
    // A prize of the template named `prizeName` into the slot, kinematic, with the slot look.
    MovableObject& SpawnSlotPrize(const std::string& prizeName, int slotIndex);
    // Handler of the add-coin button: a tier-0 coin into the first empty slot for spawnCoinCost.
    void OnAddCoin();
    // Handlers of the tap collider (world points on it).
    void OnBeginPrizeDrag(const platform::Vector3& point);
    void OnPrizeDrag(const platform::Vector3& point);
    void OnEndPrizeDrag(const platform::Vector3& point);
    // Handlers of the anchors: every slot prize to its anchor; every slot prize shown or hidden.
    void OnUpdateSlotPositions();
    void OnUpdateSlotEnable(bool isEnable);
    // Handlers of the result panels' Next buttons.
    void OnRequestSuccessNext() { RequestStartFinishGame(); }
    void OnRequestFailNext() { RequestStartFinishGame(); }

    // --- What the level loop, the debug menu and tests may read ---
    const CoinModel& GetCoinModel() const { return _coinModel; }
    const CoinVM& GetCoinVM() const { return _coinVM; }
    const SlotModel& GetSlotModel() const { return _slotModel; }
    PrizePools& GetPrizePools() { return _prizePools; }
    // The payout controller, a part of this component.
    MovableResultController& GetMovableResultController() { return _movableResultController; }
    // The payout sink every prize of the game is spawned with: the controller, gone with this component.
    platform::Ref<IMovableResult> GetMovableResult();
    PushelGameUIControlMode UIMode() const { return _pushelGameUIController.GetMode(); }
    const ResultCheckers::PushelResultChecker& ResultChecker() const { return _pushelResultChecker; }
    const std::optional<ResultCheckers::TargetData>& TargetData() const { return _targetData; }
    const PushelLevelModel& LevelModel() const { return _pushelLevelModel; }

protected:
    // First activation: checks the parts (std::logic_error naming every one missing), wires
    // everything, then clears itself.
    void Awake() override;
    // The per-frame step: the counter, the coin-flight aim, the decision, the game mode.
    void Update() override;
    // Drops the handlers it gave the pooled prizes, which may outlive it.
    void OnDestroy() override;

private:
    // The steps of the first activation, in this order; the wiring steps hand out the parts of this
    // component through `self`. CheckParts throws std::logic_error naming every part missing.
    void CheckParts() const;
    // Slot model, prize pools, coin display value, tap input, the interface's events.
    void WireTray(const platform::Ref<CoinPushelGame>& self);
    // Payout controller, coin-flight target.
    void WirePayout(const platform::Ref<CoinPushelGame>& self);
    // Slot anchors, the interface switched on, bonus spawner and coin shower, interface-mode
    // controller, target model.
    void WireInterface(const platform::Ref<CoinPushelGame>& self);
    // Cleared, interface mode None, result checker, game-mode controller last.
    void WireRules(const platform::Ref<CoinPushelGame>& self);

    // SlotDataConverter's view of the tray: it checks saved records before they are spawned.
    class SlotSpawnTarget : public ISlotSpawnTarget {
    public:
        explicit SlotSpawnTarget(CoinPushelGame& game) : _game(game) {}
        int SlotCount() const override;
        int MergeableTierCount() const override;
        bool HasPrizeTemplate(const std::string& prizeName) const override;
        void SpawnSlotCoin(int type, int slotIndex) override { _game.SpawnSlotCoin(type, slotIndex); }
        void SpawnSlotPrize(const std::string& prizeName, int slotIndex) override {
            _game.SpawnSlotPrize(prizeName, slotIndex);
        }

    private:
        // The game that owns this view as a member: it outlives the view by construction.
        CoinPushelGame& _game;
    };

    void SpawnFirstPrizes(int index, const std::function<void()>& onComplete);
    void OnSpawnPrize(MovableObject& prize);
    void OnCoinChanged(int value);

    void ResultDecisionUpdate(float deltaTime);
    bool IsAllEffectFinished() const;
    bool IsAllCoinsStopped() const;
    void OnDecisionResult(bool isSuccess);
    void RequestStartFinishGame();
    void AimCoinFlight();

    void SendBeginDragEvent(const MovableObject& dragged);
    void SendSlotEndDragEvent(const MovableObject& dragged);
    platform::Vector3 PositionClipping(const platform::Vector3& point) const;
    bool IsOverMachine(const platform::Vector3& clipped) const { return clipped.y <= _parts.coinDropLineY; }
    // The prize the dragger holds, when it is alive and in play; null otherwise.
    MovableObject* HeldPrize() const;
    void SetDraggingCoinToSlot(MovableObject& coin, int slotIndex, const platform::Vector3& point);
    void ReturnDraggingCoinToSlot(MovableObject& coin, const platform::Vector3& point);
    static bool CanMerge(const MovableObject* a, const MovableObject* b);
    bool MergeSlotCoin(MergeablePrize& a, MergeablePrize& b, int slotIndex);
    // Kinematic, shadowless, in the slot at its anchor, with the slot look.
    void PutInSlot(MovableObject& prize, int slotIndex);
    // The prize of slot `index` moved to its anchor.
    void PlaceAtAnchor(MovableObject& prize, int index);

    CoinPushelGameParts _parts;
    // Owned, in creation order.
    PushelGameModeModel _pushelGameModeModel;
    PushelLevelModel _pushelLevelModel;
    PushelTargetDataModel _pushelTargetDataModel;
    PrizePools _prizePools;
    PrizeDragger _prizeDragger;
    SlotModel _slotModel;
    CoinModel _coinModel;
    CoinVM _coinVM;
    ResultCheckers::PushelResultChecker _pushelResultChecker;
    PushelGameUIController _pushelGameUIController;
    PushelGameModeController _pushelGameModeController;
    MovableResultController _movableResultController;

    PushelLevelData _levelData;
    std::optional<ResultCheckers::TargetData> _targetData;
    std::optional<PushelGameModeData> _gameModeData;
    GameStateType _gameState = GameStateType::None;
    GameResultType _gameResult = GameResultType::None;
    float _uiPositionUpdateTimer = 0.0f;
    float _uiPositionUpdateInterval = 0.3f;
    float _decisionResultTimer = 0.0f;
    float _forceDecisionResultTimer = 0.0f;
    float _decisionResultTimeMax = 0.3f;
    float _forceDecisionResultTimeMax = 3.3f;
    bool _decisionResult = false;
    bool _isStartFinishGame = false;
    platform::Event<GameResultType> _onDecisionResultGame;
    platform::Event<> _onRequestStartFinishGame;
    platform::Event<ResultCheckers::TargetBlockType> _onChangeTargetKind;
    SlotSpawnTarget _slotSpawnTarget{*this};
    std::vector<platform::ScopedConnection> _connections;
    // The decision handler of each pooled prize's current life, one slot per prize copy (a spawn
    // drops the prize's earlier handlers, so its slot is taken over; a destroyed copy's is reused).
    struct PrizeConnection {
        platform::Ref<MovableObject> prize;
        platform::ScopedConnection connection;
    };
    std::vector<PrizeConnection> _prizeConnections;
    // Room for the copies of a full board (about 1000 working coins and prizes), made at set-up so
    // that a spawn allocates nothing.
    static constexpr std::size_t kPrizeConnectionsReserve = 1024;
};
