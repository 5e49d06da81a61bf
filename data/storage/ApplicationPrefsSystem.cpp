#include "data/storage/ApplicationPrefsSystem.h"

#include "data/storage/CEncrypt.h"
#include "data/storage/LocalSaveData.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace Utilities::IO {

platform::IPreferenceStore& ApplicationPrefsSystem::Store() {
    return _store != nullptr ? *_store : platform::Preferences::Store(*_engine);
}

bool ApplicationPrefsSystem::Set(const std::string& key, const std::optional<std::string>& contents,
                                 bool isEncrypt, bool stopIfEmpty) {
    if (stopIfEmpty && (!contents || platform::IsBlank(*contents)))
        return false;
    if (contents && !platform::IsValidUtf8(*contents)) {
        platform::Log::Warning("preference '" + key + "' not stored: its text is not valid UTF-8");
        return false;
    }
    std::optional<std::string> value = isEncrypt ? CEncrypt::EncryptString(contents, _cipher) : contents;
    return Store().SetString(key, value.value_or(std::string()));
}

bool ApplicationPrefsSystem::Read(const std::string& key, std::optional<std::string>& contents,
                                  bool isEncrypt) {
    contents.reset();
    if (!Store().HasKey(key))
        return true;
    std::string text = Store().GetString(key);
    if (isEncrypt && !platform::IsBlank(text)) {
        contents = CEncrypt::DecryptString(text, _cipher);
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

PrefsSaveData::PrefsSaveData(const LocalSaveData& saves, platform::Engine& engine)
    : _prefsSystem(saves.Cipher(), engine) {}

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
