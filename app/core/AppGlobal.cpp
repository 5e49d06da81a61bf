#include "app/core/AppGlobal.h"

platform::Ref<AppGlobal>& AppGlobal::InstanceRef() {
    static platform::Ref<AppGlobal> instance;
    return instance;
}

void AppGlobal::Awake() {
    InstanceRef() = platform::Ref<AppGlobal>(this);
}
