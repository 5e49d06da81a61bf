#pragma once
// What loading does with a save file that cannot be used. Only what proves the file itself bad (its
// Base64, cipher length or padding, text decoding, JSON, or a record that fails its checks) sets it
// aside, and only when a second read finds it so again: it is kept as the newest numbered copy
// ("<child>.bad", see LocalSaveData::MoveDataAside), logged once at exception level, and the caller
// goes on with its default record. Anything else (the cipher settings, a read error of the file
// system, a folder where the file belongs, a copy that cannot be moved aside) is a SaveStorageError:
// every file stays as it is and start-up stops.
//
// Saves written under other cipher settings are no damage: when two or more start-up save files exist
// and every one fails to decrypt (whole Base64 of whole cipher blocks that the cipher refuses, which is
// what another key makes of any save), the settings are not the ones the saves were written with. A
// lone file that the cipher refuses may be either (a flipped bit, a start killed between its first two
// saves): it is set aside as damaged, byte for byte, with a line naming both causes. That is decided
// once per store, at the first load that fails, over all those files as they stand then, whichever
// record reads first.

#include <functional>
#include <optional>
#include <string>

#include "data/storage/LocalSaveData.h"

// The save files that every start reads, and the records that keep them.
namespace StartupSaveFiles {
inline constexpr const char* User = "UserData/UserData";
inline constexpr const char* Slots = "UserData/UserSlotData";
inline constexpr const char* All[] = {User, Slots};
}  // namespace StartupSaveFiles

// Throws SaveStorageError ("the cipher settings do not match the saves"), every file left as it is,
// when two or more start-up save files exist and each fails to decrypt under the store's settings; a
// file that fails while another decrypts, or that is damaged otherwise (blank, not Base64, cut inside a
// cipher block), is damage, left to LoadOrSetAside. True when the one start-up save file there is
// refused by the cipher (damage or other settings, which one file cannot tell apart). Also
// SaveStorageError when a file cannot be read. Once it has passed on a store it does nothing there.
bool CheckCipherFitsSaves(LocalSaveData& saves);

// The decrypted text of a data file; none when there is no file. Throws the cipher's errors or
// DamagedSaveError for a damaged file, and SaveStorageError when the file is there but cannot be read
// or something other than a file stands at its path.
std::optional<std::string> ReadSaveText(LocalSaveData& saves, const std::string& fileChildPath);

// Runs `load`, which reads the data file `fileChildPath` and builds its record, throwing for a
// damaged file. True when it succeeded (a missing file included: `load` takes its own default then);
// false when the file was set aside and `useDefault` ran. Throws SaveStorageError as above; a load that
// fails runs CheckCipherFitsSaves before anything else.
bool LoadOrSetAside(LocalSaveData& saves, const std::string& fileChildPath, const std::function<void()>& load,
                    const std::function<void()>& useDefault);
