/*
 * Maps short resource paths to files under one root folder and reads them as text. Invalidity vets
 * a path before it is joined to the root; FilePathOf and LoadText throw on a bad one, while
 * TryLoadText answers with nullopt. The root is looked up again for every load, so SetRoot and
 * ResetRoot affect the next one. The explicit root is shared by the process and guarded by a
 * mutex.
 */
#include "platform/services/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>

#include "platform/storage/AppPaths.h"

namespace platform {

namespace {

// A function-local static is built at first use, so the mutex is ready even for calls made while
// other globals are being initialised.
std::mutex& RootMutex() {
    static std::mutex mutex;
    return mutex;
}

std::optional<std::string>& ExplicitRoot() {
    static std::optional<std::string> root;
    return root;
}

// Why `path` is not a valid resource path, or an empty text when it is valid.
std::string Invalidity(std::string_view path) {
    if (path.empty())
        return "the path is empty";
    if (path.front() == '/')
        return "the path is absolute";
    if (path.find('\\') != std::string_view::npos)
        return "the path holds '\\'";
    if (path.find('\0') != std::string_view::npos)
        return "the path holds a NUL byte";
    std::size_t start = 0;
    // The bound includes path.size() so that a trailing slash is caught: for "a/b/" the last round
    // starts at 4 and finds an empty part. "a//b" fails the same way at 2.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string_view::npos ? path.size() : slash;
        const std::string_view part = path.substr(start, end - start);
        if (part.empty())
            return "the path has an empty part";
        if (part == "." || part == "..")
            return "the path leaves the resource folder";
        if (slash == std::string_view::npos)
            break;
        start = slash + 1;
    }
    return {};
}

std::string Describe(std::string_view path) {
    return "resource \"" + std::string(path) + "\"";
}

}  // namespace

std::string Resources::Root() {
    // The mutex is not recursive, so nothing called below may lock it again.
    std::lock_guard lock(RootMutex());
    if (ExplicitRoot())
        return *ExplicitRoot();
    if (const char* env = std::getenv("PUSHEL_RESOURCES"); env != nullptr && *env != '\0')
        return env;
    return RootBeside(AppPaths::ExecutableFolder());
}

std::string Resources::RootBeside(std::string_view executableFolder) {
    const std::filesystem::path folder(executableFolder);
    const std::filesystem::path beside = folder / kBesideFolder;
    const std::filesystem::path installed = folder / ".." / kInstalledFolder;
    std::error_code error;
    // The beside folder wins when it exists and is also the answer when neither does. The
    // error_code overloads report a failed lookup as false instead of throwing.
    if (!std::filesystem::is_directory(beside, error) && std::filesystem::is_directory(installed, error))
        return installed.lexically_normal().string();
    return beside.string();
}

void Resources::SetRoot(std::string root) {
    std::lock_guard lock(RootMutex());
    ExplicitRoot() = std::move(root);
}

void Resources::ResetRoot() {
    std::lock_guard lock(RootMutex());
    ExplicitRoot().reset();
}

std::string Resources::FilePathOf(std::string_view path) {
    const std::string why = Invalidity(path);
    if (!why.empty())
        throw ResourceNotFound(Describe(path) + " is not a valid resource path: " + why);
    return Root() + "/" + std::string(path) + std::string(kExtension);
}

std::optional<std::string> Resources::TryLoadText(std::string_view path) {
    if (!Invalidity(path).empty())
        return std::nullopt;
    const std::string file = FilePathOf(path);
    std::error_code error;
    // Opening a directory as a stream can succeed on some systems, so the kind of file is checked
    // first.
    if (!std::filesystem::is_regular_file(file, error))
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        return std::nullopt;
    // A leading UTF-8 byte order mark is dropped, so callers see the text from its first real
    // character.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.erase(0, 3);
    return text;
}

std::string Resources::LoadText(std::string_view path) {
    const std::string file = FilePathOf(path);  // throws for an invalid path
    std::optional<std::string> text = TryLoadText(path);
    if (!text)
        throw ResourceNotFound(Describe(path) + " not found (looked for " + file + ")");
    return std::move(*text);
}

}  // namespace platform
