#pragma once
// Text values under string keys in the preference store, optionally encrypted with the save cipher
// (the value is then the Base64 cipher text). Nothing reaches storage before Save.

#include <optional>
#include <string>

#include "data/storage/SaveCipherSettings.h"
#include "platform/preferences/PreferenceStore.h"

class LocalSaveData;

namespace Utilities::IO {

class ApplicationPrefsSystem {
public:
    // Over `store`, which outlives this.
    ApplicationPrefsSystem(SaveCipherSettings cipher, platform::IPreferenceStore& store)
        : _cipher(std::move(cipher)), _store(&store) {}
    // Over the store of `engine` (platform::Preferences::Store(engine)), looked up at each call, as the
    // engine's store may be replaced; the engine outlives this.
    ApplicationPrefsSystem(SaveCipherSettings cipher, platform::Engine& engine)
        : _cipher(std::move(cipher)), _engine(&engine) {}

    // False, and the key untouched, when stopIfEmpty is set and the text is blank, or when the text is
    // not valid UTF-8 (with a warning: the store keeps UTF-8 only). None is stored as "".
    bool Set(const std::string& key, const std::optional<std::string>& contents, bool isEncrypt,
             bool stopIfEmpty);
    // Always true; none for a missing key. A blank value is returned as it is, never decrypted.
    // Cipher errors reach the caller.
    bool Read(const std::string& key, std::optional<std::string>& contents, bool isEncrypt);
    // Whether the key exists (Read cannot tell).
    bool Has(const std::string& key);
    void Delete(const std::string& key);
    void Save();

private:
    platform::IPreferenceStore& Store();
    SaveCipherSettings _cipher;
    platform::IPreferenceStore* _store = nullptr;  // null: the engine's
    platform::Engine* _engine = nullptr;
};

// The game's entry to the preference store, over one ApplicationPrefsSystem with the cipher of the
// save store; held beside it (one per run, no process-wide state).
class PrefsSaveData {
public:
    // Over the preference store of `engine`, looked up at each call.
    PrefsSaveData(const LocalSaveData& saves, platform::Engine& engine);

    void Set(const std::string& key, const std::optional<std::string>& contents, bool isEncrypt,
             bool stopIfEmpty);
    bool Read(const std::string& key, std::optional<std::string>& contents, bool isEncrypt);
    void Delete(const std::string& key);
    void Save();

    ApplicationPrefsSystem& PrefsSystem() { return _prefsSystem; }

private:
    ApplicationPrefsSystem _prefsSystem;
};

}  // namespace Utilities::IO
