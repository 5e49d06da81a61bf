#include "data/storage/CEncrypt.h"

#include <stdexcept>

#include "platform/core/Text.h"
#include "platform/crypto/Cipher.h"

namespace {

constexpr int kIterations = 1000;
constexpr int kKeyBits = 256;
constexpr int kBlockBits = 128;

// Derives key and IV, runs the cipher, and wipes the key material on every path.
ByteArray Run(bool encrypt, const ByteArray& input, const SaveCipherSettings& cipher) {
    ByteArray key, iv;
    try {
        CEncrypt::generateKeyFromPassword(cipher, kKeyBits, key, kBlockBits, iv);
        ByteArray out =
            encrypt ? platform::AesCbcEncrypt(key, iv, input) : platform::AesCbcDecrypt(key, iv, input);
        platform::SecureErase(key);
        platform::SecureErase(iv);
        return out;
    } catch (...) {
        platform::SecureErase(key);
        platform::SecureErase(iv);
        throw;
    }
}

}  // namespace

void CEncrypt::generateKeyFromPassword(const SaveCipherSettings& cipher, int keySize, ByteArray& key,
                                       int blockSize, ByteArray& iv) {
    if (keySize <= 0 || blockSize <= 0 || keySize % 8 != 0 || blockSize % 8 != 0)
        throw std::invalid_argument("key and block sizes must be positive multiples of 8 bits");
    const std::string& salt = cipher.salt;
    const auto keyBytes = static_cast<std::size_t>(keySize / 8);
    const auto ivBytes = static_cast<std::size_t>(blockSize / 8);
    ByteArray stream = platform::Pbkdf2HmacSha1(cipher.password, ByteArray(salt.begin(), salt.end()),
                                                kIterations, keyBytes + ivBytes);
    key.assign(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(keyBytes));
    iv.assign(stream.begin() + static_cast<std::ptrdiff_t>(keyBytes), stream.end());
    platform::SecureErase(stream);
}

std::optional<ByteArray> CEncrypt::Encrypt(const std::optional<ByteArray>& src_bytes,
                                           const SaveCipherSettings& cipher) {
    if (!src_bytes)
        return std::nullopt;
    return Run(true, *src_bytes, cipher);
}

std::optional<ByteArray> CEncrypt::Decrypt(const std::optional<ByteArray>& src_bytes,
                                           const SaveCipherSettings& cipher) {
    if (!src_bytes)
        return std::nullopt;
    return Run(false, *src_bytes, cipher);
}

std::optional<std::string> CEncrypt::EncryptString(const std::optional<std::string>& src_str,
                                                   const SaveCipherSettings& cipher) {
    if (!src_str)
        return std::nullopt;
    return platform::Base64Encode(Run(true, platform::Utf8ToUtf16LE(*src_str), cipher));
}

std::optional<std::string> CEncrypt::DecryptString(const std::optional<std::string>& src_str,
                                                   const SaveCipherSettings& cipher) {
    if (!src_str)
        return std::nullopt;
    ByteArray plain = Run(false, platform::Base64Decode(*src_str), cipher);
    try {
        return platform::Utf16LEToUtf8(plain);
    } catch (const std::invalid_argument&) {
        // Only a wrong key or a damaged file gets here: the cipher wrote UTF-16 text.
        throw platform::CipherError("decrypted bytes are not UTF-16LE text");
    }
}
