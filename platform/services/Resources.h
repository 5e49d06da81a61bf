#pragma once
// Text resources of the game, loaded by path from the resource folder.
//
// A resource path is relative, uses '/' and names the file without its extension, which is always
// ".json": "PushelLevelData/Level_00" is <root>/PushelLevelData/Level_00.json. The text is returned as
// stored, minus a leading UTF-8 byte order mark.
//
// The root is, in order of precedence: the folder given to SetRoot; the environment variable
// PUSHEL_RESOURCES; the folder "resources" next to the executable (the build tree and a moved copy of
// it); "../share/coin-pushel/resources" from the executable's folder (an installed program). Nothing
// is looked for where the program was built.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

// A resource that does not exist or cannot be read, or a path that is not a valid resource path
// (empty, absolute, with "..", "." or empty parts, with '\' or NUL). The message names the path.
class ResourceNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Resources {
public:
    static inline constexpr std::string_view kExtension = ".json";

    // The text of the resource, or nothing when it is missing, unreadable or the path is invalid.
    static std::optional<std::string> TryLoadText(std::string_view path);
    // The text of the resource; throws ResourceNotFound.
    static std::string LoadText(std::string_view path);

    // The file a valid resource path maps to; throws ResourceNotFound for an invalid path.
    static std::string FilePathOf(std::string_view path);

    static std::string Root();
    // The default root of a program in `executableFolder`: the folder beside it when that exists,
    // else the installed one when that exists, else (for the messages) the one beside it.
    static std::string RootBeside(std::string_view executableFolder);
    static inline constexpr std::string_view kBesideFolder = "resources";
    static inline constexpr std::string_view kInstalledFolder = "share/coin-pushel/resources";
    // Replaces the root until ResetRoot; tests point it at their own folder.
    static void SetRoot(std::string root);
    // Back to the environment variable or the default.
    static void ResetRoot();
};

}  // namespace platform
