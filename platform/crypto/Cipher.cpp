/*
 * Wraps OpenSSL's EVP calls for key derivation, AES-256-CBC and Base64, turning their failure
 * codes into exceptions. One-off encryption and decryption share a helper that makes a context for
 * each call, while the cipher class sets up one context per direction and only resets the IV
 * before each message. Both ways give the output room for one extra block, run update and then
 * final, and cut the output to the bytes written. Base64 text is checked here before OpenSSL
 * decodes it.
 */
#include "platform/crypto/Cipher.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace platform {

namespace {

// Reports the oldest queued error and drops the rest, so that a later failure does not pick up a
// stale one. With an empty queue the message is `what` alone.
std::string LastOpenSslError(const char* what) {
    unsigned long code = ERR_get_error();
    ERR_clear_error();
    if (code == 0)
        return what;
    char buffer[256];
    ERR_error_string_n(code, buffer, sizeof buffer);
    return std::string(what) + ": " + buffer;
}

// Lets the unique_ptr free the context on every way out, including the throws.
struct CipherContextFree {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree>;

Bytes RunCipher(bool encrypt, std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                std::span<const std::uint8_t> input) {
    if (key.size() != kAes256KeySize || iv.size() != kAesBlockSize)
        throw CipherError("AES-256-CBC needs a 32-byte key and a 16-byte IV");
    // OpenSSL takes lengths as int; the margin of one block keeps the padded output within that
    // range too.
    if (input.size() > static_cast<std::size_t>(INT_MAX) - kAesBlockSize)
        throw CipherError("cipher input too large");
    CipherContext ctx(EVP_CIPHER_CTX_new());
    if (!ctx)
        throw CipherError(LastOpenSslError("EVP_CIPHER_CTX_new"));
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1)
        throw CipherError(LastOpenSslError("cipher init"));
    // Padding always adds 1 to 16 bytes: 5 bytes encrypt to 16, and 16 bytes to 32.
    Bytes out(input.size() + kAesBlockSize);
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, input.data(), static_cast<int>(input.size())) != 1)
        throw CipherError(LastOpenSslError("cipher update"));
    int last = 0;
    // Writes what is left after the bytes from the update. When decrypting, it fails on bad
    // padding or a length that is not a multiple of 16.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &last) != 1) {
        // After a failed decryption the buffer may already hold plain text, so it is wiped before
        // the throw.
        SecureErase(out);
        throw CipherError(LastOpenSslError(encrypt ? "encrypt final" : "decrypt final"));
    }
    out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(last));
    return out;
}

// Index of a character in the standard alphabet, or -1.
int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

// Unlike std::isspace, this does not depend on the locale and accepts negative char values.
bool IsAsciiSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

}  // namespace

Bytes Pbkdf2HmacSha1(std::string_view password, std::span<const std::uint8_t> salt, int iterations,
                     std::size_t length) {
    // The sizes are cast to int below, so larger ones are refused here, as is an iteration count
    // below 1.
    if (password.size() > INT_MAX || salt.size() > INT_MAX || length > INT_MAX || iterations < 1)
        throw CipherError("invalid key derivation parameters");
    Bytes out(length);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha1(), static_cast<int>(length),
                          out.data()) != 1)
        throw CipherError(LastOpenSslError("PKCS5_PBKDF2_HMAC"));
    return out;
}

Bytes AesCbcEncrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                    std::span<const std::uint8_t> plain) {
    return RunCipher(true, key, iv, plain);
}

Bytes AesCbcDecrypt(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv,
                    std::span<const std::uint8_t> cipher) {
    return RunCipher(false, key, iv, cipher);
}

// One context per direction, so that switching between encrypting and decrypting needs no new key
// setup.
struct AesCbcCipher::Contexts {
    CipherContext encrypt;
    CipherContext decrypt;
};

AesCbcCipher::AesCbcCipher(std::span<const std::uint8_t> key, std::span<const std::uint8_t> iv)
    : _contexts(std::make_unique<Contexts>()), _iv{} {
    if (key.size() != kAes256KeySize || iv.size() != kAesBlockSize)
        throw CipherError("AES-256-CBC needs a 32-byte key and a 16-byte IV");
    // Kept because chaining changes the IV inside the context; Run starts each message from this
    // copy.
    std::copy(iv.begin(), iv.end(), _iv);
    for (int encrypt : {1, 0}) {
        CipherContext ctx(EVP_CIPHER_CTX_new());
        if (!ctx)
            throw CipherError(LastOpenSslError("EVP_CIPHER_CTX_new"));
        if (EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), _iv, encrypt) != 1)
            throw CipherError(LastOpenSslError("cipher init"));
        (encrypt ? _contexts->encrypt : _contexts->decrypt) = std::move(ctx);
    }
}

AesCbcCipher::~AesCbcCipher() {
    OPENSSL_cleanse(_iv, sizeof _iv);  // EVP_CIPHER_CTX_free wipes the key schedule
}

// A run changes the stored context, so two threads must not use one object at the same time. If
// the update or final step fails, `out` keeps its enlarged size with its contents wiped.
void AesCbcCipher::Run(bool encrypt, std::span<const std::uint8_t> input, Bytes& out) {
    if (input.size() > static_cast<std::size_t>(INT_MAX) - kAesBlockSize)
        throw CipherError("cipher input too large");
    EVP_CIPHER_CTX* ctx = encrypt ? _contexts->encrypt.get() : _contexts->decrypt.get();
    // A new message from the same key: only the IV is set again.
    if (EVP_CipherInit_ex(ctx, nullptr, nullptr, nullptr, _iv, encrypt ? 1 : 0) != 1)
        throw CipherError(LastOpenSslError("cipher init"));
    out.resize(input.size() + kAesBlockSize);
    int written = 0;
    if (EVP_CipherUpdate(ctx, out.data(), &written, input.data(), static_cast<int>(input.size())) != 1) {
        SecureErase(out);
        throw CipherError(LastOpenSslError("cipher update"));
    }
    int last = 0;
    if (EVP_CipherFinal_ex(ctx, out.data() + written, &last) != 1) {
        SecureErase(out);
        throw CipherError(LastOpenSslError(encrypt ? "encrypt final" : "decrypt final"));
    }
    out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(last));
}

void AesCbcCipher::Encrypt(std::span<const std::uint8_t> plain, Bytes& out) {
    Run(true, plain, out);
}

void AesCbcCipher::Decrypt(std::span<const std::uint8_t> cipher, Bytes& out) {
    Run(false, cipher, out);
}

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    Base64Encode(bytes, out);
    return out;
}

void Base64Encode(std::span<const std::uint8_t> bytes, std::string& out) {
    out.clear();
    if (bytes.empty())
        return;
    // Keeps the encoded length, with its terminator, within the int that EVP_EncodeBlock returns.
    if (bytes.size() > static_cast<std::size_t>(INT_MAX) / 4 * 3 - 3)
        throw CipherError("Base64 input too large");
    // Four characters for every three bytes begun, plus one for the NUL that EVP_EncodeBlock
    // writes: 4 bytes need 8 + 1. The resize below drops the NUL.
    out.resize(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                            static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
}

Bytes Base64Decode(std::string_view text) {
    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
        if (!IsAsciiSpace(c))
            compact.push_back(c);
    if (compact.empty())
        return {};
    if (compact.size() % 4 != 0)
        throw Base64FormatError("Base64 text length is not a multiple of 4");
    if (compact.size() > static_cast<std::size_t>(INT_MAX))
        throw Base64FormatError("Base64 text too long");
    // Counts at most two "="; a third, or one further forward, has no Base64Value and is refused
    // by the loop below.
    std::size_t padding = 0;
    while (padding < 2 && compact[compact.size() - 1 - padding] == '=')
        ++padding;
    for (std::size_t i = 0; i < compact.size() - padding; ++i)
        if (Base64Value(compact[i]) < 0)
            throw Base64FormatError("Base64 text holds a character outside the alphabet");
    Bytes out(compact.size() / 4 * 3);
    int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(compact.data()),
                            static_cast<int>(compact.size()));
    if (n < 0 || static_cast<std::size_t>(n) != out.size())
        throw Base64FormatError("Base64 text cannot be decoded");
    // EVP_DecodeBlock counts padding as zero bytes: "QQ==" decodes to 3 bytes, and removing 2
    // leaves the single byte 'A'.
    out.resize(out.size() - padding);
    return out;
}

void SecureErase(Bytes& bytes) {
    SecureErase(std::span<std::uint8_t>(bytes));
}

// OPENSSL_cleanse is used because a plain memset just before the memory is freed may be optimised
// away.
void SecureErase(std::span<std::uint8_t> bytes) {
    if (!bytes.empty())
        OPENSSL_cleanse(bytes.data(), bytes.size());
}

}  // namespace platform
