#pragma once
// The password and salt of the save-file cipher. They are settings of the game, read from the
// resource "Settings/SaveCipher" ({"password":"...","salt":"..."}) and checked in shape. They never
// change after release: another pair makes every existing save unreadable. Never log or show them.

#include <string>
#include <string_view>

struct SaveCipherSettings {
    std::string password;  // 15 printable ASCII characters, no space
    std::string salt;      // a lower-case GUID text, 36 characters with hyphens

    static constexpr const char* ResourcePath = "Settings/SaveCipher";

    // The pair of the resource. Throws SaveStorageError when it is missing, unreadable or malformed;
    // the message never holds the values.
    static SaveCipherSettings Load();
    // `settings` when both values have their shape; std::invalid_argument (without the values) if not.
    static SaveCipherSettings Checked(SaveCipherSettings settings);

    static bool IsValidPassword(std::string_view password);
    static bool IsValidSalt(std::string_view salt);
};
