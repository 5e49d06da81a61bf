#pragma once
// Runs levels one after another. It owns the slot record and borrows the user record; for each
// level it clears the game, builds the level from both records and plays it; at the decision it
// exports and saves both records (a won level in loop mode also advances the saved level index)
// and reports the result to the analytics bridge; when the player asks to go on it saves the coins
// again and starts the next pass, which reads the saved index: the next level after a win, the same
// after a loss.

#include <functional>

#include "data/user/UserSlotModel.h"
#include "game/ICoinPushelGame.h"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class LocalSaveData;
class UserDataModel;

class CoinPushelGameController : public platform::Component {
public:
    using GameResultType = ICoinPushelGame::GameResultType;

    // The slot record reads and writes through `saves`, its engine's save store, which outlives it.
    explicit CoinPushelGameController(LocalSaveData& saves);

    // The game component of the scene; required before Init.
    void SetCoinPushelGame(ICoinPushelGame* game) { _coinPushelGame = platform::Ref<ICoinPushelGame>(game); }
    ICoinPushelGame* CoinPushelGame() const { return _coinPushelGame.Get(); }
    UserSlotModel& GetUserSlotModel() { return _userSlotModel; }

    // Once, at start-up: borrows the user record (a part of the start-up component, which owns it;
    // the loop stops with std::logic_error once that owner is gone), reads the slot record and the
    // level tables of `dataMode`, and listens to the game's events. Throws std::logic_error when the
    // scene gave no game, SaveStorageError when the slot record's store cannot be used, and what
    // LoadLevelData throws.
    void Init(int dataMode, platform::Ref<UserDataModel> userDataModel);
    // Plays the saved level index in loop mode. Before Init this and StartGame throw
    // std::logic_error.
    void StartGameLoop();
    // Plays `levelIndex` once, outside the loop: its result is saved, but not the level index, nor
    // reported, and Next starts nothing.
    void StartGame(int levelIndex);
    void Clear();
    // A requested stop of the application (the window closed, the frames run out): between a
    // level's decision and Next it saves the coins as Next would, the tray having been saved at the
    // decision; at any other time nothing (a level in play starts again from its last save).
    void OnApplicationStop();

    // Called with the index of each level the player has finished; nothing in the game sets it.
    void SetOnFinishGame(std::function<void(int)> onFinishGame) { _onFinishGame = std::move(onFinishGame); }

    bool IsActiveLoop() const { return _activeLoop; }
    int LevelIndex() const { return _levelIndex; }

private:
    ICoinPushelGame& Game();
    UserDataModel& User();
    void OnResultGame(GameResultType result);
    void OnRequestStartFinishGame();
    // The start of every level: clear, build from both records, report (in loop mode), play.
    void StartGame();

    platform::Ref<ICoinPushelGame> _coinPushelGame;
    UserSlotModel _userSlotModel;  // owned
    platform::Ref<UserDataModel> _userDataModel;
    bool _activeLoop = false;
    // A level is decided and Next not yet pressed: its coins are saved again at Next or a stop.
    bool _awaitingNext = false;
    std::function<void(int)> _onFinishGame;
    int _levelIndex = 0;
    platform::ScopedConnection _onDecision;
    platform::ScopedConnection _onRequestFinish;
};
