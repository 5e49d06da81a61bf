/*
 * Keeps a map from object name to surviving component in a service of the engine; Awake claims
 * names in it and GetInstance reads it.
 */
#include "app/core/GlobalObject.h"

#include <map>

#include "platform/scene/Engine.h"

namespace {
// The claimed names of one engine.
struct GlobalObjectNames {
    explicit GlobalObjectNames(platform::Engine&) {}
    std::map<std::string, platform::Ref<GlobalObject>> instanceMap;
};
}  // namespace

GlobalObject* GlobalObject::GetInstance(const platform::Engine& engine, const std::string& name) {
    GlobalObjectNames* names = engine.FindService<GlobalObjectNames>();
    if (names == nullptr)
        return nullptr;
    auto it = names->instanceMap.find(name);
    return it != names->instanceMap.end() ? it->second.Get() : nullptr;
}

void GlobalObject::Awake() {
    platform::GameObject& object = GetGameObject();
    platform::Engine& engine = GetEngine();
    auto& map = engine.GetOrAddService<GlobalObjectNames>().instanceMap;
    const std::string name = object.Name();
    // Tests the key, not whether the survivor is alive. Of two objects named "Audio", the second
    // is destroyed here, before it could be made persistent or overwrite the first one's entry.
    if (map.count(name) != 0) {
        engine.Destroy(object);
        return;
    }
    engine.MarkPersistent(object);
    map.emplace(name, platform::Ref<GlobalObject>(this));
}
