#pragma once
// File-system doubles for the failure paths: one that fails chosen operations on request, and the real
// file system with a hook before each step of an atomic write.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/storage/FileSystem.h"

namespace testing_support {

// The file-system operations that a FaultyFileSystem can be told to fail.
enum class FileOperation { Exists, CreateDirectories, DeleteDirectory, DeleteFile, Read, Write, Move };

// Wraps another file system and fails chosen operations.
class FaultyFileSystem : public platform::IFileSystem {
public:
    explicit FaultyFileSystem(std::shared_ptr<platform::IFileSystem> inner) : _inner(std::move(inner)) {}

    // Every later call of `operation` throws FileSystemError until Heal.
    void Fail(FileOperation operation) { _failing |= Bit(operation); }
    void Heal(FileOperation operation) { _failing &= ~Bit(operation); }
    void HealAll() { _failing = 0; }
    // The reason the injected failures give after the path ("injected failure" unless set), such as
    // the system's "No space left on device".
    void SetFailureReason(std::string reason) { _reason = std::move(reason); }
    // Only the next call of `operation` throws (a passing fault).
    void FailOnce(FileOperation operation) { _once |= Bit(operation); }
    // The next read returns the file's bytes with the first one replaced by '%' (a passing fault that
    // the file system does not notice).
    void CorruptNextRead() { _corruptNextRead = true; }
    // How many calls were made of `operation`, failed ones included.
    int Calls(FileOperation operation) const { return _calls[static_cast<int>(operation)]; }

    bool DirectoryExists(const std::string& path) override;
    bool FileExists(const std::string& path) override;
    platform::EntryKind Inspect(const std::string& path) override;
    void CreateDirectories(const std::string& path) override;
    void DeleteDirectory(const std::string& path) override;
    void DeleteFile(const std::string& path) override;
    std::string ReadAll(const std::string& path) override;
    void WriteAllAtomic(const std::string& path, std::string_view bytes) override;
    void MoveFile(const std::string& from, const std::string& to) override;
    void Reserve(std::size_t pathBytes) override { _inner->Reserve(pathBytes); }

private:
    static unsigned Bit(FileOperation operation) { return 1u << static_cast<unsigned>(operation); }
    void Enter(FileOperation operation, const std::string& path);

    std::shared_ptr<platform::IFileSystem> _inner;
    unsigned _failing = 0;
    unsigned _once = 0;
    bool _corruptNextRead = false;
    std::string _reason = "injected failure";
    int _calls[7] = {};
};

// The real file system, calling a hook before each step of every atomic write (a hook that throws
// fails the write at that step; one that ends the process simulates a crash there).
class HookedFileSystem : public platform::LocalFileSystem {
public:
    using Hook = std::function<void(platform::AtomicWriteStep, const std::string& path)>;
    void SetWriteStepHook(Hook hook) { _hook = std::move(hook); }

protected:
    void BeforeWriteStep(platform::AtomicWriteStep step, const std::string& path) override {
        if (_hook)
            _hook(step, path);
    }

private:
    Hook _hook;
};

}  // namespace testing_support
