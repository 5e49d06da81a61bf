#include "data/storage/ApplicationIO.h"

#include "data/storage/SaveErrors.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace {

std::string DecodeUtf16(std::string bytes) {
    auto starts = [&](std::string_view bom) { return bytes.compare(0, bom.size(), bom) == 0; };
    if (starts("\xEF\xBB\xBF"))
        return bytes.substr(3);
    if (starts("\xFF\xFE"))
        return platform::Utf16LEToUtf8(ByteArray(bytes.begin() + 2, bytes.end()));
    if (starts("\xFE\xFF")) {
        ByteArray swapped(bytes.begin() + 2, bytes.end());
        for (std::size_t i = 0; i + 1 < swapped.size(); i += 2)
            std::swap(swapped[i], swapped[i + 1]);
        return platform::Utf16LEToUtf8(swapped);
    }
    return bytes;
}

// Text as stored on disk, made UTF-8: a byte-order mark decides the encoding and is dropped. UTF-16
// that does not decode is a damaged file.
std::string DecodeText(std::string bytes) {
    try {
        return DecodeUtf16(std::move(bytes));
    } catch (const std::invalid_argument&) {
        throw DamagedSaveError("the file's UTF-16 text does not decode");
    }
}

}  // namespace

ApplicationIO::ApplicationIO(std::shared_ptr<platform::IFileSystem> fileSystem)
    : _fileSystem(fileSystem ? std::move(fileSystem) : std::make_shared<platform::LocalFileSystem>()) {}

void ApplicationIO::Reserve(std::size_t pathBytes) {
    _folder.reserve(pathBytes);
    _fileSystem->Reserve(pathBytes);
}

bool ApplicationIO::WriteWhole(const std::string& path, std::string_view bytes) {
    platform::FolderOf(path, _folder);
    try {
        if (!_folder.empty() && !_fileSystem->DirectoryExists(_folder))
            _fileSystem->CreateDirectories(_folder);
        _fileSystem->WriteAllAtomic(path, bytes);
        return true;
    } catch (const std::exception& e) {
        platform::Log::Exception("file '" + path + "' not written: " + e.what());
        return false;
    }
}

bool ApplicationIO::WriteAll(const std::string& path, std::string_view bytes) {
    if (platform::IsBlank(path))
        return false;
    return WriteWhole(path, bytes);
}

bool ApplicationIO::Write(const std::string& path, std::optional<std::string_view> contents,
                          bool stopIfEmpty) {
    if (platform::IsBlank(path))
        return false;
    if (stopIfEmpty && (!contents || platform::IsBlank(*contents)))
        return false;
    return WriteWhole(path, contents ? std::string_view(*contents) : std::string_view());
}

bool ApplicationIO::WriteBytes(const std::string& path, const std::optional<ByteArray>& contents,
                               bool stopIfEmpty) {
    if (platform::IsBlank(path))
        return false;
    if (stopIfEmpty && (!contents || contents->empty()))
        return false;
    if (!contents)
        return WriteWhole(path, {});
    return WriteWhole(path,
                      std::string_view(reinterpret_cast<const char*>(contents->data()), contents->size()));
}

std::optional<std::string> ApplicationIO::ReadWhole(const std::string& path) {
    // Only a regular file is read. Anything else there, or a path that cannot be looked at, reads as
    // no file here, and the caller that must tell the two apart asks (LocalSaveData::HasDataFile),
    // which names the fault once.
    try {
        if (_fileSystem->Inspect(path) != platform::EntryKind::File)
            return std::nullopt;
    } catch (const platform::FileSystemError&) {
        return std::nullopt;
    }
    try {
        return _fileSystem->ReadAll(path);
    } catch (const std::exception& e) {
        platform::Log::Exception(e);
        return std::nullopt;
    }
}

bool ApplicationIO::Read(const std::string& path, std::string& contents) {
    contents.clear();
    std::optional<std::string> bytes = ReadWhole(path);
    if (!bytes)
        return false;
    contents = DecodeText(std::move(*bytes));
    return true;
}

bool ApplicationIO::ReadBytes(const std::string& path, ByteArray& contents) {
    contents.clear();
    std::optional<std::string> bytes = ReadWhole(path);
    if (!bytes)
        return false;
    contents.assign(bytes->begin(), bytes->end());
    return true;
}

bool ApplicationIO::Remove(const std::string& path, bool folder) {
    if (platform::IsBlank(path))
        return false;
    try {
        if (folder ? !_fileSystem->DirectoryExists(path) : !_fileSystem->FileExists(path))
            return true;
        if (folder)
            _fileSystem->DeleteDirectory(path);
        else
            _fileSystem->DeleteFile(path);
        return true;
    } catch (const std::exception& e) {
        platform::Log::Exception(e);
        return false;
    }
}

bool ApplicationIO::Delete(const std::string& path) {
    return Remove(path, false);
}

bool ApplicationIO::DeleteDirectory(const std::string& path) {
    return Remove(path, true);
}

bool ApplicationIO::Move(const std::string& path, const std::string& target) {
    try {
        _fileSystem->MoveFile(path, target);
        return true;
    } catch (const std::exception& e) {
        platform::Log::Exception(e);
        return false;
    }
}
