#pragma once
// The pages of the debug menu: those active below this object when Init runs, depth first. A page
// destroyed since keeps its index, as no page.

#include <vector>

#include "app/debug/IAppDebugPage.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace DebugScripts {

class AppDebugPages : public platform::Component {
public:
    void Init(AppDebugEnv& env);
    // Hides every page, then shows page `index`; an index without a (living) page hides them all and warns.
    void SetPageActive(int index);
    int PageCount() const { return static_cast<int>(_appDebugPages.size()); }

private:
    std::vector<platform::Ref<IAppDebugPage>> _appDebugPages;
};

}  // namespace DebugScripts
