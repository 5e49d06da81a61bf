/*
 * Forwards file-system calls to the wrapped one after passing them through Enter, which counts the
 * call and throws if a fault is set for its kind. An injected failure therefore never reaches the
 * inner file system.
 */
#include "support/FaultyFileSystem.h"

namespace testing_support {

using platform::FileSystemError;

void FaultyFileSystem::Enter(FileOperation operation, const std::string& path) {
    // Counted before the throw, so failed attempts are included.
    ++_calls[static_cast<int>(operation)];
    const bool once = (_once & Bit(operation)) != 0;
    // A one-time fault is used up by the next call even if a lasting fault would have failed it
    // anyway.
    _once &= ~Bit(operation);
    if (once || (_failing & Bit(operation)))
        throw FileSystemError(_reason + " on '" + path + "'");
}

bool FaultyFileSystem::DirectoryExists(const std::string& path) {
    Enter(FileOperation::Exists, path);
    return _inner->DirectoryExists(path);
}
bool FaultyFileSystem::FileExists(const std::string& path) {
    Enter(FileOperation::Exists, path);
    return _inner->FileExists(path);
}
// Shares the Exists kind with the two checks above, for faults and counts alike.
platform::EntryKind FaultyFileSystem::Inspect(const std::string& path) {
    Enter(FileOperation::Exists, path);
    return _inner->Inspect(path);
}
void FaultyFileSystem::CreateDirectories(const std::string& path) {
    Enter(FileOperation::CreateDirectories, path);
    _inner->CreateDirectories(path);
}
void FaultyFileSystem::DeleteDirectory(const std::string& path) {
    Enter(FileOperation::DeleteDirectory, path);
    _inner->DeleteDirectory(path);
}
void FaultyFileSystem::DeleteFile(const std::string& path) {
    Enter(FileOperation::DeleteFile, path);
    _inner->DeleteFile(path);
}
std::string FaultyFileSystem::ReadAll(const std::string& path) {
    Enter(FileOperation::Read, path);
    std::string bytes = _inner->ReadAll(path);
    if (_corruptNextRead && !bytes.empty())
        bytes[0] = '%';
    // Reached only by a read that succeeds: a failed one leaves the corruption pending, while an
    // empty file uses it up unchanged.
    _corruptNextRead = false;
    return bytes;
}
void FaultyFileSystem::WriteAllAtomic(const std::string& path, std::string_view bytes) {
    Enter(FileOperation::Write, path);
    _inner->WriteAllAtomic(path, bytes);
}
void FaultyFileSystem::MoveFile(const std::string& from, const std::string& to) {
    Enter(FileOperation::Move, from);
    _inner->MoveFile(from, to);
}

}  // namespace testing_support
