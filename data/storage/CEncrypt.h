#pragma once
// The save-file cipher: AES-256-CBC with PKCS#7 padding under a key and IV derived together by
// PBKDF2-HMAC-SHA1 (1000 iterations) from the password and salt of a SaveCipherSettings. Texts are
// encrypted as UTF-16LE and carried as Base64. Deterministic, without integrity check: it hides saves,
// it does not protect them. Errors (platform::Base64FormatError, platform::CipherError) reach the
// caller.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/storage/SaveCipherSettings.h"

using ByteArray = std::vector<std::uint8_t>;

namespace platform {
class AesCbcCipher;
}

// The key and IV of one cipher pair, derived once (the derivation is what a save would otherwise
// spend its time and allocations on), with the working buffers of its runs: once they have grown to
// a file's size, encrypting that file again allocates nothing. The key is wiped when it is dropped.
// One per save store; main thread only.
class SaveCipherKey {
public:
    explicit SaveCipherKey(const SaveCipherSettings& cipher);
    ~SaveCipherKey();
    SaveCipherKey(const SaveCipherKey&) = delete;
    SaveCipherKey& operator=(const SaveCipherKey&) = delete;

    // Makes the working buffers' room for texts of up to `textBytes` UTF-8 bytes, so that encrypting
    // one allocates nothing but the room of `base64` (see Base64Room).
    void Reserve(std::size_t textBytes);
    // The room a Base64 cipher text of `textBytes` UTF-8 bytes can take, its end included.
    static std::size_t Base64Room(std::size_t textBytes);
    // The Base64 cipher text of `text` into `base64` (replacing it). Text that is not UTF-8 throws
    // std::invalid_argument.
    void EncryptText(std::string_view text, std::string& base64);
    // The plain text of a Base64 cipher text.
    std::string DecryptText(std::string_view base64);
    ByteArray Encrypt(const ByteArray& plain);
    ByteArray Decrypt(const ByteArray& cipher);

private:
    std::unique_ptr<platform::AesCbcCipher> _aes;
    ByteArray _plain;
    ByteArray _cipher;
};

// The operations of the cipher for one call each: every call derives the key and IV again. The save
// store holds a SaveCipherKey instead.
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

    // key = the first keySize/8 bytes of the PBKDF2 stream, iv = the next blockSize/8 bytes; the salt
    // is used as its UTF-8 text bytes.
    static void generateKeyFromPassword(const SaveCipherSettings& cipher, int keySize, ByteArray& key,
                                        int blockSize, ByteArray& iv);
};
