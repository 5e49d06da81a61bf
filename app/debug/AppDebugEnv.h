#pragma once
// What every page of the debug menu may use, filled once by AppDebug::Init.

#include "platform/scene/Object.h"

class UserDataModel;
class CoinPushelGameController;

namespace DebugScripts {

class AppDebug;
class AppDebugPages;

struct AppDebugEnv {
    // The user record, owned by the start-up.
    platform::Ref<UserDataModel> User;
    platform::Ref<DebugScripts::AppDebug> AppDebug;
    platform::Ref<CoinPushelGameController> PushelGameController;
    platform::Ref<DebugScripts::AppDebugPages> AppDebugPages;
};

}  // namespace DebugScripts
