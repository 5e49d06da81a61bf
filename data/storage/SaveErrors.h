#pragma once
// The two ways a save file can fail to load. Only a DamagedSaveError (or the cipher's and the JSON
// reader's errors, which say the same) proves the file itself bad; everything else leaves the file
// where it is.

#include <stdexcept>
#include <string>

// The save store cannot be used as it stands: its cipher settings are missing or malformed, the file
// system failed to read a save file or to tell what stands at its path, something other than a file
// stands where a save file belongs, or a damaged file could not be moved aside. Every file is left
// as it is; start-up stops with ExitCode rather than play on and overwrite the player's progress.
// what() is the whole log line for that stop; Reason() the part that names the fault.
class SaveStorageError : public std::runtime_error {
public:
    explicit SaveStorageError(const std::string& reason)
        : std::runtime_error("save data cannot be used: " + reason +
                             "; every save file is left as it is and the game stops"),
          _reason(reason) {}
    const std::string& Reason() const { return _reason; }
    static constexpr int ExitCode = 1;

private:
    std::string _reason;
};

// A save file whose bytes cannot be a record: its text does not decode, or the record fails its
// checks. platform::Base64FormatError, platform::CipherError and platform::JsonReadError are the
// other faults of this kind.
class DamagedSaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
