#pragma once
// The file system behind the save store: whole-file reads, atomic whole-file writes and folder
// management. Paths are native paths. Every failure is a FileSystemError naming the path.

#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

class FileSystemError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The steps of an atomic write, in the order they happen; a hook sees each one before it runs.
enum class AtomicWriteStep { WriteTemporary, SyncTemporary, Rename, SyncFolder };

// What stands at a path. A symbolic link is a Link whatever it points at; Other is a FIFO, a socket
// or a device.
enum class EntryKind { Missing, File, Folder, Link, Other };
// "a folder", "a symbolic link" ... for messages.
const char* NameOf(EntryKind kind);

class IFileSystem {
public:
    virtual ~IFileSystem() = default;

    virtual bool DirectoryExists(const std::string& path) = 0;
    // A regular file; a folder at the path counts as missing.
    virtual bool FileExists(const std::string& path) = 0;
    // What stands at the path, its last link not followed. Only "does not exist" is Missing; every
    // other failure to look (a file on the way, a name too long, a folder that cannot be searched)
    // throws. By default told from FileExists and DirectoryExists, for doubles without links.
    virtual EntryKind Inspect(const std::string& path);
    // Creates the folder and every missing parent; an existing folder is fine.
    virtual void CreateDirectories(const std::string& path) = 0;
    // Deletes a folder and everything in it.
    virtual void DeleteDirectory(const std::string& path) = 0;
    virtual void DeleteFile(const std::string& path) = 0;
    // The whole file as bytes. The real file system reads only a regular file: a link at the path is
    // not followed, and a FIFO or a device is refused without waiting on it.
    virtual std::string ReadAll(const std::string& path) = 0;
    // Replaces the file in one step: a sibling "<path>.tmp.XXXXXX" of a fresh name, made by this write
    // alone (nothing standing there is followed or reused), is written and synced, renamed over
    // `path`, and the folder is synced. Anything but a regular file at `path` (a link, a folder, a
    // FIFO, a device) is refused and left as it is. On failure the earlier file is untouched.
    virtual void WriteAllAtomic(const std::string& path, std::string_view bytes) = 0;
    // Renames a file, replacing `to` if it exists.
    virtual void MoveFile(const std::string& from, const std::string& to) = 0;
    // Makes the room of folder creations and atomic writes of paths up to `pathBytes` bytes, so that
    // they allocate nothing but on failure; nothing by default.
    virtual void Reserve(std::size_t /*pathBytes*/) {}
};

// The real file system (std::filesystem and POSIX calls). Folder creation and atomic writes are
// POSIX calls on kept path buffers, which allocate only when they lack the room.
class LocalFileSystem : public IFileSystem {
public:
    bool DirectoryExists(const std::string& path) override;
    bool FileExists(const std::string& path) override;
    EntryKind Inspect(const std::string& path) override;
    void CreateDirectories(const std::string& path) override;
    void DeleteDirectory(const std::string& path) override;
    void DeleteFile(const std::string& path) override;
    std::string ReadAll(const std::string& path) override;
    void WriteAllAtomic(const std::string& path, std::string_view bytes) override;
    void MoveFile(const std::string& from, const std::string& to) override;
    void Reserve(std::size_t pathBytes) override;

    // What every temporary sibling of WriteAllAtomic's begins with (six characters follow).
    static std::string TemporaryPrefixFor(const std::string& path) { return path + ".tmp."; }
    // Removes what atomic writes ended before their rename left anywhere under `folder`: regular files
    // named "<name>.tmp." and six letters or digits (links and everything else stay). Only for a
    // folder that no other process writes to, such as one a FolderLock holds. How many went; what
    // cannot be removed or looked at is skipped.
    static int RemoveLeftTemporaries(const std::string& folder);

protected:
    // Runs before each step of every atomic write; nothing here. A subclass that throws fails the
    // write at that step (tests simulate a crash or a fault between two steps this way).
    virtual void BeforeWriteStep(AtomicWriteStep, const std::string& /*path*/) {}

private:
    std::string _paths;    // the temporary's path, then the folder's, kept for the room (main thread)
    std::string _folders;  // the folder being created, kept for the room
};

// Joins a root folder and a child path written with "/" into a native path.
std::string CombinePath(std::string_view root, std::string_view child);
// The folder part of a path ("" when it has none).
std::string FolderOf(std::string_view path);
// The same into `out` (replacing it), which allocates only when `out` lacks the room.
void FolderOf(std::string_view path, std::string& out);

}  // namespace platform
