#include "app/debug/AppDebugPages.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace DebugScripts {

void AppDebugPages::Init(AppDebugEnv& env) {
    _appDebugPages = GetGameObject().GetComponentsInChildren<IAppDebugPage>();
    for (IAppDebugPage* page : _appDebugPages)
        page->Init(env);
}

void AppDebugPages::SetPageActive(int index) {
    for (IAppDebugPage* page : _appDebugPages)
        page->SetActive(false);
    if (index < 0 || index >= PageCount()) {
        platform::Log::Warning("debug menu: no page " + std::to_string(index) + "; every page hidden");
        return;
    }
    _appDebugPages[static_cast<std::size_t>(index)]->SetActive(true);
}

}  // namespace DebugScripts
