#pragma once
// Symmetric encryption building blocks: PBKDF2-HMAC-SHA1 key derivation, AES-256-CBC with PKCS#7
// padding, and standard Base64 (RFC 4648, "=" padding, no line breaks).

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using Bytes = std::vector<std::uint8_t>;

// Wrong cipher length or padding, or a failure inside the cipher library.
class CipherError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Text that is not strict Base64.
class Base64FormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::size_t kAes256KeySize = 32;  // bytes
inline constexpr std::size_t kAesBlockSize = 16;   // bytes, also the IV size

// `length` bytes of PBKDF2 output with HMAC-SHA1 as the pseudo-random function.
Bytes Pbkdf2HmacSha1(std::string_view password, std::span<const std::uint8_t> salt, int iterations,
                     std::size_t length);

// AES-256-CBC with PKCS#7 padding; key of 32 bytes, IV of 16. Decrypt checks and removes the padding.
Bytes AesCbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                    std::span<const std::uint8_t> plain);
Bytes AesCbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                    std::span<const std::uint8_t> cipher);

std::string Base64Encode(std::span<const std::uint8_t> bytes);
// Strict: ASCII white space is skipped; otherwise only the standard alphabet, a length that is a
// multiple of 4, and at most two "=" at the very end. Anything else throws Base64FormatError.
Bytes Base64Decode(std::string_view text);

// Overwrites secret bytes so that they do not linger in freed memory.
void SecureErase(Bytes& bytes);

}  // namespace platform
