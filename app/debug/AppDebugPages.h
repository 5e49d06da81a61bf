#pragma once
// The pages of the debug menu: those active below this object when Init runs, depth first.

#include <vector>

#include "app/debug/IAppDebugPage.h"
#include "platform/scene/Component.h"

namespace DebugScripts {

class AppDebugPages : public platform::Component {
public:
    void Init(AppDebugEnv& env);
    // Hides every page, then shows page `index`; an index without a page hides them all and warns.
    void SetPageActive(int index);
    int PageCount() const { return static_cast<int>(_appDebugPages.size()); }

private:
    std::vector<IAppDebugPage*> _appDebugPages;
};

}  // namespace DebugScripts
