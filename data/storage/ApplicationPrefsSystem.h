#pragma once
// Text values under string keys in the preference store, optionally encrypted with the save cipher
// (the value is then the Base64 cipher text). Nothing reaches storage before Save.

#include <optional>
#include <string>

#include "platform/preferences/PreferenceStore.h"

namespace Utilities::IO {

class ApplicationPrefsSystem {
public:
    // `store` null: the application's store (platform::Preferences::Store()), looked up at each call.
    explicit ApplicationPrefsSystem(platform::IPreferenceStore* store = nullptr) : _store(store) {}

    // False, and the key untouched, when stopIfEmpty is set and the text is blank. None is stored as "".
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
    platform::IPreferenceStore* _store;
};

// The static entry to the preference store, over one ApplicationPrefsSystem.
class PrefsSaveData {
public:
    static void Set(const std::string& key, const std::optional<std::string>& contents, bool isEncrypt,
                    bool stopIfEmpty);
    static bool Read(const std::string& key, std::optional<std::string>& contents, bool isEncrypt);
    static void Delete(const std::string& key);
    static void Save();

    static ApplicationPrefsSystem& PrefsSystem();
};

}  // namespace Utilities::IO
