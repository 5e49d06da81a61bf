/*
 * Opens the folder, checks its owner and then locks that same descriptor, which stays open for the
 * object's life. A throwing constructor never reaches the destructor, so the failure paths after
 * the open close the descriptor themselves.
 */
#include "platform/storage/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/Log.h"

namespace platform {

FolderLock::FolderLock(const std::string& folder) {
    LocalFileSystem().CreateDirectories(folder);
    _fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (_fd < 0)
        throw FileSystemError("cannot open the folder '" + folder + "': " + std::strerror(errno));
    // The folder as opened (a link to it is followed), so that what is checked is what is held.
    struct stat info {};
    if (::fstat(_fd, &info) != 0) {
        // Saved first, since close may overwrite errno.
        const int error = errno;
        ::close(_fd);
        throw FileSystemError("cannot look at the folder '" + folder + "': " + std::strerror(error));
    }
    if (info.st_uid != ::geteuid()) {
        ::close(_fd);
        throw FileSystemError("the folder '" + folder + "' belongs to user " + std::to_string(info.st_uid) +
                              ", not to user " + std::to_string(::geteuid()) + " who runs the game");
    }
    // LOCK_NB makes a held lock fail at once with EWOULDBLOCK instead of waiting for the holder.
    if (::flock(_fd, LOCK_EX | LOCK_NB) == 0)
        return;
    const int error = errno;
    if (error == EWOULDBLOCK) {
        ::close(_fd);
        throw FolderBusyError("another game is using the folder '" + folder + "'");
    }
    // Any other error still completes construction, with the descriptor open but no lock held.
    Log::Warning("the folder '" + folder + "' cannot be locked (" + std::strerror(error) +
                 "): a second game started on it would not be noticed");
}

FolderLock::~FolderLock() {
    if (_fd >= 0)
        ::close(_fd);  // drops the lock
}

}  // namespace platform
