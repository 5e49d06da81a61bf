/*
 * Keeps the current root of each engine in a small service, which Awake writes and Instance reads.
 */
#include "app/core/AppGlobal.h"

#include "platform/scene/Engine.h"

namespace {
// The root of one engine.
struct AppGlobalRoot {
    explicit AppGlobalRoot(platform::Engine&) {}
    platform::Ref<AppGlobal> instance;
};
}  // namespace

AppGlobal* AppGlobal::Instance(const platform::Engine& engine) {
    // Only looks the service up and never adds it; null means that no root has woken yet.
    const AppGlobalRoot* root = engine.FindService<AppGlobalRoot>();
    return root != nullptr ? root->instance.Get() : nullptr;
}

void AppGlobal::Awake() {
    GetEngine().GetOrAddService<AppGlobalRoot>().instance = platform::Ref<AppGlobal>(this);
}
