#pragma once
// The 32 object layers, looked up by name. Index 0 is "Default"; content defines the rest.

#include <string>
#include <string_view>

namespace platform {

class Layers {
public:
    static constexpr int kCount = 32;
    // The layer index of `name`, or -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // The name of a layer, or "" for an unnamed or out-of-range index.
    static std::string LayerToName(int layer);
    // Names a layer; returns false for an index out of range or a name already used by another layer.
    static bool Define(int layer, std::string name);
    // The index of `name`, naming `layer` so first when no layer has that name; -1 when it cannot.
    static int FindOrDefine(int layer, std::string_view name);
    // Back to the built-in names only (for tests).
    static void ResetForTests();
};

}  // namespace platform
