#pragma once
// Symmetric encryption building blocks: PBKDF2-HMAC-SHA1 key derivation, AES-256-CBC with PKCS#7
// padding, and standard Base64 (RFC 4648, "=" padding, no line breaks).

#include <cstddef>
#include <cstdint>
#include <memory>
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

// AES-256-CBC with PKCS#7 padding under one key and IV, keeping its cipher contexts between runs: a
// run allocates nothing once `out` has the room. Not copyable; the key is wiped when it is destroyed.
class AesCbcCipher {
public:
    // Throws CipherError for a key that is not 32 bytes or an IV that is not 16.
    AesCbcCipher(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv);
    ~AesCbcCipher();
    AesCbcCipher(const AesCbcCipher&) = delete;
    AesCbcCipher& operator=(const AesCbcCipher&) = delete;

    // Replace the bytes of `out` with the result; Decrypt checks and removes the padding.
    void Encrypt(std::span<const std::uint8_t> plain, Bytes& out);
    void Decrypt(std::span<const std::uint8_t> cipher, Bytes& out);

private:
    struct Contexts;
    void Run(bool encrypt, std::span<const std::uint8_t> input, Bytes& out);
    std::unique_ptr<Contexts> _contexts;
    std::uint8_t _iv[kAesBlockSize];
};

std::string Base64Encode(std::span<const std::uint8_t> bytes);
// The same into `out` (replacing its text), which allocates only when `out` lacks the room.
void Base64Encode(std::span<const std::uint8_t> bytes, std::string& out);
// Strict: ASCII white space is skipped; otherwise only the standard alphabet, a length that is a
// multiple of 4, and at most two "=" at the very end. Anything else throws Base64FormatError.
Bytes Base64Decode(std::string_view text);

// Overwrites secret bytes so that they do not linger in freed memory.
void SecureErase(Bytes& bytes);
void SecureErase(std::span<std::uint8_t> bytes);

}  // namespace platform
