/*
 * Keeps a table of layer names per engine and looks them up by name or by index. Reads go through
 * NamesOf, which falls back to one shared built-in table when there is no engine or the engine has
 * no table of its own yet; Define is what gives an engine its own. The overloads without an engine
 * argument read through Engine::Current() and make changes through Engine::Get().
 */
#include "platform/scene/Layers.h"

#include <array>

#include "platform/scene/Engine.h"

namespace platform {

namespace {
using LayerNames = std::array<std::string, Layers::kCount>;

LayerNames BuiltIn() {
    LayerNames names{};
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

// The engine's layer names, made with its first named layer.
struct LayerNamesService {
    explicit LayerNamesService(Engine&) {}
    // Starts from the built-in names, so an engine's first Define adds to the defaults instead of
    // hiding them.
    LayerNames names = BuiltIn();
};

const LayerNames& NamesOf(const Engine* engine) {
    static const LayerNames builtIn = BuiltIn();
    const auto* service = engine != nullptr ? engine->FindService<LayerNamesService>() : nullptr;
    return service != nullptr ? service->names : builtIn;
}

int IndexOf(const LayerNames& names, std::string_view name) {
    // Unnamed slots hold empty strings, so without this check an empty name would match the first
    // of them, index 3 in the built-in table.
    if (name.empty())
        return -1;
    for (int i = 0; i < Layers::kCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name)
            return i;
    return -1;
}

std::string NameOf(const LayerNames& names, int layer) {
    if (layer < 0 || layer >= Layers::kCount)
        return {};
    return names[static_cast<std::size_t>(layer)];
}
}  // namespace

int Layers::NameToLayer(const Engine& engine, std::string_view name) {
    return IndexOf(NamesOf(&engine), name);
}

std::string Layers::LayerToName(const Engine& engine, int layer) {
    return NameOf(NamesOf(&engine), layer);
}

bool Layers::Define(Engine& engine, int layer, std::string name) {
    if (layer < 0 || layer >= kCount || name.empty())
        return false;
    int existing = NameToLayer(engine, name);
    // Giving a layer the name it already has is allowed: with the built-in names, "Water" succeeds
    // for layer 4 and fails for layer 8.
    if (existing >= 0 && existing != layer)
        return false;
    // Replaces whatever name the layer had, after which the old name no longer finds it.
    engine.GetOrAddService<LayerNamesService>().names[static_cast<std::size_t>(layer)] = std::move(name);
    return true;
}

int Layers::FindOrDefine(Engine& engine, int layer, std::string_view name) {
    const int existing = NameToLayer(engine, name);
    if (existing >= 0)
        return existing;
    return Define(engine, layer, std::string(name)) ? layer : -1;
}

int Layers::NameToLayer(std::string_view name) {
    return IndexOf(NamesOf(Engine::Current()), name);
}

std::string Layers::LayerToName(int layer) {
    return NameOf(NamesOf(Engine::Current()), layer);
}

bool Layers::Define(int layer, std::string name) {
    return Define(Engine::Get(), layer, std::move(name));
}

int Layers::FindOrDefine(int layer, std::string_view name) {
    return FindOrDefine(Engine::Get(), layer, name);
}

void Layers::ResetForTests() {
    if (auto* service = Engine::Get().FindService<LayerNamesService>())
        service->names = BuiltIn();
}

}  // namespace platform
