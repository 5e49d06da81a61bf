#pragma once
// What loading does with a save file that cannot be used. Only what proves the file itself bad (its
// Base64, cipher length or padding, text decoding, JSON, or a record that fails its checks) sets it
// aside, and only when a second read finds it so again: it is kept as the newest numbered copy
// ("<child>.bad", see LocalSaveData::MoveDataAside), logged once at exception level, and the caller
// goes on with its default record. Anything else (the cipher settings, a read error of the file
// system, a folder where the file belongs, a copy that cannot be moved aside) is a SaveStorageError:
// every file stays as it is and start-up stops.

#include <functional>
#include <optional>
#include <string>

#include "data/storage/LocalSaveData.h"

// The decrypted text of a data file; none when there is no file. Throws the cipher's errors or
// DamagedSaveError for a damaged file, and SaveStorageError when the file is there but cannot be read
// or something other than a file stands at its path.
std::optional<std::string> ReadSaveText(LocalSaveData& saves, const std::string& fileChildPath);

// Runs `load`, which reads the data file `fileChildPath` and builds its record, throwing for a
// damaged file. True when it succeeded (a missing file included: `load` takes its own default then);
// false when the file was set aside and `useDefault` ran. Throws SaveStorageError as above.
bool LoadOrSetAside(LocalSaveData& saves, const std::string& fileChildPath, const std::function<void()>& load,
                    const std::function<void()>& useDefault);
