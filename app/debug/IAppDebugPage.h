#pragma once
// One page of the debug menu.

namespace DebugScripts {

struct AppDebugEnv;

class IAppDebugPage {
public:
    virtual ~IAppDebugPage() = default;
    virtual void SetActive(bool active) = 0;
    virtual void Init(AppDebugEnv& env) = 0;
};

}  // namespace DebugScripts
