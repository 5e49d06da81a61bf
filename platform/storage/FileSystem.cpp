#include "platform/storage/FileSystem.h"

#include "platform/core/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
    throw FileSystemError(what + " '" + path + "': " + std::strerror(error));
}

[[noreturn]] void Fail(const std::string& what, const std::string& path, const std::error_code& ec) {
    throw FileSystemError(what + " '" + path + "': " + ec.message());
}

// Closes a descriptor on every path.
class Descriptor {
public:
    explicit Descriptor(int fd) : _fd(fd) {}
    ~Descriptor() {
        if (_fd >= 0)
            ::close(_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return _fd; }
    // Closes now and reports the result (a delayed write error can surface here).
    int Close() {
        int fd = _fd;
        _fd = -1;
        return ::close(fd);
    }

private:
    int _fd;
};

// The six characters that mkostemp replaces with a fresh name.
constexpr const char* kUniqueSuffix = "XXXXXX";
// The piece of a file read at a time.
constexpr std::size_t kReadChunkBytes = 16384;
// What a new file may be, before the umask: read and write for its owner, read for the others.
constexpr mode_t kNewFileMode = 0644;

// The process's umask, read at the first write (reading it sets it for a moment; nothing in the
// program changes it).
mode_t CurrentUmask() {
    static const mode_t mask = [] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }();
    return mask;
}

EntryKind KindOf(mode_t mode) {
    if (S_ISREG(mode))
        return EntryKind::File;
    if (S_ISDIR(mode))
        return EntryKind::Folder;
    return S_ISLNK(mode) ? EntryKind::Link : EntryKind::Other;
}

void WriteFully(int fd, std::string_view bytes, const std::string& path) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Fail("cannot write", path, errno);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
}

}  // namespace

// stat rather than std::filesystem, which builds a path object (and allocates) on every call.
bool LocalFileSystem::DirectoryExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool LocalFileSystem::FileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

EntryKind LocalFileSystem::Inspect(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0)
        return KindOf(info.st_mode);
    if (errno == ENOENT)
        return EntryKind::Missing;
    Fail("cannot look at", path, errno);
}

EntryKind IFileSystem::Inspect(const std::string& path) {
    if (FileExists(path))
        return EntryKind::File;
    return DirectoryExists(path) ? EntryKind::Folder : EntryKind::Missing;
}

const char* NameOf(EntryKind kind) {
    switch (kind) {
        case EntryKind::Missing:
            return "nothing";
        case EntryKind::File:
            return "a file";
        case EntryKind::Folder:
            return "a folder";
        case EntryKind::Link:
            return "a symbolic link";
        case EntryKind::Other:
            break;
    }
    return "a FIFO, socket or device";
}

// As std::filesystem::create_directories: each parent in turn, in a kept copy of the path cut short
// at its separator, is made when it is not a folder yet (a file there fails the next mkdir).
void LocalFileSystem::CreateDirectories(const std::string& path) {
    if (path.empty())
        Fail("cannot create folder", path, ENOENT);
    std::string& folder = _folders;
    folder.assign(path);
    auto make = [&](const char* name) {
        if (DirectoryExists(folder) || ::mkdir(name, 0777) == 0 || errno == EEXIST)
            return;
        Fail("cannot create folder", path, errno);
    };
    for (std::size_t at = 1; at < folder.size(); ++at) {
        if (folder[at] != '/' || folder[at - 1] == '/')
            continue;  // inside a name, or a root or doubled separator
        folder[at] = '\0';
        make(folder.c_str());
        folder[at] = '/';
    }
    folder.assign(path);
    make(folder.c_str());
    if (!DirectoryExists(path))
        Fail("cannot create folder", path, ENOTDIR);
}

void LocalFileSystem::DeleteDirectory(const std::string& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec)
        Fail("cannot delete folder", path, ec);
}

void LocalFileSystem::DeleteFile(const std::string& path) {
    std::error_code ec;
    fs::remove(path, ec);
    if (ec)
        Fail("cannot delete file", path, ec);
}

std::string LocalFileSystem::ReadAll(const std::string& path) {
    // O_NONBLOCK so that a FIFO put there is refused, not waited on (it changes nothing for a regular
    // file).
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (fd.Get() < 0) {
        if (errno == ELOOP)
            throw FileSystemError("cannot open '" + path +
                                  "': a symbolic link stands there, not a regular file");
        Fail("cannot open", path, errno);
    }
    struct stat info {};
    if (::fstat(fd.Get(), &info) != 0)
        Fail("cannot read", path, errno);
    if (!S_ISREG(info.st_mode))
        throw FileSystemError("cannot open '" + path + "': " + NameOf(KindOf(info.st_mode)) +
                              " stands there, not a regular file");
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[kReadChunkBytes];
    for (;;) {
        const ssize_t n = ::read(fd.Get(), chunk, sizeof chunk);
        if (n == 0)
            return bytes;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Fail("cannot read", path, errno);
        }
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
}

void LocalFileSystem::WriteAllAtomic(const std::string& path, std::string_view bytes) {
    // The target is checked before anything is made: the rename would put a regular file in place of
    // a link, a FIFO or a device, which are not ours to replace. (Whatever is planted there after this
    // look is replaced, never followed: rename works on the name.)
    struct stat target {};
    const bool replacing = ::lstat(path.c_str(), &target) == 0;
    if (!replacing && errno != ENOENT)
        Fail("cannot look at", path, errno);
    if (replacing && !S_ISREG(target.st_mode))
        throw FileSystemError("cannot replace '" + path + "': " + NameOf(KindOf(target.st_mode)) +
                              " stands there, not a regular file");
    // Kept between writes for its room; it names the folder to sync once the rename is done.
    std::string& temp = _paths;
    temp.assign(path).append(".tmp.").append(kUniqueSuffix);
    auto step = [&](AtomicWriteStep s) { BeforeWriteStep(s, path); };
    bool created = false;  // only a temporary file of this write is removed after a failure
    try {
        step(AtomicWriteStep::WriteTemporary);
        // A name that nothing stands at, made by this call (O_CREAT | O_EXCL, so no link is followed).
        Descriptor fd(::mkostemp(temp.data(), O_CLOEXEC));
        if (fd.Get() < 0)
            Fail("cannot create a temporary file beside", path, errno);
        created = true;
        // The file being replaced keeps its permissions; a new one gets those of a created file.
        const mode_t mode = replacing ? (target.st_mode & 07777) : (kNewFileMode & ~CurrentUmask());
        if (::fchmod(fd.Get(), mode) != 0)
            Fail("cannot set the permissions of", temp, errno);
        WriteFully(fd.Get(), bytes, temp);
        step(AtomicWriteStep::SyncTemporary);
        if (::fsync(fd.Get()) != 0)
            Fail("cannot sync", temp, errno);
        if (fd.Close() != 0)
            Fail("cannot close", temp, errno);
        step(AtomicWriteStep::Rename);
        if (::rename(temp.c_str(), path.c_str()) != 0)
            Fail("cannot replace", path, errno);
    } catch (...) {
        if (created)
            ::unlink(temp.c_str());
        throw;
    }
    // The new file is in place and the write counts as done; syncing the folder makes the rename
    // durable, and a failure there is only worth a warning.
    step(AtomicWriteStep::SyncFolder);
    std::string& folder = _paths;
    FolderOf(path, folder);
    if (folder.empty())
        folder = ".";
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.Get() < 0 || ::fsync(dir.Get()) != 0)
        Log::Warning("cannot sync folder '" + folder + "': " + std::strerror(errno));
}

void LocalFileSystem::Reserve(std::size_t pathBytes) {
    _paths.reserve(pathBytes + std::strlen(".tmp.") + std::strlen(kUniqueSuffix));
    _folders.reserve(pathBytes);
}

int LocalFileSystem::RemoveLeftTemporaries(const std::string& folder) {
    const std::size_t suffix = std::strlen(kUniqueSuffix);
    const std::string_view marker = ".tmp.";
    auto isTemporary = [&](const std::string& name) {
        if (name.size() <= marker.size() + suffix ||
            name.compare(name.size() - suffix - marker.size(), marker.size(), marker) != 0)
            return false;
        for (std::size_t i = name.size() - suffix; i < name.size(); ++i)
            if (std::isalnum(static_cast<unsigned char>(name[i])) == 0)
                return false;
        return true;
    };
    int removed = 0;
    std::error_code ec;
    fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code entryError;
        if (it->symlink_status(entryError).type() == fs::file_type::regular &&
            isTemporary(it->path().filename().string()) && fs::remove(it->path(), entryError))
            ++removed;
    }
    return removed;
}

void LocalFileSystem::MoveFile(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0)
        Fail("cannot move to '" + to + "'", from, errno);
}

std::string CombinePath(std::string_view root, std::string_view child) {
    return (fs::path(root) / fs::path(child)).string();
}

std::string FolderOf(std::string_view path) {
    std::string folder;
    FolderOf(path, folder);
    return folder;
}

void FolderOf(std::string_view path, std::string& out) {
    // As std::filesystem's parent_path: the name goes with the separators before it, a root stays.
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string_view::npos) {
        out.clear();
        return;
    }
    std::size_t end = slash;
    while (end > 0 && path[end - 1] == '/')
        --end;
    out.assign(path.substr(0, end == 0 ? 1 : end));
}

}  // namespace platform
