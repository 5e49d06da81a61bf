/*
 * Turns text or bytes into AES-CBC cipher text and back under a key and IV derived from a password
 * and salt. A SaveCipherKey derives the pair once, when it is made; its text runs go from UTF-8
 * through UTF-16LE and cipher bytes to Base64, and back the other way. They share the member
 * buffers, so two runs on one object must not overlap. The CEncrypt functions make a temporary
 * SaveCipherKey for each call.
 */
#include "data/storage/CEncrypt.h"

#include <stdexcept>

#include "platform/core/Text.h"
#include "platform/crypto/Cipher.h"

namespace {

// All three feed the derivation, so a file decrypts only under the values it was encrypted with.
constexpr int kIterations = 1000;
constexpr int kKeyBits = 256;
constexpr int kBlockBits = 128;

// The cipher of `cipher`'s key and IV; the derived bytes are wiped on every path.
std::unique_ptr<platform::AesCbcCipher> CipherOf(const SaveCipherSettings& cipher) {
    // Declared outside the try so that the handler can still reach and wipe them.
    ByteArray key, iv;
    try {
        CEncrypt::generateKeyFromPassword(cipher, kKeyBits, key, kBlockBits, iv);
        auto aes = std::make_unique<platform::AesCbcCipher>(key, iv);
        platform::SecureErase(key);
        platform::SecureErase(iv);
        return aes;
    } catch (...) {
        platform::SecureErase(key);
        platform::SecureErase(iv);
        throw;
    }
}

// Only a wrong key or a damaged file gives bytes that are not UTF-16: the cipher was given text.
std::string Utf16Text(const ByteArray& plain) {
    try {
        return platform::Utf16LEToUtf8(plain);
    } catch (const std::invalid_argument&) {
        throw platform::CipherError("decrypted bytes are not UTF-16LE text");
    }
}

}  // namespace

SaveCipherKey::SaveCipherKey(const SaveCipherSettings& cipher) : _aes(CipherOf(cipher)) {}

SaveCipherKey::~SaveCipherKey() {
    // Covers a run that threw after filling _plain and so skipped its own wipe.
    platform::SecureErase(_plain);
}

void SaveCipherKey::Reserve(std::size_t textBytes) {
    // A UTF-8 byte is at most one UTF-16 unit of two bytes; padding adds at most a block.
    _plain.reserve(2 * textBytes);
    _cipher.reserve(2 * textBytes + kBlockBits / 8);
}

std::size_t SaveCipherKey::Base64Room(std::size_t textBytes) {
    // The + 2 rounds up to whole groups of three bytes. For 10 text bytes: 20 + 16 = 36 cipher
    // bytes at most, 12 groups, 48 characters, and 49 with the end.
    return 4 * ((2 * textBytes + kBlockBits / 8 + 2) / 3) + 1;
}

void SaveCipherKey::EncryptText(std::string_view text, std::string& base64) {
    platform::Utf8ToUtf16LE(text, _plain);
    _aes->Encrypt(_plain, _cipher);
    // Wiped before the Base64 step, which needs only the cipher text and may throw while `base64`
    // grows.
    platform::SecureErase(_plain);
    platform::Base64Encode(_cipher, base64);
}

std::string SaveCipherKey::DecryptText(std::string_view base64) {
    const ByteArray cipher = platform::Base64Decode(base64);
    _aes->Decrypt(cipher, _plain);
    std::string text = Utf16Text(_plain);
    platform::SecureErase(_plain);
    return text;
}

ByteArray SaveCipherKey::Encrypt(const ByteArray& plain) {
    ByteArray out;
    _aes->Encrypt(plain, out);
    return out;
}

ByteArray SaveCipherKey::Decrypt(const ByteArray& cipher) {
    ByteArray out;
    _aes->Decrypt(cipher, out);
    return out;
}

void CEncrypt::generateKeyFromPassword(const SaveCipherSettings& cipher, int keySize, ByteArray& key,
                                       int blockSize, ByteArray& iv) {
    // Without this check the divisions by 8 below would silently drop bits: 130 would pass as 16
    // bytes.
    if (keySize <= 0 || blockSize <= 0 || keySize % 8 != 0 || blockSize % 8 != 0)
        throw std::invalid_argument("key and block sizes must be positive multiples of 8 bits");
    const std::string& salt = cipher.salt;
    const auto keyBytes = static_cast<std::size_t>(keySize / 8);
    const auto ivBytes = static_cast<std::size_t>(blockSize / 8);
    // One derivation serves both: for 256 and 128 bits it gives 48 bytes, 0 to 31 for the key and
    // 32 to 47 for the IV.
    ByteArray stream = platform::Pbkdf2HmacSha1(cipher.password, ByteArray(salt.begin(), salt.end()),
                                                kIterations, keyBytes + ivBytes);
    key.assign(stream.begin(), stream.begin() + static_cast<std::ptrdiff_t>(keyBytes));
    iv.assign(stream.begin() + static_cast<std::ptrdiff_t>(keyBytes), stream.end());
    platform::SecureErase(stream);
}

std::optional<ByteArray> CEncrypt::Encrypt(const std::optional<ByteArray>& src_bytes,
                                           const SaveCipherSettings& cipher) {
    // Only a missing value is passed through; an empty array is still encrypted.
    if (!src_bytes)
        return std::nullopt;
    return SaveCipherKey(cipher).Encrypt(*src_bytes);
}

std::optional<ByteArray> CEncrypt::Decrypt(const std::optional<ByteArray>& src_bytes,
                                           const SaveCipherSettings& cipher) {
    if (!src_bytes)
        return std::nullopt;
    return SaveCipherKey(cipher).Decrypt(*src_bytes);
}

std::optional<std::string> CEncrypt::EncryptString(const std::optional<std::string>& src_str,
                                                   const SaveCipherSettings& cipher) {
    if (!src_str)
        return std::nullopt;
    std::string base64;
    SaveCipherKey(cipher).EncryptText(*src_str, base64);
    return base64;
}

std::optional<std::string> CEncrypt::DecryptString(const std::optional<std::string>& src_str,
                                                   const SaveCipherSettings& cipher) {
    if (!src_str)
        return std::nullopt;
    return SaveCipherKey(cipher).DecryptText(*src_str);
}
