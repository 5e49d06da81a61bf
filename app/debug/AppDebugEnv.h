#pragma once
// What every page of the debug menu may use, filled once by AppDebug::Init.

#include "platform/scene/Object.h"

class AppSystem;
class CoinPushelGameController;

namespace DebugScripts {

class AppDebug;
class AppDebugPages;

struct AppDebugEnv {
    platform::Ref<::AppSystem> AppSystem;
    platform::Ref<DebugScripts::AppDebug> AppDebug;
    platform::Ref<CoinPushelGameController> PushelGameController;
    platform::Ref<DebugScripts::AppDebugPages> AppDebugPages;
};

}  // namespace DebugScripts
