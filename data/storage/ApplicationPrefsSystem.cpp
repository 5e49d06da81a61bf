#include "data/storage/ApplicationPrefsSystem.h"

#include "data/storage/CEncrypt.h"
#include "platform/core/Text.h"

namespace Utilities::IO {

platform::IPreferenceStore& ApplicationPrefsSystem::Store() {
    return _store != nullptr ? *_store : platform::Preferences::Store();
}

bool ApplicationPrefsSystem::Set(const std::string& key, const std::optional<std::string>& contents,
                                 bool isEncrypt, bool stopIfEmpty) {
    if (stopIfEmpty && (!contents || platform::IsBlank(*contents)))
        return false;
    std::optional<std::string> value =
        isEncrypt ? CEncrypt::EncryptString(contents, CEncrypt::CONTENTS_PASSWORD()) : contents;
    Store().SetString(key, value.value_or(std::string()));
    return true;
}

bool ApplicationPrefsSystem::Read(const std::string& key, std::optional<std::string>& contents,
                                  bool isEncrypt) {
    contents.reset();
    if (!Store().HasKey(key))
        return true;
    std::string text = Store().GetString(key);
    if (isEncrypt && !platform::IsBlank(text)) {
        contents = CEncrypt::DecryptString(text, CEncrypt::CONTENTS_PASSWORD());
    } else {
        contents = std::move(text);
    }
    return true;
}

bool ApplicationPrefsSystem::Has(const std::string& key) {
    return Store().HasKey(key);
}

void ApplicationPrefsSystem::Delete(const std::string& key) {
    Store().DeleteKey(key);
}

void ApplicationPrefsSystem::Save() {
    Store().Save();
}

ApplicationPrefsSystem& PrefsSaveData::PrefsSystem() {
    static ApplicationPrefsSystem system;
    return system;
}

void PrefsSaveData::Set(const std::string& key, const std::optional<std::string>& contents, bool isEncrypt,
                        bool stopIfEmpty) {
    PrefsSystem().Set(key, contents, isEncrypt, stopIfEmpty);
}

bool PrefsSaveData::Read(const std::string& key, std::optional<std::string>& contents, bool isEncrypt) {
    return PrefsSystem().Read(key, contents, isEncrypt);
}

void PrefsSaveData::Delete(const std::string& key) {
    PrefsSystem().Delete(key);
}

void PrefsSaveData::Save() {
    PrefsSystem().Save();
}

}  // namespace Utilities::IO
