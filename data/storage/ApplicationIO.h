#pragma once
// Guarded file access for save files: every file-system failure is logged once at exception level
// and reported as false; none leaves these operations. Writes are atomic (see IFileSystem).

#include <memory>
#include <optional>
#include <string>

#include "data/storage/CEncrypt.h"
#include "platform/storage/FileSystem.h"

class ApplicationIO {
public:
    explicit ApplicationIO(std::shared_ptr<platform::IFileSystem> fileSystem = nullptr);

    // Writes the whole file, creating missing folders. None writes an empty file. With stopIfEmpty a
    // blank text (or empty bytes) is not written and gives false.
    bool Write(const std::string& path, std::optional<std::string_view> contents, bool stopIfEmpty);
    bool WriteBytes(const std::string& path, const std::optional<ByteArray>& contents, bool stopIfEmpty);
    // Writes `bytes` as the whole file, creating missing folders; false for a blank path.
    bool WriteAll(const std::string& path, std::string_view bytes);
    // True with the file's text (UTF-8; a UTF-8 or UTF-16 byte-order mark is honoured and dropped), or
    // false with "" when no regular file stands there (a link is not followed) or it cannot be read. UTF-16
    // text that does not decode throws DamagedSaveError: it is the file that is bad, not the file system.
    bool Read(const std::string& path, std::string& contents);
    bool ReadBytes(const std::string& path, ByteArray& contents);
    // True when the file (folder) is gone afterwards, also when it was never there.
    bool Delete(const std::string& path);
    bool DeleteDirectory(const std::string& path);

    // Renames `path` to `target`, replacing an older `target`; false (logged) on failure.
    bool Move(const std::string& path, const std::string& target);

    platform::IFileSystem& FileSystem() { return *_fileSystem; }
    // Makes the room of writes to paths up to `pathBytes` bytes, here and in the file system.
    void Reserve(std::size_t pathBytes);

private:
    bool WriteWhole(const std::string& path, std::string_view bytes);
    // The file's bytes; none when no regular file stands there, or when it cannot be read (logged).
    std::optional<std::string> ReadWhole(const std::string& path);
    bool Remove(const std::string& path, bool folder);
    std::shared_ptr<platform::IFileSystem> _fileSystem;
    std::string _folder;  // the folder of the last write, kept for its room
};
