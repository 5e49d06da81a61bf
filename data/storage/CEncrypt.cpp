#include "data/storage/CEncrypt.h"

#include <stdexcept>

#include "data/storage/SaveCipherSettings.h"
#include "platform/core/Text.h"
#include "platform/crypto/Cipher.h"

namespace {

constexpr int kIterations = 1000;
constexpr int kKeyBits = 256;
constexpr int kBlockBits = 128;

// Derives key and IV, runs the cipher, and wipes the key material on every path.
ByteArray Run(bool encrypt, const ByteArray& input, std::string_view password) {
    ByteArray key, iv;
    try {
        CEncrypt::generateKeyFromPassword(password, kKeyBits, key, kBlockBits, iv);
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

const std::string& CEncrypt::CONTENTS_PASSWORD() {
    return SaveCipherSettings::Current().password;
}

const std::string& CEncrypt::SALT_STRING() {
    return SaveCipherSettings::Current().salt;
}

void CEncrypt::generateKeyFromPassword(std::string_view password, int keySize, ByteArray& key, int blockSize,
                                       ByteArray& iv) {
    if (keySize <= 0 || blockSize <= 0 || keySize % 8 != 0 || blockSize % 8 != 0)
        throw std::invalid_argument("key and block sizes must be positive multiples of 8 bits");
    const std::string& salt = SALT_STRING();
    const auto keyBytes = static_cast<std::size_t>(keySize / 8);
    const auto ivBytes = static_cast<std::size_t>(blockSize / 8);
    ByteArray stream = platform::Pbkdf2HmacSha1(password, ByteArray(salt.begin(), salt.end()), kIterations,
                                                keyBytes + ivBytes);
    key.assign(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(keyBytes));
    iv.assign(stream.begin() + static_cast<std::ptrdiff_t>(keyBytes), stream.end());
    platform::SecureErase(stream);
}

std::optional<ByteArray> CEncrypt::Encrypt(const std::optional<ByteArray>& src_bytes,
                                           std::string_view password) {
    if (!src_bytes)
        return std::nullopt;
    return Run(true, *src_bytes, password);
}

std::optional<ByteArray> CEncrypt::Decrypt(const std::optional<ByteArray>& src_bytes,
                                           std::string_view password) {
    if (!src_bytes)
        return std::nullopt;
    return Run(false, *src_bytes, password);
}

std::optional<std::string> CEncrypt::EncryptString(const std::optional<std::string>& src_str,
                                                   std::string_view password) {
    if (!src_str)
        return std::nullopt;
    return platform::Base64Encode(Run(true, platform::Utf8ToUtf16LE(*src_str), password));
}

std::optional<std::string> CEncrypt::DecryptString(const std::optional<std::string>& src_str,
                                                   std::string_view password) {
    if (!src_str)
        return std::nullopt;
    ByteArray plain = Run(false, platform::Base64Decode(*src_str), password);
    try {
        return platform::Utf16LEToUtf8(plain);
    } catch (const std::invalid_argument&) {
        // Only a wrong key or a damaged file gets here: the cipher wrote UTF-16 text.
        throw platform::CipherError("decrypted bytes are not UTF-16LE text");
    }
}
