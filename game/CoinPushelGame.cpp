#include "game/CoinPushelGame.h"

#include <array>
#include <string>

#include "data/level/PrizeBluePrintsAccess.h"
#include "data/user/UserData.h"
#include "data/user/UserSlotModel.h"
#include "game/CoinSlotPositions.h"
#include "game/TapCollider.h"
#include "gameui/GameUI.h"
#include "gameui/PushelTarget.h"
#include "gameui/effects/GetCoinEffect.h"
#include "gameui/effects/MergeableCoinValueAnimationPool.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "prizes/BonusCoinSpawner.h"
#include "prizes/CoinShower.h"
#include "prizes/MergeablePrize.h"
#include "prizes/MergeablePrizePool.h"
#include "prizes/MovablePrizePool.h"

using platform::Vector3;

CoinPushelGame::CoinPushelGame() = default;
CoinPushelGame::~CoinPushelGame() = default;

void CoinPushelGame::Awake() {
    // The models and controllers are parts of this component: they are handed out through it.
    const platform::Ref<CoinPushelGame> self = platform::MakeRef(this);
    int slotCount = coinSlotPositions->Length();
    if (slotCount > kMaxSlotCount) {
        platform::Log::Error("CoinPushelGame: the tray has " + std::to_string(slotCount) +
                             " anchors; only the first " + std::to_string(kMaxSlotCount) + " are used");
        slotCount = kMaxSlotCount;
    }
    _slotModel.Initialize(slotCount);

    _prizePools.Init(*movablePrizePool, *mergeablePrizePool);
    _connections.emplace_back(
        _prizePools.OnSpawnPrize().Connect([this](MovableObject& prize) { OnSpawnPrize(prize); }));

    _coinVM.CoinModel = platform::MakePartRef(self, _coinModel);
    _connections.emplace_back(_coinVM.OnCoinChanged().Connect([this](int value) { OnCoinChanged(value); }));
    _coinVM.Reset();

    _connections.emplace_back(
        tapCollider->OnBeginDrag().Connect([this](const Vector3& p) { OnBeginPrizeDrag(p); }));
    _connections.emplace_back(tapCollider->OnDrag().Connect([this](const Vector3& p) { OnPrizeDrag(p); }));
    _connections.emplace_back(tapCollider->OnDrop().Connect([this](const Vector3& p) { OnEndPrizeDrag(p); }));

    _connections.emplace_back(gameUI->OnAddCoin().Connect([this] { OnAddCoin(); }));
    _connections.emplace_back(gameUI->OnSuccessNext().Connect([this] { OnRequestSuccessNext(); }));
    _connections.emplace_back(gameUI->OnFailNext().Connect([this] { OnRequestFailNext(); }));

    MoveResultControllerEnv resultEnv;
    resultEnv.CoinModel = platform::MakePartRef<IAddCoin>(self, _coinModel);
    resultEnv.DollerFlowParticleSystem = dollerFlow;
    resultEnv.ChestCoinBonusEffect = chestCoinBonusEffect;
    resultEnv.BonusCoinSpawner = bonusSpawner;
    resultEnv.GetCoinEffect = _getCoinEffect;
    resultEnv.GameUI = gameUI;
    resultEnv.CoroutineRunner = self;
    resultEnv.MergeableCoinValueAnimationPool = mergeableCoinValueAnimationPool;
    _movableResultController.Init(resultEnv);

    AimCoinFlight();

    _connections.emplace_back(
        coinSlotPositions->OnUpdateTransform().Connect([this] { OnUpdateSlotPositions(); }));
    _connections.emplace_back(
        coinSlotPositions->OnUpdateEnable().Connect([this](bool on) { OnUpdateSlotEnable(on); }));

    gameUI->GetGameObject().SetActive(true);

    bonusSpawner->Init(_prizePools, _movableResultController);
    bonusSpawner->SetCanSpawnBonusCoin([] { return true; });
    coinShower->Init(_prizePools, _movableResultController);
    coinShower->SetCanSpawnBonusCoin([this] { return gameUI->IsBonusCoinButtonPressing(); });

    PushelGameUIControllerEnv uiEnv;
    uiEnv.GameUI = gameUI;
    uiEnv.CoinModel = platform::MakePartRef(self, _coinModel);
    uiEnv.PushelTarget = _pushelTarget;
    uiEnv.TapCollider = tapCollider;
    uiEnv.PrizeDragger = platform::MakePartRef(self, _prizeDragger);
    uiEnv.CoinSlotPositions = coinSlotPositions;
    uiEnv.SpawnCoinCost = [this] { return spawnCoinCost; };
    _pushelGameUIController.Init(uiEnv);

    const ResultCheckers::PushelCheckEnv checkEnv{platform::MakePartRef(self, _coinModel),
                                                  platform::MakePartRef(self, _prizePools)};

    Clear();
    _pushelGameUIController.SetMode(PushelGameUIControlMode::None);
    _pushelResultChecker.Init(checkEnv);

    PushelGameModeEnv modeEnv;
    modeEnv.MovableResultController = platform::MakePartRef(self, _movableResultController);
    modeEnv.ResultChecker = platform::MakePartRef(self, _pushelResultChecker);
    _pushelGameModeController.Init(modeEnv);
}

void CoinPushelGame::LoadLevelData(int dataMode) {
    _pushelLevelModel.LoadData(dataMode);
    _pushelTargetDataModel.LoadData(dataMode);
    _pushelGameModeModel.LoadData(dataMode);
    PrizeBluePrintsAccessAbstruct* placements = prizeBluePrintsAccess.Get();
    PlacementLists lists;
    if (auto* data = dynamic_cast<PrizeDataBluePrintsAccess*>(placements)) {
        data->Init(dataMode);
        lists.name = TableResourcePath(PrizeBluePrintsModel::LevelDataPathTemplate, dataMode);
    }
    if (placements != nullptr) {
        lists.count = placements->GetBluePrintCount();
        lists.hasList = [placements](int index) { return placements->GetBluePrint(index) != nullptr; };
    }
    try {
        ValidateLevelTables(_pushelLevelModel, _pushelTargetDataModel, _pushelGameModeModel, lists);
    } catch (const AuthoringError& error) {
        throw AuthoringError("the level data of mode " + std::to_string(dataMode) +
                             " does not hold together: " + error.what());
    }
}

void CoinPushelGame::Clear() {
    _slotModel.Clear();
    _decisionResultTimer = 0.0f;
    _forceDecisionResultTimer = 0.0f;
    _movableResultController.Clear();
    _prizePools.Clear();
    _pushelResultChecker.Clear();
    _decisionResult = false;
    _pushelTarget->Clear();
    _pushelGameUIController.Clear();
    gameUI->Clear();
    _coinModel.ResetCoin();
    _coinVM.Reset();
    _isStartFinishGame = false;
    _gameState = GameStateType::None;
    _gameResult = GameResultType::None;
    _pushelGameModeController.Clear();
    _pushelTarget->clearObject->SetActive(false);
    bonusSpawner->Clear();
    mergeableCoinValueAnimationPool->Clear();
}

void CoinPushelGame::CreateLevel(int levelIndex, IPresentPushelSlotData& slotData, IPresentCoin& coinData) {
    _levelData = _pushelLevelModel.Require(levelIndex);
    SpawnFirstPrizes(_levelData.positionDataIndex, nullptr);
    _targetData = _pushelTargetDataModel.Get(_levelData.targetDataIndex);
    _pushelTarget->SetCount(_targetData ? _targetData->Count : 0);
    SlotDataConverter::ImportToGame(slotData.GetSlotDataList(), _slotSpawnTarget);
    _coinModel.SetCoin(coinData.GetCoin());
    _coinVM.Reset();
    // The target is all the checker reads; the mode record is the previous level's until the next step.
    _pushelResultChecker.UpdateTarget(_targetData, _gameModeData);
    _gameModeData = _pushelGameModeModel.Get(_levelData.gameModeDataIndex);
    _pushelGameModeController.SwitchMode(ControlModeData{_targetData, _gameModeData});
}

void CoinPushelGame::SpawnFirstPrizes(int index, const std::function<void()>& onComplete) {
    IPresentPositionBluePrintList* list =
        prizeBluePrintsAccess ? prizeBluePrintsAccess->GetBluePrint(index) : nullptr;
    if (list == nullptr) {
        platform::Log::Error("CoinPushelGame: no placement list " + std::to_string(index));
    } else {
        const Vector3 origin = GetTransform().Position();
        for (int i = 0; i < list->Count(); ++i) {
            IPrizeBluePrint& placement = list->Item(i);
            const std::string id = placement.GetMovableId();
            MovableObject* prize = nullptr;
            const int tier = mergeablePrizePool->IndexOfPrize(id);
            if (tier >= 0) {
                auto& coin = mergeablePrizePool->Spawn(tier, &_movableResultController);
                coin.HideNumber();
                prize = &coin;
            } else if (movablePrizePool->IndexOfPrize(id) >= 0) {
                prize = &movablePrizePool->Spawn(id, &_movableResultController);
            } else {
                platform::Log::Error("CoinPushelGame: placement " + std::to_string(i) + " of list " +
                                     std::to_string(index) + " names no prize template: \"" + id + "\"");
                continue;
            }
            platform::Transform& t = prize->GetTransform();
            t.SetLocalScale(placement.GetLocalScale());
            t.SetPosition(origin + placement.GetLocalPosition());
            t.SetRotation(placement.GetLocalRotation());
            prize->SetActivePhysics(true);
            prize->SetActiveColliders(true);
            if (tier >= 0)
                prize->SetActiveShadows(true);
        }
    }
    if (onComplete)
        onComplete();
}

void CoinPushelGame::OnSpawnPrize(MovableObject& prize) {
    // The pool drops a prize's listeners at every spawn: one handler per life.
    prize.OnDecisionResult().Connect(
        [this, &prize](MovableObject::eGetStatus) { _pushelResultChecker.OnDecisionPrizeResult(prize); });
}

void CoinPushelGame::OnCoinChanged(int value) {
    gameUI->SetCoin(value);
}

void CoinPushelGame::PlayGame() {
    _pushelGameUIController.SetMode(PushelGameUIControlMode::Game);
    _gameState = GameStateType::Play;
}

void CoinPushelGame::ExportSlotData(IReceivePushelSlotData& receiver) {
    const SlotDataConverter::SlotArray slots =
        SlotDataConverter::ExportFromGame(_slotModel, *mergeablePrizePool);
    receiver.Update(std::span<const SlotData>(slots.data(), slots.size()));
}

void CoinPushelGame::ExportCoinData(IReceiveCoin& receiver) {
    receiver.UpdateCoin(_coinModel.Coin());
}

void CoinPushelGame::OverrideCoin(int coin) {
    _coinModel.SetCoin(coin);
}

void CoinPushelGame::SetActiveBannerArea(bool active) {
    gameUI->SetActiveBannerArea(active);
}

bool CoinPushelGame::IsKnownCoinTier(int tier) const {
    return tier >= 0 && tier < mergeablePrizePool->PoolCount();
}

bool CoinPushelGame::IsKnownPrize(const std::string& prizeName) const {
    return movablePrizePool->IndexOfPrize(prizeName) >= 0;
}

int CoinPushelGame::SlotSpawnTarget::SlotCount() const {
    return _game._slotModel.SlotCount();
}

int CoinPushelGame::SlotSpawnTarget::MergeableTierCount() const {
    return _game.mergeablePrizePool->PoolCount();
}

bool CoinPushelGame::SlotSpawnTarget::HasPrizeTemplate(const std::string& prizeName) const {
    return _game.IsKnownPrize(prizeName);
}
