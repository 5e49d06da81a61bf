#pragma once
// Brings the application up. At creation it loads the user record (a file that cannot be read is
// set aside and the defaults used), initialises the debug menu (which switches itself off) and
// shows the start-up cover. Then, counting its own frames: on the third it moves to
// InitializeTavrin; on the next it starts the publisher's kit through the analytics bridge and
// waits; the kit's ready report sets InitializePushelGame; the next frame starts the level loop
// with data mode 0 and hides the cover. Ready is final. It owns the user record for life and is the
// receiver of unhandled failures: each is logged and ends the application with exit code 1 (0 for
// a requested stop, an exact CancelAppException).

#include <cstdint>
#include <exception>

#include "app/core/IApplicationErrorReceiver.h"
#include "data/user/UserDataModel.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

class CoinPushelGameController;
class LocalSaveData;

namespace DebugScripts {
class AppDebug;
}

class AppSystem : public platform::Component, public IApplicationErrorReceiver {
public:
    enum class eStartupStatus {
        None = 0,
        InitializeTavrin = 1,
        WaitingTavrinReady = 2,
        InitializePushelGame = 3,
        Ready = 4
    };

    // Keeps the user record in `saves`, its engine's save store, which outlives it.
    explicit AppSystem(LocalSaveData& saves);
    ~AppSystem() override;

    // The scene's parts: the debug menu and the level loop are required, the cover is optional.
    platform::Ref<DebugScripts::AppDebug> appDebug;
    platform::Ref<CoinPushelGameController> pushelGameController;
    platform::Ref<platform::GameObject> _startupHider;

    ::UserDataModel& UserDataModel() { return _userDataModel; }
    eStartupStatus StartupStatus() const { return _startupStatus; }
    std::int64_t FrameCount() const { return _frameCount; }

    // True while this component and its object exist.
    bool IsValid() const override;
    // Logs the failure at exception level and quits: exit code 1, 0 for a requested stop.
    void OnApplicationException(std::exception_ptr e) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void InitializeTavrin();
    void StartPushelGame();

    ::UserDataModel _userDataModel;
    eStartupStatus _startupStatus = eStartupStatus::None;
    std::int64_t _frameCount = 0;
};
