/*
 * Ties the level tables, prize pools, coin count, payout, result check and UI into one running
 * game. Awake checks the scene parts, wires them in four steps and ends in a cleared state. After
 * that a level takes LoadLevelData for its tables, CreateLevel to place prizes, slots, coins and
 * target, and PlayGame to open the controls. Prizes leaving the pools are hooked to the result
 * checker as they spawn, and coin changes travel from the coin model through _coinVM to the UI.
 * Clear empties the game between levels, and the Export methods hand slots and coins to the
 * caller's receivers.
 */
#include "game/CoinPushelGame.h"

#include <stdexcept>
#include <string>

#include "data/level/PrizeBluePrintsAccess.h"
#include "data/user/UserData.h"
#include "data/user/UserSlotModel.h"
#include "game/CoinSlotPositions.h"
#include "game/TapCollider.h"
#include "game/pushel/Pushel.h"
#include "gameui/GameUI.h"
#include "gameui/PushelTarget.h"
#include "gameui/TargetPrizeModel.h"
#include "gameui/effects/GetCoinEffect.h"
#include "gameui/effects/MergeableCoinValueAnimationPool.h"
#include "platform/core/Log.h"
#include "platform/core/PooledAllocator.h"
#include "platform/core/Text.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "prizes/BonusCoinSpawner.h"
#include "prizes/CoinShower.h"
#include "prizes/MergeablePrize.h"
#include "prizes/MergeablePrizePool.h"
#include "prizes/MovableChest.h"
#include "prizes/MovablePrizePool.h"

using platform::Vector3;

namespace {
// Copies of the dropped coins' tier kept waiting in the coin pool when a level starts: a chest's
// bonus coins, so that the spawners make none while they drop.
constexpr int kPrewarmedDropCoins = MovableChest::kBonusCoins;
}  // namespace

CoinPushelGame::CoinPushelGame() = default;
CoinPushelGame::~CoinPushelGame() = default;

// Collects the name of each dead reference in ForEachRef's order. The kinds table is held by value
// and has no liveness to ask for, so being empty counts as missing.
std::vector<std::string> CoinPushelGameParts::Missing() const {
    std::vector<std::string> missing;
    ForEachRef([&missing](const char* name, const auto& part) {
        if (!part.Alive())
            missing.emplace_back(name);
    });
    if (prizeKinds.Empty())
        missing.emplace_back("prizeKinds");
    return missing;
}

// The order matters: WireTray sets up the pools that WireInterface hands on, and WireRules comes
// last because its Clear reaches into what the earlier steps have set up.
void CoinPushelGame::Awake() {
    CheckParts();
    // The models and controllers are parts of this component: they are handed out through it.
    const platform::Ref<CoinPushelGame> self = platform::MakeRef(this);
    WireTray(self);
    WirePayout(self);
    WireInterface(self);
    WireRules(self);
}

// Throws before the first connection is made, so a failed Awake leaves nothing half wired. All
// missing names go into one message, separated by commas, so that a scene lacking three parts
// shows it in one run.
void CoinPushelGame::CheckParts() const {
    const std::vector<std::string> missing = _parts.Missing();
    if (missing.empty())
        return;
    std::string names;
    for (const std::string& name : missing)
        names += (names.empty() ? "" : ", ") + name;
    throw std::logic_error("CoinPushelGame: the scene gives no " + names + "; nothing is wired");
}

void CoinPushelGame::WireTray(const platform::Ref<CoinPushelGame>& self) {
    int slotCount = _parts.coinSlotPositions->Length();
    if (slotCount > kMaxSlotCount) {
        platform::Log::Error("CoinPushelGame: the tray has " + std::to_string(slotCount) +
                             " anchors; only the first " + std::to_string(kMaxSlotCount) + " are used");
        // Extra anchors are logged and cut off instead of stopping the game: the slot model is
        // sized to the smaller number and has no slot for the rest.
        slotCount = kMaxSlotCount;
    }
    _slotModel.Initialize(slotCount);

    _prizePools.Init(*_parts.movablePrizePool, *_parts.mergeablePrizePool);
    // Room taken in advance, so OnSpawnPrize can append this many entries before the vector has to
    // reallocate during play.
    _prizeConnections.reserve(kPrizeConnectionsReserve);
    // Connected before anything spawns, since a prize that left the pools earlier would have no
    // handler for its result.
    _connections.emplace_back(
        _prizePools.OnSpawnPrize().Connect([this](MovableObject& prize) { OnSpawnPrize(prize); }));

    _coinVM.CoinModel = platform::MakePartRef(self, _coinModel);
    _connections.emplace_back(_coinVM.OnCoinChanged().Connect([this](int value) { OnCoinChanged(value); }));
    _coinVM.Reset();

    _connections.emplace_back(
        _parts.tapCollider->OnBeginDrag().Connect([this](const Vector3& p) { OnBeginPrizeDrag(p); }));
    _connections.emplace_back(
        _parts.tapCollider->OnDrag().Connect([this](const Vector3& p) { OnPrizeDrag(p); }));
    _connections.emplace_back(
        _parts.tapCollider->OnDrop().Connect([this](const Vector3& p) { OnEndPrizeDrag(p); }));

    _connections.emplace_back(_parts.gameUI->OnAddCoin().Connect([this] { OnAddCoin(); }));
    _connections.emplace_back(_parts.gameUI->OnSuccessNext().Connect([this] { OnRequestSuccessNext(); }));
    _connections.emplace_back(_parts.gameUI->OnFailNext().Connect([this] { OnRequestFailNext(); }));
}

void CoinPushelGame::WirePayout(const platform::Ref<CoinPushelGame>& self) {
    MoveResultControllerEnv resultEnv;
    // The payout sees the coin model only as IAddCoin: it can add to the count but has no way to
    // set or reset it.
    resultEnv.CoinModel = platform::MakePartRef<IAddCoin>(self, _coinModel);
    resultEnv.DollerFlowParticleSystem = _parts.dollerFlow;
    resultEnv.ChestCoinBonusEffect = _parts.chestCoinBonusEffect;
    resultEnv.BonusCoinSpawner = _parts.bonusSpawner;
    resultEnv.GetCoinEffect = _parts._getCoinEffect;
    resultEnv.GameUI = _parts.gameUI;
    resultEnv.CoroutineRunner = self;
    resultEnv.MergeableCoinValueAnimationPool = _parts.mergeableCoinValueAnimationPool;
    _movableResultController.Init(resultEnv);

    AimCoinFlight();
}

void CoinPushelGame::WireInterface(const platform::Ref<CoinPushelGame>& self) {
    _connections.emplace_back(
        _parts.coinSlotPositions->OnUpdateTransform().Connect([this] { OnUpdateSlotPositions(); }));
    _connections.emplace_back(
        _parts.coinSlotPositions->OnUpdateEnable().Connect([this](bool on) { OnUpdateSlotEnable(on); }));

    _parts.gameUI->GetGameObject().SetActive(true);

    // Both spawners get the same pools and payout that SpawnFirstPrizes uses, so their prizes also
    // pass through OnSpawnPrize and are paid by the same controller.
    const platform::Ref<PrizePools> pools = platform::MakePartRef(self, _prizePools);
    const platform::Ref<IMovableResult> payout = GetMovableResult();
    _parts.bonusSpawner->Init(pools, payout);
    // No condition here, unlike the shower below, which may spawn only while the game lives and
    // the bonus button is held.
    _parts.bonusSpawner->SetCanSpawnBonusCoin([] { return true; });
    _parts.coinShower->Init(pools, payout);
    // The shower is not a part of this component: its permission holds the game by handle.
    _parts.coinShower->SetCanSpawnBonusCoin(
        [self] { return self && self->_parts.gameUI->IsBonusCoinButtonPressing(); });

    PushelGameUIControllerEnv uiEnv;
    uiEnv.GameUI = _parts.gameUI;
    uiEnv.CoinModel = platform::MakePartRef(self, _coinModel);
    uiEnv.PushelTarget = _parts._pushelTarget;
    uiEnv.TapCollider = _parts.tapCollider;
    uiEnv.PrizeDragger = platform::MakePartRef(self, _prizeDragger);
    uiEnv.CoinSlotPositions = _parts.coinSlotPositions;
    // Read at each call instead of copied, so a change of spawnCoinCost takes effect without
    // another Init.
    uiEnv.SpawnCoinCost = [this] { return spawnCoinCost; };
    _pushelGameUIController.Init(uiEnv);

    // Followed from here on, because CreateLevel raises this event with the kind of each new
    // level.
    _parts.targetPrizeModel->Follow(OnChangeTargetKind());
}

void CoinPushelGame::WireRules(const platform::Ref<CoinPushelGame>& self) {
    // Clear also reaches the result checker and the mode controller, which get their Init only
    // below. Their Clear must therefore work on an object that has not been initialised.
    Clear();
    _pushelGameUIController.SetMode(PushelGameUIControlMode::None);
    _pushelResultChecker.Init(ResultCheckers::PushelCheckEnv{
        platform::MakePartRef(self, _coinModel), platform::MakePartRef(self, _prizePools),
        platform::MakePartRef<const PrizeKindTable>(self, _parts.prizeKinds)});

    PushelGameModeEnv modeEnv;
    modeEnv.MovableResultController = platform::MakePartRef(self, _movableResultController);
    modeEnv.ResultChecker = platform::MakePartRef(self, _pushelResultChecker);
    _pushelGameModeController.Init(modeEnv);
}

platform::Ref<IMovableResult> CoinPushelGame::GetMovableResult() {
    return platform::MakePartRef<IMovableResult>(platform::MakeRef(this), _movableResultController);
}

// Loads the three tables, then the placement lists, and only then checks them against each other,
// since level records point into the other tables by index. The check comes after the loading, so
// when it throws, the new tables are already in place. A read error from LoadData passes through
// without the mode being added to its text.
void CoinPushelGame::LoadLevelData(int dataMode) {
    _pushelLevelModel.LoadData(dataMode);
    _pushelTargetDataModel.LoadData(dataMode);
    _pushelGameModeModel.LoadData(dataMode);
    PrizeBluePrintsAccessAbstruct* placements = _parts.prizeBluePrintsAccess.Get();
    PlacementLists lists;
    // Only this kind of access loads by mode and has a resource path to name in errors. Any other
    // one is used with the lists it already holds.
    if (auto* data = dynamic_cast<PrizeDataBluePrintsAccess*>(placements)) {
        data->Init(dataMode);
        lists.name = TableResourcePath(PrizeBluePrintsModel::LevelDataPathTemplate, dataMode);
    }
    if (placements != nullptr) {
        lists.count = placements->GetBluePrintCount();
        // Holds a raw pointer, which is enough for the check below; lists is local and must not be
        // kept beyond this call.
        lists.hasList = [placements](int index) { return placements->GetBluePrint(index) != nullptr; };
    }
    try {
        ValidateLevelTables(_pushelLevelModel, _pushelTargetDataModel, _pushelGameModeModel, lists,
                            _parts.prizeKinds);
    } catch (const AuthoringError& error) {
        throw AuthoringError("the level data of mode " + std::to_string(dataMode) +
                             " does not hold together: " + error.what());
    }
}

// Returns play state to its start but keeps the loaded tables and the records of the last level,
// so CreateLevel can follow without another LoadLevelData.
void CoinPushelGame::Clear() {
    _slotModel.Clear();
    _decisionResultTimer = 0.0f;
    _forceDecisionResultTimer = 0.0f;
    _movableResultController.Clear();
    _prizePools.Clear();
    _pushelResultChecker.Clear();
    _decisionResult = false;
    _parts._pushelTarget->Clear();
    _pushelGameUIController.Clear();
    _parts.gameUI->Clear();
    _coinModel.ResetCoin();
    _coinVM.Reset();
    _isStartFinishGame = false;
    _gameState = GameStateType::None;
    _gameResult = GameResultType::None;
    _pushelGameModeController.Clear();
    _parts._pushelTarget->clearObject->SetActive(false);
    _parts.bonusSpawner->Clear();
    _parts.mergeableCoinValueAnimationPool->Clear();
}

// The level record is three indices, into the placement lists, the target table and the mode
// table; slots and coins come from the caller. Nothing here empties the pools or the slots, so
// Clear has to run first once a level has been played.
void CoinPushelGame::CreateLevel(int levelIndex, IPresentPushelSlotData& slotData, IPresentCoin& coinData) {
    _levelData = _pushelLevelModel.Require(levelIndex);
    SpawnFirstPrizes(_levelData.positionDataIndex, nullptr);
    _targetData = _pushelTargetDataModel.Get(_levelData.targetDataIndex);
    // An index without a target record is no error here: the UI shows a count of 0 and the kind
    // becomes None.
    _parts._pushelTarget->SetCount(_targetData ? _targetData->Count : 0);
    _onChangeTargetKind.Raise(_targetData ? _targetData->CountTargetBlockType
                                          : ResultCheckers::TargetBlockType::None);
    SlotDataConverter::ImportToGame(slotData.GetSlotDataList(), _slotSpawnTarget);
    _coinModel.SetCoin(coinData.GetCoin());
    _coinVM.Reset();
    // The target is all the checker reads; the mode record is the previous level's until the next step.
    _pushelResultChecker.UpdateTarget(_targetData, _gameModeData);
    _gameModeData = _pushelGameModeModel.Get(_levelData.gameModeDataIndex);
    // Comes last because it needs both records of the new level, and the mode record has only just
    // been read.
    _pushelGameModeController.SwitchMode(ControlModeData{_targetData, _gameModeData});
}

void CoinPushelGame::SpawnFirstPrizes(int index, const std::function<void()>& onComplete) {
    IPresentPositionBluePrintList* list =
        _parts.prizeBluePrintsAccess ? _parts.prizeBluePrintsAccess->GetBluePrint(index) : nullptr;
    if (list == nullptr) {
        platform::Log::Error("CoinPushelGame: no placement list " + std::to_string(index));
    } else {
        const Vector3 origin = GetTransform().Position();
        // The pusher has not stopped for the level: what rides on it goes where it stands.
        const Vector3 carried = _parts.pushel ? _parts.pushel->FloorDisplacement() : Vector3(0.0f);
        const Vector3 carriedVelocity = _parts.pushel ? _parts.pushel->FloorVelocity() : Vector3(0.0f);
        const platform::Ref<IMovableResult> payout = GetMovableResult();
        for (int i = 0; i < list->Count(); ++i) {
            IPrizeBluePrint& placement = list->Item(i);
            const std::string id = placement.GetMovableId();
            MovableObject* prize = nullptr;
            // The coin pool is asked first, so an id known to both pools becomes a coin.
            const int tier = _parts.mergeablePrizePool->IndexOfPrize(id);
            if (tier >= 0) {
                auto& coin = _parts.mergeablePrizePool->Spawn(tier, payout);
                coin.HideNumber();
                prize = &coin;
            } else if (_parts.movablePrizePool->IndexOfPrize(id) >= 0) {
                prize = &_parts.movablePrizePool->Spawn(id, payout);
            } else {
                // Logged and skipped: the level plays without it. The id is authored text, shown
                // escaped so that no byte of it reaches the terminal as a control.
                platform::Log::Error(_parts.prizeBluePrintsAccess->SourceName() + ": list " +
                                     std::to_string(index) + ", placement " + std::to_string(i) +
                                     " names no prize template: \"" + platform::EscapedForLog(id) +
                                     "\"; it is skipped");
                continue;
            }
            // The pose is set before physics and colliders are switched on, so the prize enters
            // the simulation at its place and not where the pool left it.
            platform::Transform& t = prize->GetTransform();
            t.SetLocalScale(placement.GetLocalScale());
            // Only this component's position is added, not its rotation or scale. With the origin
            // at (1, 0, 0), a placement at (0, 2, 0) lands at (1, 2, 0); on a pusher displaced by
            // (0, 0, 0.5) it lands at (1, 2, 0.5).
            t.SetPosition(origin + placement.GetLocalPosition() +
                          (placement.GetOnPushel() ? carried : Vector3(0.0f)));
            t.SetRotation(placement.GetLocalRotation());
            prize->SetActivePhysics(true);
            if (placement.GetOnPushel())
                if (platform::Rigidbody* body = prize->GetRigidbody())
                    body->SetVelocity(carriedVelocity);
            prize->SetActiveColliders(true);
            if (tier >= 0)
                prize->SetActiveShadows(true);
        }
    }
    // Runs before this method returns, and also when the list was missing or placements were
    // skipped, so it does not tell that anything was placed.
    if (onComplete)
        onComplete();
}

void CoinPushelGame::OnSpawnPrize(MovableObject& prize) {
    // The pool drops a prize's listeners at every spawn: one handler per life, kept in the prize's slot.
    PrizeConnection* slot = nullptr;
    // Looks for this prize's own entry and remembers the first entry whose prize is gone as a
    // fallback. The search goes on past a dead entry: with entries gone, other, this, slot first
    // points at the first and ends at the third. Stopping early would give one prize two entries.
    // Reusing dead entries keeps the list from growing with every spawn.
    for (PrizeConnection& entry : _prizeConnections) {
        if (entry.prize.Alive() && entry.prize.Is(&prize)) {
            slot = &entry;
            break;
        }
        if (slot == nullptr && !entry.prize.Alive())
            slot = &entry;
    }
    if (slot == nullptr)
        slot = &_prizeConnections.emplace_back();
    slot->prize = platform::MakeRef(&prize);
    // The handler sits on the prize's own event, so the captured reference is used only while that
    // prize is raising it. The status is dropped; the checker is given the prize itself.
    slot->connection = prize.OnDecisionResult().Connect(
        [this, &prize](MovableObject::eGetStatus) { _pushelResultChecker.OnDecisionPrizeResult(prize); });
}

// Drops only the entries for single prizes; _connections stays until the member itself is
// destroyed.
void CoinPushelGame::OnDestroy() {
    _prizeConnections.clear();
}

void CoinPushelGame::OnCoinChanged(int value) {
    _parts.gameUI->SetCoin(value);
}

void CoinPushelGame::PlayGame() {
    _pushelGameUIController.SetMode(PushelGameUIControlMode::Game);
    _gameState = GameStateType::Play;
    // The level is set up: the pooled free lists are filled for what its play and its end make
    // (the result routines, tweens and handlers), so that those allocate nothing when they come.
    platform::PrewarmPooled(kPrewarmedPoolBytes, kPrewarmedPoolBlocks);
    // Done after CreateLevel has spawned its prizes, which come from the same pool and could
    // otherwise use up the waiting copies.
    _parts.mergeablePrizePool->Prewarm(CoinDropSpawner::kCoinTier, kPrewarmedDropCoins);
}

// The slot model tells what lies in each slot and the coin pool turns coin names into tiers. The
// receiver gets a view of a local array, so it must copy what it wants to keep.
void CoinPushelGame::ExportSlotData(IReceivePushelSlotData& receiver) {
    const SlotDataConverter::SlotArray slots =
        SlotDataConverter::ExportFromGame(_slotModel, *_parts.mergeablePrizePool);
    receiver.Update(std::span<const SlotData>(slots.data(), slots.size()));
}

void CoinPushelGame::ExportCoinData(IReceiveCoin& receiver) {
    receiver.UpdateCoin(_coinModel.Coin());
}

// Replaces the count instead of adding to it, and is announced like any other change, so the
// display follows.
void CoinPushelGame::OverrideCoin(int coin) {
    _coinModel.SetCoin(coin);
}

void CoinPushelGame::SetActiveBannerArea(bool active) {
    _parts.gameUI->SetActiveBannerArea(active);
}

// Tiers are pool indices: with 7 pools, 0 to 6 are known, while 7 and -1 are not.
bool CoinPushelGame::IsKnownCoinTier(int tier) const {
    return tier >= 0 && tier < _parts.mergeablePrizePool->PoolCount();
}

// Asks the movable pool alone, so a name that only the coin pool has gives false.
bool CoinPushelGame::IsKnownPrize(const std::string& prizeName) const {
    return _parts.movablePrizePool->IndexOfPrize(prizeName) >= 0;
}

// This adapter gives the slot import the limits of the running game: the slot count already cut to
// kMaxSlotCount, and the tiers and prize names the pools can really make.
int CoinPushelGame::SlotSpawnTarget::SlotCount() const {
    return _game._slotModel.SlotCount();
}

int CoinPushelGame::SlotSpawnTarget::MergeableTierCount() const {
    return _game._parts.mergeablePrizePool->PoolCount();
}

bool CoinPushelGame::SlotSpawnTarget::HasPrizeTemplate(const std::string& prizeName) const {
    return _game.IsKnownPrize(prizeName);
}
