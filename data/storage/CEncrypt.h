#pragma once
// The save-file cipher: AES-256-CBC with PKCS#7 padding under a key and IV derived together by
// PBKDF2-HMAC-SHA1 (1000 iterations) from a password and the configured salt. Texts are encrypted
// as UTF-16LE and carried as Base64. Deterministic, without integrity check: it hides saves, it does
// not protect them. Errors (platform::Base64FormatError, platform::CipherError) reach the caller.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using ByteArray = std::vector<std::uint8_t>;

class CEncrypt {
public:
    // The configured password that every save goes through (see SaveCipherSettings).
    static const std::string& CONTENTS_PASSWORD();
    // The configured salt; its UTF-8 text bytes are the PBKDF2 salt.
    static const std::string& SALT_STRING();

    // None in, none out.
    static std::optional<std::string> EncryptString(const std::optional<std::string>& src_str,
                                                    std::string_view password);
    static std::optional<std::string> DecryptString(const std::optional<std::string>& src_str,
                                                    std::string_view password);
    static std::optional<ByteArray> Encrypt(const std::optional<ByteArray>& src_bytes,
                                            std::string_view password);
    static std::optional<ByteArray> Decrypt(const std::optional<ByteArray>& src_bytes,
                                            std::string_view password);

    // key = the first keySize/8 bytes of the PBKDF2 stream, iv = the next blockSize/8 bytes.
    static void generateKeyFromPassword(std::string_view password, int keySize, ByteArray& key, int blockSize,
                                        ByteArray& iv);
};
