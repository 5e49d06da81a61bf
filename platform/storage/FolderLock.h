#pragma once
// Holds a folder for one process against every other process that asks for it the same way: an
// advisory lock (flock) on the folder itself, so that no file is added to it. The system drops the
// lock when the holding process ends, however it ends, so a killed holder never keeps the next one
// out. Threads of one process are not told apart.

#include <string>

#include "platform/storage/FileSystem.h"

namespace platform {

// Another process holds the folder.
class FolderBusyError : public FileSystemError {
public:
    using FileSystemError::FileSystemError;
};

class FolderLock {
public:
    // Makes the folder when it is missing and holds it until destroyed. Throws FolderBusyError when
    // another process holds it, FileSystemError naming it when it cannot be made or opened or
    // belongs to another user. A file system that has no such locks is held unlocked, with a warning.
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int _fd = -1;
};

}  // namespace platform
