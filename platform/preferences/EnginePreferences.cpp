// The preference store of each engine (`Preferences` in PreferenceStore.h): kept apart from the stores
// themselves, which need no engine (the load-path fuzzer builds them alone).
#include <memory>

#include "platform/preferences/PreferenceStore.h"
#include "platform/scene/Engine.h"
#include "platform/storage/AppPaths.h"
#include "platform/storage/FileSystem.h"

namespace platform {

namespace {
// The engine's store, made on first use.
struct PreferenceService {
    explicit PreferenceService(Engine&) {}
    std::shared_ptr<IPreferenceStore> store;
};
}  // namespace

IPreferenceStore& Preferences::Store(Engine& engine) {
    auto& store = engine.GetOrAddService<PreferenceService>().store;
    if (!store)
        store = std::make_shared<FilePreferenceStore>(
            CombinePath(AppPaths::PersistentDataFolder(), "Preferences.json"));
    return *store;
}

IPreferenceStore& Preferences::Store() {
    return Store(Engine::Get());
}

void Preferences::SetStore(Engine& engine, std::shared_ptr<IPreferenceStore> store) {
    engine.GetOrAddService<PreferenceService>().store = std::move(store);
}

}  // namespace platform
