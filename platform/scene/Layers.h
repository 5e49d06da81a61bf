#pragma once
// The 32 object layers, looked up by name, one set of names per engine. Index 0 is "Default";
// content defines the rest.

#include <string>
#include <string_view>

namespace platform {

class Engine;

class Layers {
public:
    static constexpr int kCount = 32;
    // The layer index of `name` in the engine, or -1 when no layer has that name.
    static int NameToLayer(const Engine& engine, std::string_view name);
    // The name of a layer in the engine, or "" for an unnamed or out-of-range index.
    static std::string LayerToName(const Engine& engine, int layer);
    // Names a layer of the engine; returns false for an index out of range or a name already used by
    // another layer.
    static bool Define(Engine& engine, int layer, std::string name);
    // The index of `name`, naming `layer` so first when no layer has that name; -1 when it cannot.
    static int FindOrDefine(Engine& engine, int layer, std::string_view name);

    // The same for the current engine: without one, names are the built-in ones, and Define and
    // FindOrDefine throw std::logic_error.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static bool Define(int layer, std::string name);
    static int FindOrDefine(int layer, std::string_view name);
    // The current engine's names back to the built-in ones only (for tests).
    static void ResetForTests();
};

}  // namespace platform
