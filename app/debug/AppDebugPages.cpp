/*
 * Collects the pages below this object and shows one of them at a time, chosen by its place in the
 * collected order.
 */
#include "app/debug/AppDebugPages.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace DebugScripts {

void AppDebugPages::Init(AppDebugEnv& env) {
    _appDebugPages.clear();
    for (IAppDebugPage* page : GetGameObject().GetComponentsInChildren<IAppDebugPage>()) {
        _appDebugPages.emplace_back(page);
        page->Init(env);
    }
}

void AppDebugPages::SetPageActive(int index) {
    for (const auto& page : _appDebugPages)
        if (IAppDebugPage* p = page.Get())
            p->SetActive(false);
    // The range is tested on the signed index before the cast, so -1 gives no page instead of a
    // huge subscript.
    IAppDebugPage* page =
        index >= 0 && index < PageCount() ? _appDebugPages[static_cast<std::size_t>(index)].Get() : nullptr;
    if (page == nullptr) {
        platform::Log::Warning("debug menu: no page " + std::to_string(index) + "; every page hidden");
        return;
    }
    page->SetActive(true);
}

}  // namespace DebugScripts
