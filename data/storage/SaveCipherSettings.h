#pragma once
// The password and salt of the save-file cipher. They are settings of the game, read once from the
// resource "Settings/SaveCipher" ({"password":"...","salt":"..."}) and checked in shape. They never
// change after release: another pair makes every existing save unreadable. Never log or show them.

#include <string>
#include <string_view>

struct SaveCipherSettings {
    std::string password;  // 15 printable ASCII characters, no space
    std::string salt;      // a lower-case GUID text, 36 characters with hyphens

    static constexpr const char* ResourcePath = "Settings/SaveCipher";

    // The pair in use: the override when one is set, else the resource (read on first use).
    // Throws std::invalid_argument when the resource is missing or malformed.
    static const SaveCipherSettings& Current();
    // Replaces the pair in use (tests use their own); checked in shape like the resource.
    static void Override(SaveCipherSettings settings);
    // Forgets the override and the cached resource.
    static void Reset();

    static bool IsValidPassword(std::string_view password);
    static bool IsValidSalt(std::string_view salt);
};
