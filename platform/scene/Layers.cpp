#include "platform/scene/Layers.h"

#include <array>

namespace platform {

namespace {
std::array<std::string, Layers::kCount> BuiltIn() {
    std::array<std::string, Layers::kCount> names{};
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}
std::array<std::string, Layers::kCount>& Names() {
    static std::array<std::string, Layers::kCount> names = BuiltIn();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    if (name.empty())
        return -1;
    const auto& names = Names();
    for (int i = 0; i < kCount; ++i)
        if (names[static_cast<std::size_t>(i)] == name)
            return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= kCount)
        return {};
    return Names()[static_cast<std::size_t>(layer)];
}

bool Layers::Define(int layer, std::string name) {
    if (layer < 0 || layer >= kCount || name.empty())
        return false;
    int existing = NameToLayer(name);
    if (existing >= 0 && existing != layer)
        return false;
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
    return true;
}

int Layers::FindOrDefine(int layer, std::string_view name) {
    const int existing = NameToLayer(name);
    if (existing >= 0)
        return existing;
    return Define(layer, std::string(name)) ? layer : -1;
}

void Layers::ResetForTests() {
    Names() = BuiltIn();
}

}  // namespace platform
