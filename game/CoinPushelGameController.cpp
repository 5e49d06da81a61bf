/*
 * Moves level state between the game component and two saved records. The records fill the game
 * when a level starts; the game's decision event writes both back and saves them, and its finish
 * event writes the coins alone and, in loop mode, starts the next pass. Init must come first, as
 * it connects both events and supplies the user record.
 */
#include "game/CoinPushelGameController.h"

#include <cstdint>
#include <stdexcept>
#include <utility>

#include "app/core/AnalyticsHelper.h"
#include "data/storage/LocalSaveData.h"
#include "data/user/UserDataModel.h"
#include "platform/scene/Engine.h"

CoinPushelGameController::CoinPushelGameController(LocalSaveData& saves) : _userSlotModel(saves) {}

ICoinPushelGame& CoinPushelGameController::Game() {
    ICoinPushelGame* game = _coinPushelGame.Get();
    if (game == nullptr)
        throw std::logic_error("CoinPushelGameController: the scene gives no CoinPushelGame");
    return *game;
}

void CoinPushelGameController::Init(int dataMode, platform::Ref<UserDataModel> userDataModel) {
    ICoinPushelGame& game = Game();
    _userDataModel = std::move(userDataModel);
    _userSlotModel.LoadOrDefault();
    game.LoadLevelData(dataMode);
    _onDecision = game.OnDecisionResultGame().Connect([this](GameResultType r) { OnResultGame(r); });
    _onRequestFinish = game.OnRequestStartFinishGame().Connect([this] { OnRequestStartFinishGame(); });
}

UserDataModel& CoinPushelGameController::User() {
    // A reference never set and one whose target was destroyed both test false, so emptiness is
    // tested first to tell the two errors apart.
    if (_userDataModel.IsEmpty())
        throw std::logic_error("CoinPushelGameController: a level was asked for before Init");
    if (!_userDataModel)
        throw std::logic_error("CoinPushelGameController: the owner of the user record is gone");
    return *_userDataModel;
}

void CoinPushelGameController::StartGameLoop() {
    UserDataModel& user = User();
    _activeLoop = true;
    _levelIndex = user.GetLevelIndex();
    StartGame();
}

void CoinPushelGameController::StartGame(int levelIndex) {
    // Called only for its throw: without a user record, the index and loop flag stay as they were.
    User();
    _levelIndex = levelIndex;
    _activeLoop = false;
    StartGame();
}

void CoinPushelGameController::Clear() {
    Game().Clear();
}

void CoinPushelGameController::OnApplicationStop() {
    if (!_awaitingNext)
        return;
    _awaitingNext = false;
    UserDataModel& user = User();
    Game().ExportCoinData(user);
    user.Save();
}

void CoinPushelGameController::StartGame() {
    ICoinPushelGame& game = Game();
    UserDataModel& user = User();
    // From here a stop saves nothing; otherwise a running level's coins would be stored beside the
    // tray of an earlier decision.
    _awaitingNext = false;
    game.Clear();
    game.CreateLevel(_levelIndex, _userSlotModel, user);
    // Widened before adding, so the largest int cannot overflow; index 0 is reported as level 1.
    if (_activeLoop)
        AnalyticsHelper::Of(GetEngine()).NotifyLevelStartedRelease(std::int64_t{_levelIndex} + 1);
    game.PlayGame();
}

void CoinPushelGameController::OnResultGame(GameResultType result) {
    ICoinPushelGame& game = Game();
    UserDataModel& user = User();
    game.ExportSlotData(_userSlotModel);
    game.ExportCoinData(user);
    if (_activeLoop) {
        if (result == GameResultType::Success) {
            // Only the record advances. After winning index 4, _levelIndex stays 4, so 5 is
            // reported here and Next passes 4 to the callback.
            user.SetLevelIndex(UserDataModel::NextLevelIndex(_levelIndex));
            AnalyticsHelper::Of(GetEngine()).NotifyLevelCompletedRelease(std::int64_t{_levelIndex} + 1);
        } else {
            AnalyticsHelper::Of(GetEngine()).NotifyLevelFailedRelease(std::int64_t{_levelIndex} + 1);
        }
    }
    // Set before the saves, so if one throws, Next or a stop still saves the coins.
    _awaitingNext = true;
    _userSlotModel.Save();
    user.Save();
}

void CoinPushelGameController::OnRequestStartFinishGame() {
    ICoinPushelGame& game = Game();
    UserDataModel& user = User();
    // Copied because a win in loop mode overwrites _levelIndex before the callback runs.
    const int finished = _levelIndex;
    _awaitingNext = false;
    game.ExportCoinData(user);
    user.Save();
    if (_activeLoop) {
        if (game.GameResult() == GameResultType::Success)
            _levelIndex = user.GetLevelIndex();
        if (_onFinishGame)
            _onFinishGame(finished);
        // Runs inside the game's finish event: the next level is built and playing before this
        // handler returns.
        StartGameLoop();
        return;
    }
    if (_onFinishGame)
        _onFinishGame(finished);
}
