#include "data/storage/SaveCipherSettings.h"

#include <optional>
#include <stdexcept>

#include "platform/services/Json.h"
#include "platform/services/Resources.h"

namespace {

std::optional<SaveCipherSettings>& Cached() {
    static std::optional<SaveCipherSettings> settings;
    return settings;
}

// Checks the shape; the message never contains the values.
SaveCipherSettings Checked(SaveCipherSettings settings) {
    if (!SaveCipherSettings::IsValidPassword(settings.password))
        throw std::invalid_argument("save cipher password must be 15 printable ASCII characters");
    if (!SaveCipherSettings::IsValidSalt(settings.salt))
        throw std::invalid_argument("save cipher salt must be a lower-case GUID text");
    return settings;
}

SaveCipherSettings LoadResource() {
    std::string text;
    try {
        text = platform::Resources::LoadText(SaveCipherSettings::ResourcePath);
    } catch (const platform::ResourceNotFound& e) {
        throw std::invalid_argument(std::string("save cipher settings are missing: ") + e.what());
    }
    // The reader's own messages may quote the text, so they are not passed on.
    try {
        platform::Json root = platform::ParseJson(text);
        SaveCipherSettings settings;
        if (!root.is_object() || !platform::ReadString(root, "password", settings.password) ||
            !platform::ReadString(root, "salt", settings.salt))
            throw platform::JsonReadError("");
        return settings;
    } catch (const platform::JsonReadError&) {
        throw std::invalid_argument(std::string("save cipher settings \"") +
                                    SaveCipherSettings::ResourcePath +
                                    "\" must be an object with the texts \"password\" and \"salt\"");
    }
}

}  // namespace

const SaveCipherSettings& SaveCipherSettings::Current() {
    auto& cached = Cached();
    if (!cached)
        cached = Checked(LoadResource());
    return *cached;
}

void SaveCipherSettings::Override(SaveCipherSettings settings) {
    Cached() = Checked(std::move(settings));
}

void SaveCipherSettings::Reset() {
    Cached().reset();
}

bool SaveCipherSettings::IsValidPassword(std::string_view password) {
    if (password.size() != 15)
        return false;
    for (char c : password)
        if (c < 0x21 || c > 0x7e)
            return false;
    return true;
}

bool SaveCipherSettings::IsValidSalt(std::string_view salt) {
    if (salt.size() != 36)
        return false;
    for (std::size_t i = 0; i < salt.size(); ++i) {
        char c = salt[i];
        bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphenPlace ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}
