/*
 * Drives the start-up as a small state machine. Awake loads the user record and connects the
 * scene's parts, Update takes at most one step per frame according to _startupStatus, and the
 * kit's callback makes the one change that does not come from a frame. A save store that cannot be
 * used ends the run with SaveStorageError's own exit code, whether the user record or the slot
 * record meets it. Other failures while the level loop starts go to the application's error
 * handler.
 */
#include "app/startup/AppSystem.h"

#include <stdexcept>

#include "app/core/AnalyticsHelper.h"
#include "app/core/ApplicationErrorHandler.h"
#include "app/debug/AppDebug.h"
#include "data/storage/LocalSaveData.h"
#include "data/storage/SaveErrors.h"
#include "game/CoinPushelGameController.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

AppSystem::AppSystem(LocalSaveData& saves) : _userDataModel(saves) {}

AppSystem::~AppSystem() = default;

bool AppSystem::IsValid() const {
    return IsAlive() && GetGameObject().IsAlive();
}

void AppSystem::OnApplicationException(std::exception_ptr e) {
    platform::Log::Exception(e);
    GetEngine().Quit(ApplicationErrorHandler::ExitCodeFor(e));
}

void AppSystem::Awake() {
    // Registered first, so that the receiver is in place before anything below can fail.
    ApplicationErrorHandler::Of(GetEngine()).SetReceiver(platform::MakeRef<IApplicationErrorReceiver>(this));
    // A damaged file is set aside and the defaults used; a store that cannot be used stops the game
    // before anything is played or written (the menu is still switched off below).
    bool saves = true;
    try {
        _userDataModel.LoadOrDefault();
    } catch (const SaveStorageError& e) {
        platform::Log::Error(e.what());
        // Quit does not leave this function, so `saves` carries the failure past the menu's Init
        // to the check below.
        GetEngine().Quit(SaveStorageError::ExitCode);
        saves = false;
    }
    if (DebugScripts::AppDebug* menu = appDebug.Get())
        menu->Init(platform::MakePartRef(platform::MakeRef(this), _userDataModel),
                   pushelGameController.Get());
    if (_startupHider)
        _startupHider->SetActive(true);
    if (!saves) {
        // Without Update the status stays None, so neither the kit nor the level loop starts in a
        // frame that still runs before the quit takes effect.
        SetEnabled(false);
        return;
    }
    if (!appDebug || !pushelGameController)
        throw std::logic_error("AppSystem: the scene must give the debug menu and the level loop controller");
}

// The switch runs once per call, so a new status is acted on in the next frame at the earliest.
// Frame 3 sets InitializeTavrin and frame 4 calls the kit; if the kit reports within that call,
// frame 5 starts the game.
void AppSystem::Update() {
    ++_frameCount;
    switch (_startupStatus) {
        case eStartupStatus::InitializePushelGame:
            StartPushelGame();
            break;
        case eStartupStatus::InitializeTavrin:
            InitializeTavrin();
            break;
        case eStartupStatus::None:
            if (_frameCount >= 3)
                _startupStatus = eStartupStatus::InitializeTavrin;
            break;
        case eStartupStatus::WaitingTavrinReady:
        case eStartupStatus::Ready:
            break;
    }
}

void AppSystem::InitializeTavrin() {
    // Set before the call, because the callback accepts a report only in this status. Set
    // afterwards, it would discard a report made during Initialize, and the start-up would wait
    // for ever.
    _startupStatus = eStartupStatus::WaitingTavrinReady;
    // The kit may report long after: the callback reaches this component only while it lives.
    AnalyticsHelper::Of(GetEngine()).Initialize([self = platform::MakeRef(this)] {
        AppSystem* app = self.Get();
        // The status test lets one report through. A second one, arriving once the status is
        // Ready, would otherwise start the level loop again.
        if (app != nullptr && app->_startupStatus == eStartupStatus::WaitingTavrinReady)
            app->_startupStatus = eStartupStatus::InitializePushelGame;
    });
}

void AppSystem::StartPushelGame() {
    // Set before the work, so that a failed start is not tried again in the next frame.
    _startupStatus = eStartupStatus::Ready;
    try {
        CoinPushelGameController* controller = pushelGameController.Get();
        if (controller == nullptr)
            throw std::logic_error("AppSystem: the level loop controller is gone");
        controller->Init(0, platform::MakePartRef(platform::MakeRef(this), _userDataModel));
        controller->StartGameLoop();
    } catch (const SaveStorageError& e) {
        // The slot record's store cannot be used: the same stop as for the user record's.
        platform::Log::Error(e.what());
        GetEngine().Quit(SaveStorageError::ExitCode);
        return;
    } catch (...) {
        ApplicationErrorHandler::Of(GetEngine()).HandleException(std::current_exception());
        return;
    }
    // Reached only when the loop has started; after a failure the cover stays up.
    if (_startupHider)
        _startupHider->SetActive(false);
}
