/*
 * Supplies the password and salt of the save cipher and checks their shape. Load reads the
 * resource, parses it as JSON and puts the pair through Checked, which a caller with its own pair
 * can use directly.
 */
#include "data/storage/SaveCipherSettings.h"

#include <stdexcept>

#include "data/storage/SaveErrors.h"
#include "platform/services/Json.h"
#include "platform/services/Resources.h"

SaveCipherSettings SaveCipherSettings::Checked(SaveCipherSettings settings) {
    if (!IsValidPassword(settings.password))
        throw std::invalid_argument("save cipher password must be 15 printable ASCII characters");
    if (!IsValidSalt(settings.salt))
        throw std::invalid_argument("save cipher salt must be a lower-case GUID text");
    return settings;
}

SaveCipherSettings SaveCipherSettings::Load() {
    const std::string what = std::string("save cipher settings \"") + ResourcePath + "\"";
    std::string text;
    try {
        text = platform::Resources::LoadText(ResourcePath);
    } catch (const platform::ResourceNotFound& e) {
        throw SaveStorageError(what + " cannot be read: " + e.what());
    }
    // The reader's own messages may quote the text, so they are not passed on.
    try {
        platform::Json root = platform::ParseJson(text);
        SaveCipherSettings settings;
        // Thrown inside the try so that a missing text ends in the same message as unreadable
        // JSON; the empty reason is not shown.
        if (!root.is_object() || !platform::ReadString(root, "password", settings.password) ||
            !platform::ReadString(root, "salt", settings.salt))
            throw platform::JsonReadError("");
        return Checked(std::move(settings));
    } catch (const platform::JsonReadError&) {
        throw SaveStorageError(what + " must be an object with the texts \"password\" and \"salt\"");
    } catch (const std::invalid_argument& e) {
        // Checked's messages name only the expected shape, so they can be passed on.
        throw SaveStorageError(what + ": " + e.what());
    }
}

bool SaveCipherSettings::IsValidPassword(std::string_view password) {
    if (password.size() != 15)
        return false;
    // Bytes above 0x7f fail either way: as negative values where char is signed, above 0x7e where
    // it is not.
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
        // Groups of 8, 4, 4, 4 and 12 digits put the hyphens here. Upper case is refused, since
        // the salt's bytes enter the derivation as they stand and another case would give another
        // key.
        bool hyphenPlace = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphenPlace ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}
