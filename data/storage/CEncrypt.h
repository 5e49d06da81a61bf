#pragma once
// The save-file cipher: AES-256-CBC with PKCS#7 padding under a key and IV derived together by
// PBKDF2-HMAC-SHA1 (1000 iterations) from the password and salt of a SaveCipherSettings. Texts are
// encrypted as UTF-16LE and carried as Base64. Deterministic, without integrity check: it hides saves,
// it does not protect them. Errors (platform::Base64FormatError, platform::CipherError) reach the
// caller.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/storage/SaveCipherSettings.h"

using ByteArray = std::vector<std::uint8_t>;

// Every operation takes the settings in use (the store's, see LocalSaveData::Cipher); the salt of
// `cipher` is used as its UTF-8 text bytes.
class CEncrypt {
public:
    // None in, none out.
    static std::optional<std::string> EncryptString(const std::optional<std::string>& src_str,
                                                    const SaveCipherSettings& cipher);
    static std::optional<std::string> DecryptString(const std::optional<std::string>& src_str,
                                                    const SaveCipherSettings& cipher);
    static std::optional<ByteArray> Encrypt(const std::optional<ByteArray>& src_bytes,
                                            const SaveCipherSettings& cipher);
    static std::optional<ByteArray> Decrypt(const std::optional<ByteArray>& src_bytes,
                                            const SaveCipherSettings& cipher);

    // key = the first keySize/8 bytes of the PBKDF2 stream, iv = the next blockSize/8 bytes.
    static void generateKeyFromPassword(const SaveCipherSettings& cipher, int keySize, ByteArray& key,
                                        int blockSize, ByteArray& iv);
};
