#include "game/CoinPushelGameController.h"

#include <cstdint>
#include <stdexcept>

#include "app/core/AnalyticsHelper.h"
#include "data/storage/LocalSaveData.h"
#include "data/user/UserDataModel.h"
#include "platform/scene/Engine.h"

CoinPushelGameController::CoinPushelGameController()
    : _userSlotModel(platform::Engine::Get().GetOrAddService<LocalSaveData>()) {}

ICoinPushelGame& CoinPushelGameController::Game() {
    ICoinPushelGame* game = _coinPushelGame.Get();
    if (game == nullptr)
        throw std::logic_error("CoinPushelGameController: the scene gives no CoinPushelGame");
    return *game;
}

void CoinPushelGameController::Init(int dataMode, UserDataModel& userDataModel) {
    ICoinPushelGame& game = Game();
    _userDataModel = &userDataModel;
    _userSlotModel.LoadOrDefault();
    game.LoadLevelData(dataMode);
    _onDecision = game.OnDecisionResultGame().Connect([this](GameResultType r) { OnResultGame(r); });
    _onRequestFinish = game.OnRequestStartFinishGame().Connect([this] { OnRequestStartFinishGame(); });
}

UserDataModel& CoinPushelGameController::User() {
    if (_userDataModel == nullptr)
        throw std::logic_error("CoinPushelGameController: a level was asked for before Init");
    return *_userDataModel;
}

void CoinPushelGameController::StartGameLoop() {
    UserDataModel& user = User();
    _activeLoop = true;
    _levelIndex = user.GetLevelIndex();
    _StartGame();
}

void CoinPushelGameController::StartGame(int levelIndex) {
    User();
    _levelIndex = levelIndex;
    _activeLoop = false;
    _StartGame();
}

void CoinPushelGameController::Clear() {
    Game().Clear();
}

void CoinPushelGameController::_StartGame() {
    ICoinPushelGame& game = Game();
    game.Clear();
    game.CreateLevel(_levelIndex, _userSlotModel, *_userDataModel);
    if (_activeLoop)
        AnalyticsHelper::NotifyLevelStartedRelease(std::int64_t{_levelIndex} + 1);
    game.PlayGame();
}

void CoinPushelGameController::OnResultGame(GameResultType result) {
    ICoinPushelGame& game = Game();
    game.ExportSlotData(_userSlotModel);
    game.ExportCoinData(*_userDataModel);
    if (_activeLoop) {
        if (result == GameResultType::Success) {
            _userDataModel->SetLevelIndex(UserDataModel::NextLevelIndex(_levelIndex));
            AnalyticsHelper::NotifyLevelCompletedRelease(std::int64_t{_levelIndex} + 1);
        } else {
            AnalyticsHelper::NotifyLevelFailedRelease(std::int64_t{_levelIndex} + 1);
        }
    }
    _userSlotModel.Save();
    _userDataModel->Save();
}

void CoinPushelGameController::OnRequestStartFinishGame() {
    ICoinPushelGame& game = Game();
    const int finished = _levelIndex;
    game.ExportCoinData(*_userDataModel);
    _userDataModel->Save();
    if (_activeLoop) {
        if (game.GameResult() == GameResultType::Success)
            _levelIndex = _userDataModel->GetLevelIndex();
        if (_onFinishGame)
            _onFinishGame(finished);
        StartGameLoop();
        return;
    }
    if (_onFinishGame)
        _onFinishGame(finished);
}
