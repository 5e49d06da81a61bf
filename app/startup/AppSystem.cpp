#include "app/startup/AppSystem.h"

#include <stdexcept>

#include "app/core/AnalyticsHelper.h"
#include "app/core/ApplicationErrorHandler.h"
#include "app/debug/AppDebug.h"
#include "game/CoinPushelGameController.h"
#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

AppSystem::AppSystem() : _self(std::make_shared<AppSystem*>(this)) {}

AppSystem::~AppSystem() {
    *_self = nullptr;
}

bool AppSystem::IsValid() const {
    return IsAlive() && GetGameObject().IsAlive();
}

void AppSystem::OnApplicationException(std::exception_ptr e) {
    platform::Log::Exception(e);
    GetEngine().Quit(ApplicationErrorHandler::ExitCodeFor(e));
}

void AppSystem::Awake() {
    ApplicationErrorHandler::SetReceiver(platform::MakeRef<IApplicationErrorReceiver>(this));
    _userDataModel.LoadOrDefault();
    if (DebugScripts::AppDebug* menu = appDebug.Get())
        menu->Init(this, pushelGameController.Get());
    if (_startupHider)
        _startupHider->SetActive(true);
    if (!appDebug || !pushelGameController)
        throw std::logic_error("AppSystem: the scene must give the debug menu and the level loop controller");
}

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
    _startupStatus = eStartupStatus::WaitingTavrinReady;
    std::weak_ptr<AppSystem*> self = _self;
    AnalyticsHelper::Initialize([self] {
        auto alive = self.lock();
        if (alive && *alive != nullptr && (*alive)->_startupStatus == eStartupStatus::WaitingTavrinReady)
            (*alive)->_startupStatus = eStartupStatus::InitializePushelGame;
    });
}

void AppSystem::StartPushelGame() {
    _startupStatus = eStartupStatus::Ready;
    try {
        CoinPushelGameController* controller = pushelGameController.Get();
        if (controller == nullptr)
            throw std::logic_error("AppSystem: the level loop controller is gone");
        controller->Init(0, _userDataModel);
        controller->StartGameLoop();
    } catch (...) {
        ApplicationErrorHandler::HandleException(std::current_exception());
        return;
    }
    if (_startupHider)
        _startupHider->SetActive(false);
}
